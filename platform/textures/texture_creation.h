// Turns decoded pixels into a Direct3D texture and its shader resource view, the common tail of
// the DDS and image loaders.
#pragma once

#include <d3d11.h>

#include <vector>

namespace platform {

struct TextureLevels {
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT width = 0;
    UINT height = 0;
    // Level 0 first.
    std::vector<D3D11_SUBRESOURCE_DATA> levels;
};

// Creates the texture from every level given. When a context is given and the source has a
// single level of a format that can be rendered to, a full mip chain is generated on the device.
// Nulls both out-pointers first; returns the device's code on failure.
HRESULT createTextureWithView(ID3D11Device* device, ID3D11DeviceContext* context, const TextureLevels& source,
                              ID3D11Resource** texture, ID3D11ShaderResourceView** textureView);

}  // namespace platform
