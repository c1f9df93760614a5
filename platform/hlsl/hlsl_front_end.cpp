#include "hlsl/hlsl_front_end.h"

#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>

#include "hlsl/include_limits.h"
#include "hlsl/macro_expansion.h"

namespace platform::hlsl {
namespace {

EShLanguage glslangStage(ShaderStage stage) {
    switch (stage) {
        case ShaderStage::Vertex: return EShLangVertex;
        case ShaderStage::Hull: return EShLangTessControl;
        case ShaderStage::Domain: return EShLangTessEvaluation;
        case ShaderStage::Geometry: return EShLangGeometry;
        case ShaderStage::Pixel: return EShLangFragment;
        case ShaderStage::Compute: return EShLangCompute;
    }
    return EShLangVertex;
}

// Adapts an IncludeResolver to glslang's includer; the text lives until glslang releases it.
// Why an include was refused is kept for the log, after glslang's own message for that line.
class Includer : public glslang::TShader::Includer {
public:
    explicit Includer(IncludeResolver* resolver) : resolver(resolver) {}

    IncludeResult* includeSystem(const char* name, const char* includer, size_t depth) override {
        return include(name, includer, true, depth);
    }
    IncludeResult* includeLocal(const char* name, const char* includer, size_t depth) override {
        return include(name, includer, false, depth);
    }
    void releaseInclude(IncludeResult* result) override {
        if (!result) return;
        delete static_cast<std::string*>(result->userData);
        delete result;
    }

    const std::string& refusals() const { return refused; }

private:
    IncludeResult* include(const char* name, const char* includer, bool systemInclude, size_t depth) {
        if (!resolver) return nullptr;
        IncludeQuery query{name ? name : "", includer ? includer : "", systemInclude,
                           static_cast<std::uint32_t>(std::min<size_t>(depth, UINT32_MAX))};
        IncludeAnswer answer = resolver->resolve(query);
        if (!answer.found) {
            // glslang asks again as a system include after a local one fails: say it once.
            const std::string line = "ERROR: " + query.name + ": " + answer.error + "\n";
            if (refused.find(line) == std::string::npos) refused += line;
            return nullptr;
        }
        auto* owned = new std::string(std::move(answer.text));
        // glslang hands this name back as the includer of the file's own #include lines.
        return new IncludeResult(answer.includedName, owned->data(), owned->size(), owned);
    }

    IncludeResolver* resolver;
    std::string refused;
};

// Each define is one line of the preamble: a line break in a value becomes a space and a
// value never ends in a backslash, so no value can start a line or join the next one.
std::string preambleFor(const CompileRequest& request) {
    // The default packing comes first, so that a #pragma pack_matrix of the source overrides it.
    std::string preamble = request.rowMajorMatrices ? "#pragma pack_matrix(row_major)\n" : "";
    for (const auto& [name, value] : request.defines) {
        std::string line = "#define " + name + " " + value;
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        while (!line.empty() && (line.back() == '\\' || line.back() == ' ')) line.pop_back();
        preamble += line + "\n";
    }
    return preamble;
}

constexpr auto kMessages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl);

// glslang keeps process-wide tables: initialised once, and one shader at a time.
std::unique_lock<std::mutex> lockGlslang() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { glslang::InitializeProcess(); });
    static std::mutex glslangMutex;
    return std::unique_lock<std::mutex>(glslangMutex);
}

// The source, its name and the preamble stay the request's and the caller's: the shader holds
// pointers to them.
void setSource(glslang::TShader& shader, const CompileRequest& request, const std::string& preamble,
               const char* const& source, const int& length, const char* const& name) {
    shader.setStringsWithLengthsAndNames(&source, &length, &name, 1);
    shader.setPreamble(preamble.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, glslangStage(request.stage), glslang::EShClientVulkan, 100);
}

}  // namespace

