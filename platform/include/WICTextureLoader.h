// Creates a 2D texture and its shader resource view from a PNG, JPEG or BMP file or the same
// bytes in memory.
#pragma once

#include <d3d11.h>

#include <cstddef>
#include <cstdint>

namespace DirectX {

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize = 0);

// With a context, the texture gets a full mip chain generated from the image.
HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                 size_t maxsize = 0);

HRESULT CreateWICTextureFromMemory(ID3D11Device* d3dDevice, const uint8_t* wicData, size_t wicDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   size_t maxsize = 0);
HRESULT CreateWICTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* wicData,
                                   size_t wicDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize = 0);

// An addition of this layer, not a function of the Windows loader: starts reading and decoding
// the file on a worker thread, so that a later CreateWICTextureFromFile of the same name finds
// its pixels, and the mip levels a context asks for, ready. That call still reads the file and
// uses the work done ahead only when the bytes are the same, so what it returns is what it would
// return without; only its time changes. TESSERA_WIC_DECODE_AHEAD tells a program that the
// function exists, so the same source still builds against the Windows loader.
#define TESSERA_WIC_DECODE_AHEAD 1
void DecodeWICTextureFromFileAhead(const wchar_t* szFileName);

}  // namespace DirectX
