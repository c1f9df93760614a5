#include "hlsl/vertex_inputs.h"

#include "hlsl/dxbc_container.h"
#include "hlsl/part_reader.h"
#include "hlsl/signature_part.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kInputRegisters = 32;  // D3D11_VS_INPUT_REGISTER_COUNT
constexpr std::uint32_t kVertexProgramType = 1;  // of a Shader Model 4/5 version token

// The stage the container's code is for, when it holds code.
bool holdsCodeOfAnotherStage(const std::vector<dxbc::Part>& parts) {
    if (const dxbc::Part* spirv = dxbc::find(parts, dxbc::fourCc("SPRV"))) {
        return PartReader(*spirv).u32(4) != static_cast<std::uint32_t>(ShaderStage::Vertex);
    }
    for (const std::uint32_t code : {dxbc::fourCc("SHDR"), dxbc::fourCc("SHEX")}) {
        if (const dxbc::Part* bytecode = dxbc::find(parts, code)) return (PartReader(*bytecode).u32(0) >> 16) != kVertexProgramType;
    }
    return false;
}

}  // namespace

std::optional<std::vector<VertexInput>> readVertexInputs(const void* data, std::size_t size) {
    const std::optional<std::vector<dxbc::Part>> parts = dxbc::parse(data, size);
    if (!parts || holdsCodeOfAnotherStage(*parts)) return std::nullopt;
    const dxbc::Part* signature = dxbc::find(*parts, dxbc::fourCc("ISGN"));
    if (!signature) signature = dxbc::find(*parts, dxbc::fourCc("ISG1"));
    if (!signature) return std::nullopt;
    const std::optional<std::vector<SignatureParameter>> parameters = readSignaturePart(*signature);
    if (!parameters) return std::nullopt;
    std::vector<VertexInput> inputs;
    for (const SignatureParameter& p : *parameters) {
        if (p.systemValue != 0 || p.semanticName.compare(0, 3, "SV_") == 0 || p.semanticName.compare(0, 3, "sv_") == 0) {
            continue;
        }
        if (p.registerIndex >= kInputRegisters || p.componentType < 1 || p.componentType > 3) return std::nullopt;
        static constexpr ComponentType kTypes[] = {ComponentType::Uint, ComponentType::Int, ComponentType::Float};
        inputs.push_back({p.semanticName, p.semanticIndex, kTypes[p.componentType - 1], p.registerIndex});
    }
    return inputs;
}

}  // namespace platform::hlsl