FrontEndResult preprocessToText(const CompileRequest& request, IncludeResolver* includes) {
    const std::unique_lock<std::mutex> lock = lockGlslang();
    glslang::TShader shader(glslangStage(request.stage));
    const char* source = request.source.c_str();
    const int length = static_cast<int>(request.source.size());
    const char* name = request.sourceName.c_str();
    const std::string preamble = preambleFor(request);
    setSource(shader, request, preamble, source, length, name);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    CachingIncludeResolver cachedIncludes(includes);
    IncludeResolver* resolver = includes ? &cachedIncludes : nullptr;
    FrontEndResult result;
    result.log = macroExpansionError(request, preamble, resolver);
    if (!result.log.empty()) return result;
    Includer includer(resolver);
    std::string text;
    result.succeeded =
        shader.preprocess(GetDefaultResources(), 100, ENoProfile, false, false, kMessages, &text, includer);
    result.log = shader.getInfoLog() + includer.refusals();
    if (result.succeeded) result.preprocessed = std::move(text);
    return result;
}

FrontEndResult compileToSpirv(const CompileRequest& request, IncludeResolver* includes) {
    const std::unique_lock<std::mutex> lock = lockGlslang();
    const EShLanguage language = glslangStage(request.stage);
    glslang::TShader shader(language);
    const char* source = request.source.c_str();
    const int length = static_cast<int>(request.source.size());
    const char* name = request.sourceName.c_str();
    const std::string preamble = preambleFor(request);
    setSource(shader, request, preamble, source, length, name);
    shader.setEntryPoint(request.entryPoint.c_str());
    shader.setSourceEntryPoint(request.entryPoint.c_str());
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    shader.setEnvTargetHlslFunctionality1();  // keeps the semantics as decorations
    shader.setHlslIoMapping(true);
    shader.setAutoMapBindings(true);  // unregistered resources take the first free register, as fxc does
    shader.setAutoMapLocations(true);
    shader.setShiftBinding(glslang::EResUbo, kConstantBufferBase);
    shader.setShiftBinding(glslang::EResTexture, kTextureBase);
    shader.setShiftBinding(glslang::EResSsbo, kTextureBase);
    shader.setShiftBinding(glslang::EResSampler, kSamplerBase);
    shader.setShiftBinding(glslang::EResUav, kUnorderedAccessBase);
    shader.setShiftBinding(glslang::EResImage, kUnorderedAccessBase);
    shader.setDxPositionW(true);  // SV_Position.w in a pixel shader is w, not 1/w

    CachingIncludeResolver cachedIncludes(includes);
    IncludeResolver* resolver = includes ? &cachedIncludes : nullptr;
    FrontEndResult result;
    result.log = macroExpansionError(request, preamble, resolver);
    if (!result.log.empty()) return result;
    Includer includer(resolver);
    if (!shader.parse(GetDefaultResources(), 100, false, kMessages, includer)) {
        result.log = shader.getInfoLog() + includer.refusals();
        return result;
    }
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(kMessages) || !program.mapIO()) {
        result.log = std::string(shader.getInfoLog()) + program.getInfoLog();
        return result;
    }

    glslang::TIntermediate& intermediate = *program.getIntermediate(language);
    if (request.debugInformation) {
        // OpSource then names the file and holds its text, as the lines name the file.
        intermediate.setSourceFile(request.sourceName.c_str());
        intermediate.addSourceText(request.source.data(), request.source.size());
    }
    // The unoptimized module first: generating it leaves the program as it was, so the
    // optimized module below is the same as without it.
    glslang::SpvOptions declared;
    declared.disableOptimizer = true;
    declared.validate = false;
    spv::SpvBuildLogger declaredLogger;
    glslang::GlslangToSpv(intermediate, result.declaredSpirv, &declaredLogger, &declared);

    glslang::SpvOptions options;
    options.disableOptimizer = false;  // runs HLSL legalization (resources passed to functions, ...)
    options.validate = false;
    options.generateDebugInfo = request.debugInformation;
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(intermediate, result.spirv, &logger, &options);
    result.log = std::string(shader.getInfoLog()) + logger.getAllMessages();
    result.succeeded = !result.spirv.empty();
    return result;
}

FrontEndResult preprocessInProcess(const CompileRequest& request) {
    LimitedIncludeResolver includes(request.includes);
    return preprocessToText(request, &includes);
}

FrontEndResult compileToSpirvInProcess(const CompileRequest& request) {
    LimitedIncludeResolver includes(request.includes);
    return compileToSpirv(request, &includes);
}

}  // namespace platform::hlsl
