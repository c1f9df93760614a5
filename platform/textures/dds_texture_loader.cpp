// DirectX::CreateDDSTextureFromFile/FromMemory over the device-free DDS reader.
#include <DDSTextureLoader.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/wide_string.h"
#include "textures/dds_reader.h"
#include "textures/file_bytes.h"
#include "textures/texture_creation.h"

namespace DirectX {

namespace {
// Drops the levels larger than maxsize (0: no limit), as a device that cannot hold them would.
HRESULT levelsWithin(const platform::DdsTexture& dds, size_t maxsize, platform::TextureLevels& levels) {
    levels.format = static_cast<DXGI_FORMAT>(dds.format);
    for (const platform::DdsSurface& surface : dds.mipLevels) {
        if (maxsize != 0 && std::max(surface.width, surface.height) > maxsize) continue;
        if (levels.levels.empty()) {
            levels.width = surface.width;
            levels.height = surface.height;
        }
        levels.levels.push_back({surface.data, surface.rowPitch, surface.slicePitch});
    }
    return levels.levels.empty() ? HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) : S_OK;
}
}  // namespace

HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* ddsData,
                                   size_t ddsDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize, DDS_ALPHA_MODE* alphaMode) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (alphaMode) *alphaMode = DDS_ALPHA_MODE_UNKNOWN;
    if (!d3dDevice || !ddsData || ddsDataSize == 0 || (!texture && !textureView)) return E_INVALIDARG;

    platform::DdsTexture dds;
    HRESULT result = platform::parseDds(ddsData, ddsDataSize, dds);
    if (FAILED(result)) return result;

    platform::TextureLevels levels;
    result = levelsWithin(dds, maxsize, levels);
    if (FAILED(result)) return result;

    result = platform::createTextureWithView(d3dDevice, d3dContext, levels, texture, textureView);
    if (SUCCEEDED(result) && alphaMode) *alphaMode = static_cast<DDS_ALPHA_MODE>(dds.alphaMode);
    return result;
}

HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, const uint8_t* ddsData, size_t ddsDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize,
                                   DDS_ALPHA_MODE* alphaMode) {
    return CreateDDSTextureFromMemory(d3dDevice, nullptr, ddsData, ddsDataSize, texture, textureView, maxsize,
                                      alphaMode);
}

HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize,
                                 DDS_ALPHA_MODE* alphaMode) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (alphaMode) *alphaMode = DDS_ALPHA_MODE_UNKNOWN;
    if (!d3dDevice || !szFileName || (!texture && !textureView)) return E_INVALIDARG;

    std::vector<std::uint8_t> bytes;
    const HRESULT result = platform::readFileBytes(platform::utf8FromWide(szFileName).c_str(), bytes);
    if (FAILED(result)) return result;
    // An empty file is invalid data, as the reader answers for any file too short for its magic
    // number, not a missing argument.
    if (bytes.empty()) return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    return CreateDDSTextureFromMemory(d3dDevice, d3dContext, bytes.data(), bytes.size(), texture, textureView,
                                      maxsize, alphaMode);
}

HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize, DDS_ALPHA_MODE* alphaMode) {
    return CreateDDSTextureFromFile(d3dDevice, nullptr, szFileName, texture, textureView, maxsize, alphaMode);
}

}  // namespace DirectX
