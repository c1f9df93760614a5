#include "hlsl/bytecode_container.h"

#include "hlsl/bytecode_rewrites.h"
#include "hlsl/bytecode_semantics.h"
#include "hlsl/bytecode_translator.h"
#include "hlsl/glsl_back_end.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/isolated_front_end.h"
#include "hlsl/packed_registers.h"
#include "hlsl/part_reader.h"
#include "hlsl/rdef_part.h"
#include "hlsl/translated_spirv_repairs.h"
#include "hlsl/spirv_module.h"
#include "hlsl/tpf/tpf_facts.h"
#include "hlsl/tpf/tpf_limits.h"
#include "hlsl/tpf/tpf_program.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kBytecodeParts[] = {dxbc::fourCc("SHEX"), dxbc::fourCc("SHDR")};
constexpr std::uint32_t kConstantBufferInput = 0;  // D3D_SIT_CBUFFER

const dxbc::Part* bytecodePart(const std::vector<dxbc::Part>& parts) {
    for (const std::uint32_t code : kBytecodeParts) {
        if (const dxbc::Part* part = dxbc::find(parts, code)) return part;
    }
    return nullptr;
}

// The first signature part of the kinds given, read; an absent one is an empty signature.
std::optional<std::vector<SignatureParameter>> signature(const std::vector<dxbc::Part>& parts,
                                                         std::initializer_list<std::uint32_t> codes) {
    for (const std::uint32_t code : codes) {
        if (const dxbc::Part* part = dxbc::find(parts, code)) return readSignaturePart(*part);
    }
    return std::vector<SignatureParameter>{};
}

std::optional<BytecodeSignatures> signaturesOf(const std::vector<dxbc::Part>& parts) {
    std::optional<std::vector<SignatureParameter>> inputs = signature(parts, {dxbc::fourCc("ISGN"), dxbc::fourCc("ISG1")});
    std::optional<std::vector<SignatureParameter>> outputs = signature(parts, {dxbc::fourCc("OSGN"), dxbc::fourCc("OSG5"), dxbc::fourCc("OSG1")});
    std::optional<std::vector<SignatureParameter>> patch = signature(parts, {dxbc::fourCc("PCSG"), dxbc::fourCc("PSG1")});
    if (!inputs || !outputs || !patch) return std::nullopt;
    return BytecodeSignatures{std::move(*inputs), std::move(*outputs), std::move(*patch)};
}

// The SPIR-V of translated bytecode knows a constant buffer only as an array of vectors: RDEF
// gives it the name and the variables HLSL declared.
void describeConstantBuffers(const std::vector<dxbc::Part>& parts, ShaderReflection& reflection) {
    const dxbc::Part* rdef = dxbc::find(parts, dxbc::fourCc("RDEF"));
    const std::optional<ResourceDefinitions> definitions = rdef ? readRdefPart(*rdef) : std::nullopt;
    if (!definitions) return;
    for (ConstantBufferInfo& buffer : reflection.constantBuffers) {
        const BindingDescription* bound = nullptr;
        for (const BindingDescription& binding : definitions->bindings) {
            if (binding.type == kConstantBufferInput && binding.bindPoint == buffer.slot) bound = &binding;
        }
        if (!bound) continue;
        for (const BufferDescription& described : definitions->buffers) {
            if (described.name != bound->name) continue;
            buffer.name = described.name;
            buffer.members.clear();
            for (const VariableDescription& variable : described.variables) {
                buffer.members.push_back({variable.name, variable.offset, variable.size});
            }
        }
    }
}

}  // namespace

bool holdsBytecode(const std::vector<dxbc::Part>& parts) { return bytecodePart(parts) != nullptr; }

