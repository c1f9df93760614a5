#include "options.h"

#include <d3dcompiler.h>

#include <sys/stat.h>

#include <cstring>

namespace fxc {
namespace {

// Options without a value, and the compile flags they set.
struct Switch {
    const char* name;
    std::uint32_t flags;
};

constexpr Switch kSwitches[] = {
    {"Od", D3DCOMPILE_SKIP_OPTIMIZATION},
    {"O0", D3DCOMPILE_OPTIMIZATION_LEVEL0},
    {"O1", D3DCOMPILE_OPTIMIZATION_LEVEL1},
    {"O2", D3DCOMPILE_OPTIMIZATION_LEVEL2},
    {"O3", D3DCOMPILE_OPTIMIZATION_LEVEL3},
    {"Zi", D3DCOMPILE_DEBUG},
    {"Zpr", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR},
    {"Zpc", D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR},
    {"Gec", D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY},
    {"Ges", D3DCOMPILE_ENABLE_STRICTNESS},
    {"Gis", D3DCOMPILE_IEEE_STRICTNESS},
    {"Gfa", D3DCOMPILE_AVOID_FLOW_CONTROL},
    {"Gfp", D3DCOMPILE_PREFER_FLOW_CONTROL},
    {"Vd", D3DCOMPILE_SKIP_VALIDATION},
    {"WX", D3DCOMPILE_WARNINGS_ARE_ERRORS},
    {"res_may_alias", D3DCOMPILE_RESOURCES_MAY_ALIAS},
    {"all_resources_bound", D3DCOMPILE_ALL_RESOURCES_BOUND},
    {"enable_unbounded_descriptor_tables", D3DCOMPILE_ENABLE_UNBOUNDED_DESCRIPTOR_TABLES},
    {"nologo", 0},
    {"Qstrip_reflect", 0},
    {"Qstrip_debug", 0},
    {"Qstrip_priv", 0},
    {"Qstrip_rootsignature", 0},
    {"?", 0},
    {"help", 0},
};

// Options with a value; the longest names first, so /Fo is not read as /F with "o".
constexpr const char* kValued[] = {"Fo", "Fh", "Fc", "Fe", "Vn", "T", "E", "D", "I", "P"};

// A Linux path such as /tmp/x.hlsl would otherwise read as /T with "mp/x.hlsl".
bool isExistingFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isOptionStart(const std::string& argument) {
    return argument.size() > 1 && (argument[0] == '-' || (argument[0] == '/' && !isExistingFile(argument)));
}

}  // namespace

const char kUsage[] =
    "Usage: fxc <options> <file>\n"
    "\n"
    "   /T <profile>        target profile: vs_4_0 ... vs_5_0, ps_*, gs_*, hs_5_0, ds_5_0, cs_*\n"
    "   /E <name>           entry point (main by default)\n"
    "   /Fo <file>          write the compiled shader\n"
    "   /Fh <file>          write a header with the compiled shader as a byte array\n"
    "   /Vn <name>          the header's variable name (g_<entry point> by default)\n"
    "   /Fc <file>          write the listing\n"
    "   /D <name>[=<text>]  define a macro\n"
    "   /I <directory>      search for included files there too\n"
    "   /P <file>           only preprocess, writing the text to the file\n"
    "   /Od /O0 /O1 /O2 /O3 optimization (recorded; the SPIR-V is always legalized)\n"
    "   /Zpr /Zpc           matrices without row_major or column_major are row- or column-major\n"
    "   /Zi                 keep the source and its lines in the shader's SPIR-V\n"
    "   /Gec /Ges /Gis /Gfa /Gfp /Vd  compile flags, recorded in the shader\n"
    "   /WX                 treat warnings as errors\n"
    "   /Qstrip_reflect     leave out the reflection data\n"
    "   /Qstrip_debug       leave out the debug lines /Zi keeps\n"
    "   /nologo             print no banner\n";

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!isOptionStart(argument)) {
            if (!options.input.empty()) {
                error = "more than one input file: " + options.input + " and " + argument;
                return std::nullopt;
            }
            options.input = argument;
            continue;
        }
        const std::string body = argument.substr(1);
        const Switch* matched = nullptr;
        for (const Switch& s : kSwitches) {
            if (body == s.name) matched = &s;
        }
        if (matched) {
            options.flags |= matched->flags;
            if (body == "WX") options.warningsAreErrors = true;
            if (body == "nologo") options.noLogo = true;
            if (body == "Qstrip_reflect") options.stripReflection = true;
            if (body == "Qstrip_debug") options.stripDebug = true;
            if (body == "?" || body == "help") options.help = true;
            continue;
        }
        const char* valued = nullptr;
        for (const char* name : kValued) {
            if (body.compare(0, std::strlen(name), name) == 0) {
                valued = name;
                break;
            }
        }
        if (!valued) {
            // A Linux path is not an option.
            if (argument[0] == '/' && options.input.empty()) {
                options.input = argument;
                continue;
            }
            error = "unknown option " + argument;
            return std::nullopt;
        }
        std::string value = body.substr(std::strlen(valued));
        if (value.empty()) {
            if (i + 1 >= arguments.size()) {
                error = "option " + argument + " needs a value";
                return std::nullopt;
            }
            value = arguments[++i];
        }
        const std::string name = valued;
        if (name == "T") options.profile = value;
        if (name == "E") options.entryPoint = value;
        if (name == "Fo") options.objectFile = value;
        if (name == "Fh") options.headerFile = value;
        if (name == "Fc") options.listingFile = value;
        if (name == "Fe") options.errorFile = value;
        if (name == "Vn") options.variableName = value;
        if (name == "P") options.preprocessFile = value;
        if (name == "I") options.includeDirectories.push_back(value);
        if (name == "D") {
            const std::size_t equals = value.find('=');
            options.defines.emplace_back(value.substr(0, equals),
                                         equals == std::string::npos ? "1" : value.substr(equals + 1));
        }
    }
    if (options.help) return options;
    if (options.input.empty()) {
        error = "no input file";
        return std::nullopt;
    }
    // Preprocessing alone needs no profile.
    if (options.profile.empty() && options.preprocessFile.empty()) {
        error = "no target profile (/T)";
        return std::nullopt;
    }
    return options;
}

}  // namespace fxc
