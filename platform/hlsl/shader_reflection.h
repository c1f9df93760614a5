// ID3D11ShaderReflection over a DXBC container: what the RDEF, signature and STAT parts say,
// for the containers the layer writes and for fxc's alike. Only the parts are read, never the
// shader's code, except that the layer's own SPIR-V answers what fxc keeps in its bytecode
// (thread-group size, sample-frequency inputs, double precision).
#pragma once

#include <d3d11shader.h>

#include <cstddef>

namespace platform::hlsl {

// E_INVALIDARG when the bytes are not a container whose parts read as a whole.
HRESULT createShaderReflection(const void* data, std::size_t size, ID3D11ShaderReflection** reflection);

}  // namespace platform::hlsl
