// fxc packs signature elements that fit together into one register (TEXCOORD0 in o1.xy and
// TEXCOORD1 in o1.zw), and the bytecode translator declares such a register as one vec4
// variable, where a stage compiled from HLSL declares one variable per semantic: GL links neither
// by semantic to the other. This splits the packed outputs of a vertex, domain or geometry
// shader and the packed inputs of a geometry or hull shader (one register per vertex) or of a
// pixel shader into one variable per element, each with its semantic (UserSemantic) and the
// element's own type; the register becomes a private vector (or array) that the entry point
// fills from the inputs when it starts and copies to the outputs when it returns (a geometry
// shader: before each vertex it emits). The control points between the hull and domain stages
// keep their registers on both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hlsl/bytecode_semantics.h"

namespace platform::hlsl {

// Nothing when the words are not a SPIR-V module with its entry point.
std::optional<std::vector<std::uint32_t>> withPackedRegistersSplit(const std::vector<std::uint32_t>& words,
                                                                   ShaderStage stage,
                                                                   const BytecodeSignatures& signatures);

}  // namespace platform::hlsl
