// ID3D11ShaderReflection over a DXBC container: what the RDEF, signature and STAT parts say,
// for the containers the layer writes and for fxc's alike. The code answers what the parts do
// not hold (thread-group size, sample-frequency inputs, double precision): the layer's own
// SPIR-V, or fxc's bytecode, whose declarations and instructions also give the statistics of a
// container without a STAT part.
#pragma once

#include <d3d11shader.h>

#include <cstddef>

namespace platform::hlsl {

// E_INVALIDARG when the bytes are not a container whose parts read as a whole.
HRESULT createShaderReflection(const void* data, std::size_t size, ID3D11ShaderReflection** reflection);

}  // namespace platform::hlsl
