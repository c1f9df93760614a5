// How D3D's window orientation is drawn in GL. D3D's row 0 is the top of the picture and its
// rasterizer covers pixel centres on top and left edges. Rendering keeps GL's lower-left clip
// origin and has the last vertex-processing stage negate clip-space y, which puts D3D's top row
// in GL's window row 0 (so textures, viewports and scissor rectangles carry over unchanged) and
// makes the driver's own edge rule, which covers the edges nearest window row 0, D3D's top-left
// rule. (An upper-left clip origin gives the same rows but turns the edge rule upside down.)
// Mirroring y in the shader reverses the window-space winding, so facing is mirrored too.
#pragma once

#include <string>

#include "d3d11/gl/gl.h"
#include "hlsl/shader_stage.h"

namespace platform::d3d11 {

// The clip control every context draws with.
constexpr GLenum kClipOrigin = GL_LOWER_LEFT;
constexpr GLenum kClipDepth = GL_ZERO_TO_ONE;

// The GL front face of D3D's FrontCounterClockwise.
constexpr GLenum glFrontFaceOf(bool frontCounterClockwise) { return frontCounterClockwise ? GL_CW : GL_CCW; }

// The GLSL of the last vertex-processing stage (vertex, domain or geometry) with the clip-space
// y it writes negated: at the end of main, or at each vertex a geometry shader emits.
std::string withClipSpaceYNegated(const std::string& glsl, hlsl::ShaderStage stage);

}  // namespace platform::d3d11
