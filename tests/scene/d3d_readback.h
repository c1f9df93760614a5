// Reading GPU contents back through the D3D API itself: a STAGING copy of the resource,
// CopyResource, then Map for reading.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <vector>

namespace d3d_readback {

std::vector<std::uint8_t> bufferBytes(ID3D11DeviceContext* context, ID3D11Buffer* buffer);

// The contents of the constant buffer bound at a pixel-shader slot; empty when none is bound.
std::vector<std::uint8_t> pixelConstantBufferBytes(ID3D11DeviceContext* context, UINT slot);
// The view bound at a pixel-shader slot, without a reference of its own: for comparing only.
ID3D11ShaderResourceView* pixelShaderResource(ID3D11DeviceContext* context, UINT slot);

// The pixels of mip level 0, rows packed without padding.
struct TexturePixels {
    UINT width = 0;
    UINT height = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT bytesPerPixel = 0;
    std::vector<std::uint8_t> bytes;
};

// Supports the formats the scene renders into: R8G8B8A8_UNORM and R32G32B32A32_FLOAT.
TexturePixels texturePixels(ID3D11DeviceContext* context, ID3D11Texture2D* texture);
// The texture behind a shader resource view.
TexturePixels viewPixels(ID3D11DeviceContext* context, ID3D11ShaderResourceView* view);

}  // namespace d3d_readback
