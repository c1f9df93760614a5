// HLSL constant-buffer packing, checked against the layout the GLSL block will have.
//
// HLSL packs members into 16-byte registers: a scalar or vector may follow the previous member
// within a register as long as it does not cross into the next one, while arrays, matrices and
// structs start a new register and every array element starts its own. GLSL's std140 differs
// (a float3 after a float, the member after a scalar array), so each member's SPIR-V offset must
// equal its HLSL offset and be one the GLSL layout can express; otherwise the shader would read
// silently wrong values, and compiling fails instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <spirv_cross/spirv_cross.hpp>

#include "hlsl/reflection.h"

namespace platform::hlsl {

struct ConstantBufferLayout {
    std::vector<ConstantBufferMember> members;  // top-level members with HLSL offsets and sizes
    std::uint32_t size = 0;                     // rounded up to a whole register
    std::string error;                          // empty when every member matches
};

ConstantBufferLayout checkConstantBufferLayout(const spirv_cross::Compiler& compiler,
                                               const spirv_cross::SPIRType& blockType,
                                               const std::string& bufferName);

}  // namespace platform::hlsl
