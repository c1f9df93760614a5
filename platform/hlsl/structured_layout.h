// HLSL structured-buffer packing, checked against the layout of the GLSL storage block.
//
// The elements of a StructuredBuffer are packed tightly: every member follows the previous one at
// the next four-byte boundary and the element stride is the sum of the member sizes. GLSL's
// std430 aligns vectors of three or four components, structs and matrix columns to 16 bytes, so
// a float3 followed by a float3, or a 28-byte element, would be laid out differently; such a
// buffer fails to compile instead of reading silently wrong values.
#pragma once

#include <cstdint>
#include <string>

#include <spirv_cross/spirv_cross.hpp>

namespace platform::hlsl {

struct StructuredLayout {
    std::uint32_t stride = 0;  // bytes per element under HLSL packing
    std::string error;         // empty when GLSL lays every member out as HLSL does
};

// blockType is the storage block whose first member is the runtime array of elements.
StructuredLayout checkStructuredLayout(const spirv_cross::Compiler& compiler, const spirv_cross::SPIRType& blockType,
                                       const std::string& bufferName);

}  // namespace platform::hlsl
