// DirectX::CreateWICTextureFromFile/FromMemory over the image decoders: the image becomes an
// R8G8B8A8_UNORM texture, uploaded from the buffer it was decoded into.
#include <WICTextureLoader.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "textures/file_bytes.h"
#include "textures/image_decode_ahead.h"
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

// The texture of a decoded image, with the levels below it when a context asks for a chain and
// they were computed already.
HRESULT createFromPrepared(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, platform::PreparedImage& prepared,
                           ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize) {
    if (FAILED(prepared.result)) return prepared.result;
    platform::DecodedImage& image = prepared.image;
    const std::uint32_t width = image.width;
    const std::uint32_t height = image.height;
    const HRESULT result = fitWithin(image, maxsize);
    if (FAILED(result)) return result;
    // Levels computed from the image before it was scaled down are not its levels.
    if (image.width != width || image.height != height) prepared.levelsBelow.clear();

    // At most 16384 x 16384 x 4 bytes: the pitches fit in a UINT.
    platform::TextureLevels levels;
    levels.format = DXGI_FORMAT_R8G8B8A8_UNORM;
    levels.width = image.width;
    levels.height = image.height;
    levels.levels.push_back({image.rgba.data(), image.width * 4, image.width * image.height * 4});
    for (std::size_t level = 0; level < prepared.levelsBelow.size(); ++level) {
        const UINT levelWidth = std::max<UINT>(1, image.width >> (level + 1));
        levels.levelsBelow.push_back({prepared.levelsBelow[level].data(), levelWidth * 4, 0});
    }
    return platform::createTextureWithView(d3dDevice, d3dContext, levels, texture, textureView);
}
}  // namespace

HRESULT CreateWICTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* wicData,
                                   size_t wicDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!d3dDevice || !wicData || wicDataSize == 0 || (!texture && !textureView)) return E_INVALIDARG;

    platform::PreparedImage prepared;
    prepared.result = platform::decodeImage(wicData, wicDataSize, prepared.image);
    return createFromPrepared(d3dDevice, d3dContext, prepared, texture, textureView, maxsize);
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

    const std::string path = platform::utf8FromWide(szFileName);
    std::vector<std::uint8_t> bytes;
    const HRESULT result = platform::readFileBytes(path.c_str(), bytes);
    std::optional<platform::PreparedImage> ahead = platform::takeImagePreparedAhead(path, bytes);
    if (FAILED(result)) return result;
    // An empty file is no image, as the imaging component answers, not a missing argument.
    if (bytes.empty()) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    if (!ahead) {
        return CreateWICTextureFromMemory(d3dDevice, d3dContext, bytes.data(), bytes.size(), texture, textureView,
                                          maxsize);
    }
    return createFromPrepared(d3dDevice, d3dContext, *ahead, texture, textureView, maxsize);
}

HRESULT CreateWICTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize) {
    return CreateWICTextureFromFile(d3dDevice, nullptr, szFileName, texture, textureView, maxsize);
}

void DecodeWICTextureFromFileAhead(const wchar_t* szFileName) {
    if (szFileName) platform::prepareImageFileAhead(platform::utf8FromWide(szFileName));
}

}  // namespace DirectX
