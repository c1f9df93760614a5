// D3D links a stage's input to the previous stage's output of the same semantic even when the
// two declare different component counts (a vertex shader writes float4 TEXCOORD0, the pixel
// shader reads float2 TEXCOORD0): the reader sees the leading components it declares, and the
// components the writer does not write are undefined. GL links matching varyings only when
// their types are the same. At link time, where both stages are known, the narrower side's
// variable is redeclared with the wider side's component count and every use of it selects the
// components it declared, so the stages link and read what D3D gives them.
#pragma once

#include <string>
#include <vector>

#include "hlsl/reflection.h"
#include "hlsl/semantic.h"

namespace platform::hlsl {

// The stage's GLSL with each varying of the direction (its inputs, against the previous stage's
// outputs, or its outputs, against the next stage's inputs) that has fewer components than the
// element of the same semantic on the other side redeclared as wide as that element. Varyings
// of one location whose semantic the other side lacks, system values and matrices or arrays of
// several locations are left as they are.
std::string withVaryingsWidened(const std::string& glsl, VaryingDirection direction,
                                const std::vector<SignatureElement>& own,
                                const std::vector<SignatureElement>& otherSide);

}  // namespace platform::hlsl
