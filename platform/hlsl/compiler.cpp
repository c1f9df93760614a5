#include "hlsl/compiler.h"

#include <regex>
#include <sstream>

#include "common/windows_path.h"
#include "hlsl/glsl_back_end.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/include_limits.h"
#include "hlsl/source_file.h"
#include "hlsl/spirv_module.h"

namespace platform::hlsl {
namespace {

// glslang reports "ERROR: name:12: text"; tools and IDEs expect fxc's "name(12): error: text".
std::string formatMessages(const std::string& log) {
    static const std::regex located(R"(^(ERROR|WARNING): (.*):(\d+): (.*)$)");
    static const std::regex unlocated(R"(^(ERROR|WARNING): ([^:]+): (.*)$)");
    std::istringstream lines(log);
    std::string line;
    std::string formatted;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (std::regex_match(line, match, located)) {
            const std::string severity = match[1] == "ERROR" ? "error" : "warning";
            formatted += match[2].str() + "(" + match[3].str() + "): " + severity + ": " + match[4].str() + "\n";
        } else if (std::regex_match(line, match, unlocated)) {
            const std::string severity = match[1] == "ERROR" ? "error" : "warning";
            formatted += match[2].str() + ": " + severity + ": " + match[3].str() + "\n";
        } else {
            formatted += line + "\n";
        }
    }
    return formatted;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool mentionsPatchConstantFunction(const std::string& source) {
    static const std::regex attribute(R"(\[\s*patchconstantfunc\s*\()", std::regex::icase);
    return std::regex_search(source, attribute);
}

}  // namespace

std::string FileIncludeHandler::includedName(const std::string& name, const std::string& includingSource,
                                             bool systemInclude) const {
    return systemInclude || (!name.empty() && name[0] == '/') ? name : directoryOf(includingSource) + name;
}

std::optional<std::string> FileIncludeHandler::open(const std::string& name, const std::string& includingSource,
                                                    bool systemInclude) {
    SourceFile file = readSourceFile(resolveWindowsPath(includedName(name, includingSource, systemInclude)).hostPath,
                                     kMaxIncludeFileBytes);
    failure = std::move(file.error);
    return std::move(file.text);
}

CompileResult compileHlsl(const CompileRequest& request, FrontEnd frontEnd) {
    CompileResult result;
    // A hull shader needs its patch-constant function, as fxc insists too; glslang crashes on a
    // hull entry point without one instead of reporting it.
    if (request.stage == ShaderStage::Hull && !mentionsPatchConstantFunction(request.source)) {
        result.messages = request.sourceName + ": error: hull shader '" + request.entryPoint +
                          "' has no [patchconstantfunc(...)] attribute\n";
        return result;
    }
    FrontEndResult spirv = frontEnd(request);
    result.messages = formatMessages(spirv.log);
    if (!spirv.succeeded) {
        // glslang only warns when it links a stage without its entry point; fxc calls it an error.
        if (spirv.log.find("Entry point not found") != std::string::npos) {
            result.messages = request.sourceName + ": error X3501: '" + request.entryPoint +
                              "': entrypoint not found\n" + result.messages;
        }
        if (result.messages.find("error") == std::string::npos) {
            result.messages += request.sourceName + ": error: compilation failed\n";
        }
        return result;
    }
    if (!matchAtomicValueTypes(spirv.spirv)) {
        result.messages += request.sourceName + ": error: the front end wrote SPIR-V that cannot be parsed\n";
        return result;
    }
    BackEndResult glsl = translateToGlsl(spirv.spirv, request.stage);
    if (!glsl.shader) {
        result.messages += request.sourceName + ": error: " + glsl.error + "\n";
        return result;
    }
    // A blob the device would refuse is not handed out. The back end goes first: it explains a
    // constant-buffer layout GLSL cannot express better than the validator does.
    const std::string invalid = spirvValidationError(spirv.spirv);
    if (!invalid.empty()) {
        result.messages += request.sourceName + ": error: the front end wrote invalid SPIR-V: " + invalid + "\n";
        return result;
    }
    result.shader = std::move(glsl.shader);
    return result;
}

}  // namespace platform::hlsl
