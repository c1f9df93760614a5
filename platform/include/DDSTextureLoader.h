// Creates a 2D texture and its shader resource view from a DDS file or the same bytes in memory.
#pragma once

#include <d3d11.h>

#include <cstddef>
#include <cstdint>

namespace DirectX {

enum DDS_ALPHA_MODE : int {
    DDS_ALPHA_MODE_UNKNOWN = 0,
    DDS_ALPHA_MODE_STRAIGHT = 1,
    DDS_ALPHA_MODE_PREMULTIPLIED = 2,
    DDS_ALPHA_MODE_OPAQUE = 3,
    DDS_ALPHA_MODE_CUSTOM = 4,
};

HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize = 0,
                                 DDS_ALPHA_MODE* alphaMode = nullptr);

// With a context, a file holding only its top level gets a mip chain generated, where the
// format allows it.
HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                 size_t maxsize = 0, DDS_ALPHA_MODE* alphaMode = nullptr);

HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, const uint8_t* ddsData, size_t ddsDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   size_t maxsize = 0, DDS_ALPHA_MODE* alphaMode = nullptr);
HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* ddsData,
                                   size_t ddsDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize = 0,
                                   DDS_ALPHA_MODE* alphaMode = nullptr);

}  // namespace DirectX
