// DirectX::CreateWICTextureFromFile over stb_image: the image becomes an R8G8B8A8_UNORM texture.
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
    scaled.rgba.resize(std::size_t(scaled.width) * scaled.height * 4);
    if (!stbir_resize_uint8(image.rgba.data(), image.width, image.height, 0, scaled.rgba.data(), scaled.width,
                            scaled.height, 0, 4)) {
        return E_FAIL;
    }
    image = std::move(scaled);
    return S_OK;
}
}  // namespace

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!d3dDevice || !szFileName || (!texture && !textureView)) return E_INVALIDARG;

    std::vector<std::uint8_t> bytes;
    HRESULT result = platform::readFileBytes(platform::utf8FromWide(szFileName).c_str(), bytes);
    if (FAILED(result)) return result;

    platform::DecodedImage image;
    result = platform::decodeImage(bytes.data(), bytes.size(), image);
    if (FAILED(result)) return result;
    result = fitWithin(image, maxsize);
    if (FAILED(result)) return result;

    platform::TextureLevels levels;
    levels.format = DXGI_FORMAT_R8G8B8A8_UNORM;
    levels.width = image.width;
    levels.height = image.height;
    levels.levels.push_back({image.rgba.data(), image.width * 4, image.width * image.height * 4});
    return platform::createTextureWithView(d3dDevice, d3dContext, levels, texture, textureView);
}

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize) {
    return CreateWICTextureFromFile(d3dDevice, nullptr, szFileName, texture, textureView, maxsize);
}

}  // namespace DirectX
