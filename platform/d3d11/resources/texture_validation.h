// The rules CreateTexture1D, CreateTexture2D and CreateTexture3D share: format, bindings, mip
// chain, cube shape, usage and initial data.
#pragma once

#include <d3d11.h>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/resources/formats.h"
#include "d3d11/resources/texture_storage.h"

namespace platform::d3d11 {

// Levels of a full mip chain down to 1x1x1.
UINT fullMipChain(UINT width, UINT height, UINT depth);

// Validates a shape (whose mipLevels may be 0, meaning the full chain) in the format, with its
// initial data, as the creation calls do, and reports the rule a rejected one breaks. On success
// stores the format the texels are kept in.
HRESULT validateTexture(DebugLayer& debug, const TextureShape& shape, DXGI_FORMAT format,
                        const D3D11_SUBRESOURCE_DATA* initialData, const FormatInfo** storage);

}  // namespace platform::d3d11
