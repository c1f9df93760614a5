// HLSL that fxc accepts and glslang's front end does not, rewritten before the front end sees
// it. Every rewrite keeps the lines where they were, so messages about the rewritten source
// name the lines of the original:
//   - `unsigned int` becomes `uint`;
//   - effect-framework blocks (BlendState, DepthStencilState and RasterizerState objects,
//     technique/technique10/technique11/fxgroup blocks with their passes), which fxc parses and
//     ignores when it compiles one entry point, are blanked out;
//   - `static` declarations inside a cbuffer or tbuffer, which are not part of the buffer but
//     ordinary static variables, move behind the buffer's closing brace, on the same line;
//   - an array cast of a vector in an initializer, `uint a[4] = (uint[4])v;`, becomes the
//     initializer list of the vector's components.
#pragma once

#include <string>

namespace platform::hlsl {

std::string rewriteForFrontEnd(const std::string& source);

}  // namespace platform::hlsl
