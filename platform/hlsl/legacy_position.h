// Shader Model 2-style vertex shaders write their clip-space position to POSITION, not
// SV_Position: fxc accepts that in the *_level_9_x profiles and with
// D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY. The front end sees POSITION as an ordinary output;
// this turns that output into the position built-in.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::hlsl {

// Rewrites the vertex shader's POSITION/POSITION0 output in place; false when the module cannot
// be parsed.
bool positionFromLegacySemantic(std::vector<std::uint32_t>& words);

}  // namespace platform::hlsl
