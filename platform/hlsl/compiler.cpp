#include "hlsl/compiler.h"

#include <d3dcompiler.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "common/windows_path.h"
#include "hlsl/glsl_back_end.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/include_limits.h"
#include "hlsl/legacy_position.h"
#include "hlsl/shader_model_rules.h"
#include "hlsl/source_file.h"
#include "hlsl/source_rewrites.h"
#include "hlsl/spirv_module.h"
#include "hlsl/unread_inputs.h"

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

// The source with its comments blanked out, line breaks kept, so that what the rules find in it
// is code and stands on the line it stands on.
std::string withoutComments(const std::string& source) {
    std::string code = source;
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] == '/' && code[i + 1] == '/') {
            while (i < code.size() && code[i] != '\n') code[i++] = ' ';
        } else if (code[i] == '/' && code[i + 1] == '*') {
            const std::size_t end = code.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? code.size() : end + 2;
            for (; i < stop; ++i) {
                if (code[i] != '\n') code[i] = ' ';
            }
            --i;
        }
    }
    return code;
}

std::string lineColumn(const std::string& source, std::size_t at) {
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(source.begin(), source.begin() + at, '\n'));
    const std::size_t lineStart = at == 0 ? std::string::npos : source.rfind('\n', at - 1);
    return "(" + std::to_string(line) + "," + std::to_string(at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1) + ")";
}

// A hull shader names its patch-constant function, and the function exists, as fxc insists;
// glslang crashes on a hull entry point without one instead of reporting it. A function that an
// included file may define is left to the front end.
std::string checkPatchConstantFunction(const CompileRequest& request) {
    static const std::regex attribute(R"re(\[\s*patchconstantfunc\s*\(\s*"([^"]*)"\s*\)\s*\])re", std::regex::icase);
    const std::string code = withoutComments(request.source);
    std::smatch match;
    if (!std::regex_search(code, match, attribute)) {
        return request.sourceName + "(1,1): error X3513: '" + request.entryPoint +
               "': hull shader has no [patchconstantfunc(...)] attribute\n";
    }
    const std::string name = match[1].str();
    const std::size_t attributeEnd = static_cast<std::size_t>(match.position(0) + match.length(0));
    const std::string rest = code.substr(0, static_cast<std::size_t>(match.position(0))) + code.substr(attributeEnd);
    const bool defined =
        !name.empty() && std::regex_search(rest, std::regex(R"(\b)" + std::regex_replace(name, std::regex(R"(\W)"), "") +
                                                             R"(\s*\()"));
    const bool includes = code.find("#include") != std::string::npos;
    if (defined || (includes && !name.empty())) return {};
    return request.sourceName + lineColumn(code, static_cast<std::size_t>(match.position(0))) + ": error X3514: '" +
           name + "': patch constant function not found\n";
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

PreprocessResult preprocessHlsl(const CompileRequest& request, FrontEnd preprocessor) {
    PreprocessResult result;
    FrontEndResult preprocessed = preprocessor(request);
    result.messages = formatMessages(preprocessed.log);
    if (!preprocessed.succeeded) {
        if (result.messages.find("error") == std::string::npos) {
            result.messages += request.sourceName + ": error: preprocessing failed\n";
        }
        return result;
    }
    // The text names its file from the first line, as it names each included one.
    result.text = "#line 1 \"" + request.sourceName + "\"\n" + preprocessed.preprocessed;
    return result;
}

void applyCompileFlags(std::uint32_t flags, CompileRequest& request) {
    request.backwardsCompatible = (flags & D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY) != 0;
    // Column-major is the default that D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR names; when both
    // flags are given, the default stands.
    request.rowMajorMatrices =
        (flags & (D3DCOMPILE_PACK_MATRIX_ROW_MAJOR | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR)) == D3DCOMPILE_PACK_MATRIX_ROW_MAJOR;
    request.debugInformation = (flags & D3DCOMPILE_DEBUG) != 0;
}

CompileResult compileHlsl(const CompileRequest& request, FrontEnd frontEnd) {
    CompileResult result;
    // A hull shader needs its patch-constant function, as fxc insists too; glslang crashes on a
    // hull entry point without one instead of reporting it.
    if (request.stage == ShaderStage::Hull) {
        result.messages = checkPatchConstantFunction(request);
        if (!result.messages.empty()) return result;
    }
    const std::optional<ShaderProfile> profile =
        request.profile.empty() ? std::optional<ShaderProfile>(ShaderProfile{request.stage}) : parseProfile(request.profile);
    if (!profile || profile->stage != request.stage) {
        result.messages = request.sourceName + ": error X3523: invalid target '" + request.profile + "'\n";
        return result;
    }
    CompileRequest rewritten = request;
    rewritten.source = rewriteForFrontEnd(request.source);
    FrontEndResult spirv = frontEnd(rewritten);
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
    if (request.stage == ShaderStage::Vertex && (profile->level9 || request.backwardsCompatible) &&
        !positionFromLegacySemantic(spirv.spirv)) {
        result.messages += request.sourceName + ": error: the front end wrote SPIR-V that cannot be parsed\n";
        return result;
    }
    const std::string broken = checkShaderModelRules(spirv.spirv, *profile, request);
    if (!broken.empty()) {
        result.messages += broken;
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
    if (const std::optional<std::vector<SignatureElement>> declared = declaredInputs(spirv.declaredSpirv, request.stage)) {
        glsl.shader->reflection.inputs = withUnreadInputs(glsl.shader->reflection.inputs, *declared);
    }
    result.shader = std::move(glsl.shader);
    return result;
}

}  // namespace platform::hlsl
