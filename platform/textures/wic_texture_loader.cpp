// DirectX::CreateWICTextureFromFile/FromMemory over the image decoders: the image becomes an
// R8G8B8A8_UNORM texture, uploaded from the buffer it was decoded into.
#include <WICTextureLoader.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/wide_string.h"
#include "textures/file_bytes.h"
#include "textures/image_decoder.h"
#include "textures/texture_creation.h"

namespace DirectX {

namespace {
// Scales an image down, keeping its aspect, so that neither side exceeds maxsize.
HRESULT fitWithin(platform::DecodedImage& image, size_t maxsize) {
    if (maxsize == 0 || std::max(image.width, image.height) <= maxsize) return S_OK;
    const double scale = static_cast<double>(maxsize) / std::max(image.width, image.height);
    platform::DecodedImage scaled;
    scaled.width = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(image.width * scale));
    scaled.height = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(image.height * scale));
    scaled.rgba = platform::PixelBuffer::allocate(std::size_t(scaled.width) * scaled.height * 4);
    if (scaled.rgba.empty()) return E_OUTOFMEMORY;
    if (!stbir_resize_uint8(image.rgba.data(), image.width, image.height, 0, scaled.rgba.data(), scaled.width,
                            scaled.height, 0, 4)) {
        return E_FAIL;
    }
    image = std::move(scaled);
    return S_OK;
}
}  // namespace

HRESULT CreateWICTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* wicData,
                                   size_t wicDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!d3dDevice || !wicData || wicDataSize == 0 || (!texture && !textureView)) return E_INVALIDARG;

    platform::DecodedImage image;
    HRESULT result = platform::decodeImage(wicData, wicDataSize, image);
    if (FAILED(result)) return result;
    result = fitWithin(image, maxsize);
    if (FAILED(result)) return result;

    // At most 16384 x 16384 x 4 bytes: the pitches fit in a UINT.
    platform::TextureLevels levels;
    levels.format = DXGI_FORMAT_R8G8B8A8_UNORM;
    levels.width = image.width;
    levels.height = image.height;
    levels.levels.push_back({image.rgba.data(), image.width * 4, image.width * image.height * 4});
    return platform::createTextureWithView(d3dDevice, d3dContext, levels, texture, textureView);
}

HRESULT CreateWICTextureFromMemory(ID3D11Device* d3dDevice, const uint8_t* wicData, size_t wicDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize) {
    return CreateWICTextureFromMemory(d3dDevice, nullptr, wicData, wicDataSize, texture, textureView, maxsize);
}

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!d3dDevice || !szFileName || (!texture && !textureView)) return E_INVALIDARG;

    std::vector<std::uint8_t> bytes;
    const HRESULT result = platform::readFileBytes(platform::utf8FromWide(szFileName).c_str(), bytes);
    if (FAILED(result)) return result;
    // An empty file is no image, as the imaging component answers, not a missing argument.
    if (bytes.empty()) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    return CreateWICTextureFromMemory(d3dDevice, d3dContext, bytes.data(), bytes.size(), texture, textureView,
                                      maxsize);
}

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize) {
    return CreateWICTextureFromFile(d3dDevice, nullptr, szFileName, texture, textureView, maxsize);
}

}  // namespace DirectX
