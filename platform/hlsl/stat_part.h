// The STAT part of a DXBC container: the shader's statistics as D3D11_SHADER_DESC reports
// them (instruction counts by kind, the geometry and tessellation modes), 37 32-bit fields
// for Shader Model 5 and the first 29 of them for Shader Model 4. For our SPIR-V the counts
// are those of the module's instructions of each kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hlsl/dxbc_container.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

// Field positions in the part.
enum StatField : std::uint32_t {
    kStatInstructionCount = 0,
    kStatTempRegisterCount = 1,
    kStatDefCount = 2,
    kStatDclCount = 3,
    kStatFloatInstructionCount = 4,
    kStatIntInstructionCount = 5,
    kStatUintInstructionCount = 6,
    kStatStaticFlowControlCount = 7,
    kStatDynamicFlowControlCount = 8,
    kStatMacroInstructionCount = 9,
    kStatTempArrayCount = 10,
    kStatArrayInstructionCount = 11,
    kStatCutInstructionCount = 12,
    kStatEmitInstructionCount = 13,
    kStatTextureNormalInstructions = 14,
    kStatTextureLoadInstructions = 15,
    kStatTextureCompInstructions = 16,
    kStatTextureBiasInstructions = 17,
    kStatTextureGradientInstructions = 18,
    kStatMovInstructionCount = 19,
    kStatMovcInstructionCount = 20,
    kStatConversionInstructionCount = 21,
    kStatInputPrimitive = 23,
    kStatGSOutputTopology = 24,
    kStatGSMaxOutputVertexCount = 25,
    kStatSampleFrequency = 28,
    kStatSM4FieldCount = 29,
    kStatGSInstanceCount = 29,
    kStatControlPoints = 30,
    kStatHSOutputPrimitive = 31,
    kStatHSPartitioning = 32,
    kStatTessellatorDomain = 33,
    kStatBarrierInstructions = 34,
    kStatInterlockedInstructions = 35,
    kStatTextureStoreInstructions = 36,
    kStatFieldCount = 37,
};

using Statistics = std::array<std::uint32_t, kStatFieldCount>;

// Of a compiled shader: counted from its SPIR-V, with the modes from its reflection, as the
// documented D3D_PRIMITIVE, D3D_PRIMITIVE_TOPOLOGY and D3D_TESSELLATOR_* values.
Statistics statistics(const CompiledShader& shader);

std::vector<std::uint8_t> writeStatPart(const Statistics& statistics);

// Either length; fields a Shader Model 4 part lacks read as zero. Nothing for any other size.
std::optional<Statistics> readStatPart(const dxbc::Part& part);

}  // namespace platform::hlsl
