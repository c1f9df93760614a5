#include "hlsl/hlsl_front_end.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <memory>
#include <mutex>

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

// Adapts our IncludeHandler to glslang's includer; the text lives until glslang releases it.
class Includer : public glslang::TShader::Includer {
public:
    explicit Includer(IncludeHandler* handler) : handler(handler) {}

    IncludeResult* includeSystem(const char* name, const char* includer, size_t) override {
        return include(name, includer, true);
    }
    IncludeResult* includeLocal(const char* name, const char* includer, size_t) override {
        return include(name, includer, false);
    }
    void releaseInclude(IncludeResult* result) override {
        if (!result) return;
        delete static_cast<std::string*>(result->userData);
        delete result;
    }

private:
    IncludeResult* include(const char* name, const char* includer, bool systemInclude) {
        if (!handler) return nullptr;
        const std::string includingSource = includer ? includer : "";
        std::optional<std::string> text = handler->open(name, includingSource, systemInclude);
        if (!text) return nullptr;
        auto* owned = new std::string(std::move(*text));
        // glslang hands this name back as the includer of the file's own #include lines.
        return new IncludeResult(handler->includedName(name, includingSource, systemInclude), owned->data(),
                                 owned->size(), owned);
    }

    IncludeHandler* handler;
};

std::string preambleFor(const CompileRequest& request) {
    std::string preamble;
    for (const auto& [name, value] : request.defines) preamble += "#define " + name + " " + value + "\n";
    return preamble;
}

}  // namespace

FrontEndResult compileToSpirv(const CompileRequest& request) {
    // glslang keeps process-wide tables; initialise once and compile one shader at a time.
    static std::once_flag initialised;
    std::call_once(initialised, [] { glslang::InitializeProcess(); });
    static std::mutex compileMutex;
    std::lock_guard<std::mutex> lock(compileMutex);

    const EShLanguage language = glslangStage(request.stage);
    glslang::TShader shader(language);
    const char* source = request.source.c_str();
    const int length = static_cast<int>(request.source.size());
    const char* name = request.sourceName.c_str();
    shader.setStringsWithLengthsAndNames(&source, &length, &name, 1);
    const std::string preamble = preambleFor(request);
    shader.setPreamble(preamble.c_str());
    shader.setEntryPoint(request.entryPoint.c_str());
    shader.setSourceEntryPoint(request.entryPoint.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientVulkan, 100);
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

    const auto messages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl);
    Includer includer(request.includes);
    FrontEndResult result;
    if (!shader.parse(GetDefaultResources(), 100, false, messages, includer)) {
        result.log = shader.getInfoLog();
        return result;
    }
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages) || !program.mapIO()) {
        result.log = std::string(shader.getInfoLog()) + program.getInfoLog();
        return result;
    }

    glslang::SpvOptions options;
    options.disableOptimizer = false;  // runs HLSL legalization (resources passed to functions, ...)
    options.validate = false;
    spv::SpvBuildLogger logger;
    glslang::GlslangToSpv(*program.getIntermediate(language), result.spirv, &logger, &options);
    result.log = std::string(shader.getInfoLog()) + logger.getAllMessages();
    result.succeeded = !result.spirv.empty();
    return result;
}

}  // namespace platform::hlsl