std::optional<ShaderStage> bytecodeStage(const std::vector<dxbc::Part>& parts) {
    const dxbc::Part* code = bytecodePart(parts);
    if (!code) return std::nullopt;
    const PartReader in(*code);
    const std::uint32_t version = in.u32(0);
    const std::uint32_t length = in.u32(4);
    // The version token: the program type in the high half, the major and minor version in
    // the low byte's nibbles; then the program's length in tokens, these two included.
    const std::uint32_t major = (version >> 4) & 0xF, minor = version & 0xF;
    const bool known = (major == 4 && minor <= 1) || (major == 5 && minor == 0);
    if (!in.ok() || !known || length < 2 || length > code->size / 4) return std::nullopt;
    static constexpr ShaderStage kProgramTypes[] = {ShaderStage::Pixel, ShaderStage::Vertex, ShaderStage::Geometry,
                                                    ShaderStage::Hull,  ShaderStage::Domain, ShaderStage::Compute};
    const std::uint32_t type = version >> 16;
    if (type >= std::size(kProgramTypes)) return std::nullopt;
    const ShaderStage stage = kProgramTypes[type];
    // Hull, domain and compute shaders exist from Shader Model 5 on; cs_4_x is not translated.
    if (major < 5 && stage != ShaderStage::Vertex && stage != ShaderStage::Pixel && stage != ShaderStage::Geometry) {
        return std::nullopt;
    }
    return stage;
}

std::optional<CompiledShader> readBytecode(const std::vector<dxbc::Part>& parts, const void* data, std::size_t size,
                                           ShaderStage stage, std::string& error) {
    std::optional<BytecodeSignatures> signatures = signaturesOf(parts);
    if (!signatures) {
        error = "a signature part of the bytecode is damaged";
        return std::nullopt;
    }
    // The token stream is read whole before the translator sees it, so malformed code is refused
    // with what is wrong where.
    const dxbc::Part* code = bytecodePart(parts);
    const tpf::Decoded decoded = code ? tpf::decode(code->data, code->size) : tpf::Decoded{};
    if (!decoded.program) {
        error = "the bytecode is malformed: " + decoded.error;
        return std::nullopt;
    }
    std::string limit = tpf::declarationLimitError(*decoded.program);
    if (limit.empty() && stage == ShaderStage::Compute) limit = tpf::computeLimitError(tpf::programFacts(*decoded.program));
    if (!limit.empty()) {
        error = "the bytecode breaks a limit: " + limit;
        return std::nullopt;
    }
    const TranslatableBytecode rewritten = withTranslatableInstructions(parts);
    if (!rewritten.refusal.empty()) {
        error = "the bytecode cannot run: " + rewritten.refusal;
        return std::nullopt;
    }
    // A rewritten hull shader may list the control points it passes through as outputs.
    if (rewritten.container) {
        const std::optional<std::vector<dxbc::Part>> rewrittenParts = dxbc::parse(rewritten.container->data(), rewritten.container->size());
        if (rewrittenParts) signatures = signaturesOf(*rewrittenParts);
        if (!signatures) {
            error = "a signature part of the bytecode is damaged";
            return std::nullopt;
        }
    }
    FrontEndResult translated = rewritten.container
                                    ? translateBytecodeIsolated(rewritten.container->data(), rewritten.container->size())
                                    : translateBytecodeIsolated(data, size);
    if (!translated.succeeded) {
        error = "the bytecode cannot be translated: " + translated.log;
        return std::nullopt;
    }
    // The front end keeps to the limit; what it sends is checked all the same.
    if (translated.spirv.size() > kMaxTranslatedWords) {
        error = "the bytecode translates to more than 8 MB of SPIR-V";
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint32_t>> repaired = repairTranslatedSpirv(translated.spirv);
    if (!repaired) {
        error = "the bytecode does not translate to a SPIR-V module";
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint32_t>> split = withPackedRegistersSplit(*repaired, stage, *signatures);
    if (!split) {
        error = "the bytecode does not translate to a SPIR-V module";
        return std::nullopt;
    }
    SemanticDecoration decorated = withSignatureSemantics(*split, stage, *signatures);
    if (!decorated.error.empty()) {
        error = decorated.error;
        return std::nullopt;
    }
    const std::string invalid = spirvValidationError(decorated.spirv);
    if (!invalid.empty()) {
        error = "the bytecode translates to SPIR-V that is not valid: " + invalid;
        return std::nullopt;
    }
    BackEndResult glsl = translateToGlsl(decorated.spirv, stage);
    if (!glsl.shader) {
        error = glsl.error;
        return std::nullopt;
    }
    describeConstantBuffers(parts, glsl.shader->reflection);
    return std::move(glsl.shader);
}

}  // namespace platform::hlsl
