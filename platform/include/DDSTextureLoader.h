// Creates a texture and its shader resource view from a DDS file or the same bytes in memory:
// 1D, 2D and 3D textures, arrays, cube maps and cube arrays, whose view has the matching
// dimension (TEXTURE1D/1DARRAY, TEXTURE2D/2DARRAY, TEXTURECUBE/CUBEARRAY, TEXTURE3D).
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

// The Ex forms choose the texture's usage, bind, CPU-access and misc flags; forceSRGB creates
// the sRGB twin of the file's format where one exists.
HRESULT CreateDDSTextureFromMemoryEx(ID3D11Device* d3dDevice, const uint8_t* ddsData, size_t ddsDataSize,
                                     size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                     unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                                     ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                     DDS_ALPHA_MODE* alphaMode = nullptr);
HRESULT CreateDDSTextureFromMemoryEx(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext,
                                     const uint8_t* ddsData, size_t ddsDataSize, size_t maxsize, D3D11_USAGE usage,
                                     unsigned int bindFlags, unsigned int cpuAccessFlags, unsigned int miscFlags,
                                     bool forceSRGB, ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                     DDS_ALPHA_MODE* alphaMode = nullptr);
HRESULT CreateDDSTextureFromFileEx(ID3D11Device* d3dDevice, const wchar_t* szFileName, size_t maxsize,
                                   D3D11_USAGE usage, unsigned int bindFlags, unsigned int cpuAccessFlags,
                                   unsigned int miscFlags, bool forceSRGB, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, DDS_ALPHA_MODE* alphaMode = nullptr);
HRESULT CreateDDSTextureFromFileEx(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext,
                                   const wchar_t* szFileName, size_t maxsize, D3D11_USAGE usage,
                                   unsigned int bindFlags, unsigned int cpuAccessFlags, unsigned int miscFlags,
                                   bool forceSRGB, ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   DDS_ALPHA_MODE* alphaMode = nullptr);

}  // namespace DirectX
