#include "hlsl/container.h"

#include <cctype>

#include "hlsl/bytecode_container.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/glsl_back_end.h"
#include "hlsl/part_reader.h"
#include "hlsl/signature_part.h"
#include "hlsl/spirv_module.h"
#include "hlsl/stat_part.h"
#include "hlsl/translation_cache.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kSpirvPart = dxbc::fourCc("SPRV");
constexpr std::size_t kSpirvHeaderSize = 8;
constexpr std::size_t kMaxGlslLength = 1u << 22;
constexpr std::uint32_t kMaxSignatureElements = 64;
constexpr std::uint32_t kMaxLocationsPerElement = 64;
constexpr std::uint32_t kMaxTextureSlots = 128;
constexpr std::uint32_t kMaxSamplerSlots = 16;
constexpr std::uint32_t kMaxConstantBufferSize = 65536;

// The GLSL goes to the driver's compiler with the location macros of the semantic names placed
// after its first line: GLSL 4.50 in printable ASCII with tabs and line breaks.
constexpr char kGlslVersionLine[] = "#version 450\n";

bool isGlslText(const std::string& glsl) {
    if (glsl.size() > kMaxGlslLength || glsl.compare(0, sizeof(kGlslVersionLine) - 1, kGlslVersionLine) != 0) {
        return false;
    }
    for (const char c : glsl) {
        const bool printable = c >= 0x20 && c <= 0x7E;
        if (!printable && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Semantic names become parts of macro and variable names in the program's source: upper-case
// identifiers only.
bool isSemanticName(const std::string& name) {
    if (name.empty() || name.size() > 256 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

std::string signatureError(const std::vector<SignatureElement>& elements) {
    if (elements.size() > kMaxSignatureElements) return "the signature has more than 64 elements";
    for (const SignatureElement& e : elements) {
        if (!isSemanticName(e.semanticName)) return "a signature element has no semantic a program can name";
        if (e.componentCount < 1 || e.componentCount > 4 || e.locationCount < 1 ||
            e.locationCount > kMaxLocationsPerElement || e.location > kMaxLocationsPerElement) {
            return "signature element " + e.semanticName + " takes more registers than a stage has";
        }
    }
    return {};
}

// The limits the runtime's binding tables rely on, whatever SPIR-V the container held.
std::string reflectionError(const CompiledShader& shader) {
    const ShaderReflection& r = shader.reflection;
    std::string error = signatureError(r.inputs);
    if (error.empty()) error = signatureError(r.outputs);
    if (!error.empty()) return error;
    for (const ConstantBufferInfo& buffer : r.constantBuffers) {
        if (buffer.slot >= kUniformBindingsPerStage || buffer.size > kMaxConstantBufferSize) {
            return "constant buffer " + buffer.name + " is outside the stage's registers or larger than 64 KB";
        }
    }
    for (const TextureSamplerPair& pair : r.textureSamplerPairs) {
        if (pair.textureSlot >= kMaxTextureSlots ||
            (pair.samplerSlot >= kMaxSamplerSlots && pair.samplerSlot != TextureSamplerPair::kNoSampler)) {
            return "a texture or sampler is outside the stage's registers";
        }
    }
    for (const StorageBufferInput& input : r.storageBufferInputs) {
        if (input.textureSlot >= kMaxTextureSlots) return "a structured buffer is outside the stage's registers";
    }
    if (r.tessellation.outputControlPoints > 32) return "the hull shader outputs more than 32 control points";
    const ThreadGroupSize& group = r.threadGroup;
    if (shader.stage == ShaderStage::Compute &&
        (group.x < 1 || group.y < 1 || group.z < 1 || group.x > kMaxThreadsPerGroup || group.y > kMaxThreadsPerGroup ||
         group.z > kMaxThreadGroupZ || std::uint64_t(group.x) * group.y * group.z > kMaxThreadsPerGroup)) {
        return "numthreads is outside what the cs_5_0 profile allows";
    }
    return {};
}

std::vector<std::uint8_t> spirvPart(ShaderStage stage, const std::vector<std::uint32_t>& words) {
    PartWriter out;
    out.u32(kSpirvPartVersion);
    out.u32(static_cast<std::uint32_t>(stage));
    out.bytes(words.data(), words.size() * sizeof(std::uint32_t));
    return out.take();
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The layer's own SPIR-V part: validated and translated, or its stored translation.
std::optional<CompiledShader> readSpirvPart(const dxbc::Part& code, bool& stored, std::string& error) {
    const PartReader in(code);
    const std::uint32_t version = in.u32(0);
    const std::uint32_t stage = in.u32(4);
    if (!in.ok() || version != kSpirvPartVersion || stage >= kShaderStageCount || (code.size - kSpirvHeaderSize) % 4 != 0) {
        error = "the SPIR-V part has an unknown version, stage or size";
        return std::nullopt;
    }
    std::vector<std::uint32_t> words((code.size - kSpirvHeaderSize) / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = in.u32(kSpirvHeaderSize + 4 * i);
    // Words translated before were valid then: their stored translation stands for both steps.
    std::optional<CompiledShader> shader = loadTranslation(words, static_cast<ShaderStage>(stage));
    stored = shader.has_value();
    if (stored) return shader;
    const std::string invalid = spirvValidationError(words);
    if (!invalid.empty()) {
        error = "the SPIR-V is not valid: " + invalid;
        return std::nullopt;
    }
    BackEndResult translated = translateToGlsl(words, static_cast<ShaderStage>(stage));
    if (!translated.shader) error = translated.error;
    return std::move(translated.shader);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> spirvPartWithoutDebugLines(const dxbc::Part& part) {
    if (part.fourCc != kSpirvPart || part.size < kSpirvHeaderSize) return std::nullopt;
    const PartReader in(part);
    std::vector<std::uint32_t> words((part.size - kSpirvHeaderSize) / 4);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = in.u32(kSpirvHeaderSize + 4 * i);
    PartWriter out;
    out.u32(in.u32(0));
    out.u32(in.u32(4));
    const std::vector<std::uint32_t> kept = withoutDebugLines(words);
    out.bytes(kept.data(), kept.size() * sizeof(std::uint32_t));
    // Bytes past the last whole word stay, so a part the reader refuses is refused as before.
    out.bytes(part.data + kSpirvHeaderSize + words.size() * 4, (part.size - kSpirvHeaderSize) % 4);
    return out.take();
}

std::vector<std::uint8_t> writeContainer(const CompiledShader& shader, const ContainerOptions& options) {
    const ShaderReflection& r = shader.reflection;
    const TessellationDomain domain = r.tessellation.domain;
    std::vector<dxbc::OwnedPart> parts;
    if (!options.stripReflection) {
        parts.push_back({dxbc::fourCc("RDEF"),
                         writeRdefPart(describeResources(shader, options.model, options.compileFlags))});
    }
    parts.push_back({dxbc::fourCc("ISGN"), writeSignaturePart(signatureParameters(r.inputs, shader.stage, true,
                                                                                   false, domain))});
    parts.push_back({dxbc::fourCc("OSGN"), writeSignaturePart(signatureParameters(r.outputs, shader.stage, false,
                                                                                   false, domain))});
    if (shader.stage == ShaderStage::Hull || shader.stage == ShaderStage::Domain) {
        const auto& patch = shader.stage == ShaderStage::Hull ? r.outputs : r.inputs;
        parts.push_back({dxbc::fourCc("PCSG"), writeSignaturePart(signatureParameters(
                                                   patch, shader.stage, shader.stage == ShaderStage::Domain, true,
                                                   domain))});
    }
    if (!options.stripReflection) parts.push_back({dxbc::fourCc("STAT"), writeStatPart(statistics(shader))});
    parts.push_back({kSpirvPart, spirvPart(shader.stage, options.stripDebug ? withoutDebugLines(shader.spirv)
                                                                              : shader.spirv)});
    return dxbc::build(parts);
}

std::optional<CompiledShader> readContainer(const void* data, std::size_t size, std::string* error) {
    const std::optional<std::vector<dxbc::Part>> parts = dxbc::parse(data, size);
    if (!parts) {
        fail(error, "the bytes are not a DXBC container (magic, size, checksum or part table)");
        return std::nullopt;
    }
    const dxbc::Part* code = dxbc::find(*parts, kSpirvPart);
    const bool bytecode = !code && holdsBytecode(*parts);
    std::optional<CompiledShader> shader;
    bool stored = false;
    std::string why;
    if (bytecode) {
        // fxc's bytecode: translated once, then served from the cache by the container's bytes.
        const std::optional<ShaderStage> stage = bytecodeStage(*parts);
        if (!stage) {
            fail(error, "the bytecode has an unknown version or program type, or runs past its part");
            return std::nullopt;
        }
        shader = loadBytecodeTranslation(data, size, *stage);
        stored = shader.has_value();
        if (!stored) shader = readBytecode(*parts, data, size, *stage, why);
    } else if (code) {
        shader = readSpirvPart(*code, stored, why);
    } else {
        why = "the container holds neither a SPIR-V part nor shader bytecode";
    }
    if (!shader) {
        fail(error, why);
        return std::nullopt;
    }
    const std::string unbindable = reflectionError(*shader);
    if (!unbindable.empty() || !isGlslText(shader->glsl)) {
        fail(error, unbindable.empty() ? "the GLSL the SPIR-V translates to is not plain text" : unbindable);
        return std::nullopt;
    }
    if (!stored) {
        if (bytecode) {
            storeBytecodeTranslation(data, size, *shader);
        } else {
            storeTranslation(*shader);
        }
    }
    return shader;
}

}  // namespace platform::hlsl
