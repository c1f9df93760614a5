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
    // For a single level whose chain the device would generate: levels 1 to the last, already
    // computed (by mipLevelsBelow); when absent they are computed here.
    std::vector<D3D11_SUBRESOURCE_DATA> levelsBelow;
};

// Creates the texture from every level given. When a context is given and the source has a
// single level of a format that can be rendered to, the texture gets a full mip chain, as
// GenerateMips makes it: computed on the CPU and uploaded level by level for linear formats,
// generated on the device for sRGB ones (whose filtering runs on linear values).
// Nulls both out-pointers first; returns the device's code on failure.
HRESULT createTextureWithView(ID3D11Device* device, ID3D11DeviceContext* context, const TextureLevels& source,
                              ID3D11Resource** texture, ID3D11ShaderResourceView** textureView);

}  // namespace platform
