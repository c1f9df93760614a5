// DirectX::CreateDDSTextureFromFile/FromMemory and their Ex forms over the device-free DDS reader.
#include <DDSTextureLoader.h>

#include <cstdint>
#include <vector>

#include "common/wide_string.h"
#include "textures/dds_reader.h"
#include "textures/dds_resource.h"
#include "textures/file_bytes.h"

namespace DirectX {

namespace {

HRESULT loadFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* ddsData,
                       size_t ddsDataSize, const platform::DdsLoadOptions& options, ID3D11Resource** texture,
                       ID3D11ShaderResourceView** textureView, DDS_ALPHA_MODE* alphaMode) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (alphaMode) *alphaMode = DDS_ALPHA_MODE_UNKNOWN;
    if (!d3dDevice || !ddsData || ddsDataSize == 0 || (!texture && !textureView)) return E_INVALIDARG;

    platform::DdsTexture dds;
    HRESULT result = platform::parseDds(ddsData, ddsDataSize, dds);
    if (FAILED(result)) return result;
    result = platform::createDdsResource(d3dDevice, d3dContext, dds, options, texture, textureView);
    if (SUCCEEDED(result) && alphaMode) *alphaMode = static_cast<DDS_ALPHA_MODE>(dds.alphaMode);
    return result;
}

HRESULT loadFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                     const platform::DdsLoadOptions& options, ID3D11Resource** texture,
                     ID3D11ShaderResourceView** textureView, DDS_ALPHA_MODE* alphaMode) {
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
    return loadFromMemory(d3dDevice, d3dContext, bytes.data(), bytes.size(), options, texture, textureView,
                          alphaMode);
}

platform::DdsLoadOptions defaultOptions(size_t maxsize) {
    platform::DdsLoadOptions options;
    options.maxSize = maxsize;
    return options;
}

platform::DdsLoadOptions chosenOptions(size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                       unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB) {
    return platform::DdsLoadOptions{maxsize, usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB};
}

}  // namespace

HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const uint8_t* ddsData,
                                   size_t ddsDataSize, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, size_t maxsize, DDS_ALPHA_MODE* alphaMode) {
    return loadFromMemory(d3dDevice, d3dContext, ddsData, ddsDataSize, defaultOptions(maxsize), texture, textureView,
                          alphaMode);
}

HRESULT CreateDDSTextureFromMemory(ID3D11Device* d3dDevice, const uint8_t* ddsData, size_t ddsDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize,
                                   DDS_ALPHA_MODE* alphaMode) {
    return loadFromMemory(d3dDevice, nullptr, ddsData, ddsDataSize, defaultOptions(maxsize), texture, textureView,
                          alphaMode);
}

HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext, const wchar_t* szFileName,
                                 ID3D11Resource** texture, ID3D11ShaderResourceView** textureView, size_t maxsize,
                                 DDS_ALPHA_MODE* alphaMode) {
    return loadFromFile(d3dDevice, d3dContext, szFileName, defaultOptions(maxsize), texture, textureView, alphaMode);
}

HRESULT CreateDDSTextureFromFile(ID3D11Device* d3dDevice, const wchar_t* szFileName, ID3D11Resource** texture,
                                 ID3D11ShaderResourceView** textureView, size_t maxsize, DDS_ALPHA_MODE* alphaMode) {
    return loadFromFile(d3dDevice, nullptr, szFileName, defaultOptions(maxsize), texture, textureView, alphaMode);
}

HRESULT CreateDDSTextureFromMemoryEx(ID3D11Device* d3dDevice, const uint8_t* ddsData, size_t ddsDataSize,
                                     size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                     unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                                     ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                     DDS_ALPHA_MODE* alphaMode) {
    return loadFromMemory(d3dDevice, nullptr, ddsData, ddsDataSize,
                          chosenOptions(maxsize, usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB), texture,
                          textureView, alphaMode);
}

HRESULT CreateDDSTextureFromMemoryEx(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext,
                                     const uint8_t* ddsData, size_t ddsDataSize, size_t maxsize, D3D11_USAGE usage,
                                     unsigned int bindFlags, unsigned int cpuAccessFlags, unsigned int miscFlags,
                                     bool forceSRGB, ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                     DDS_ALPHA_MODE* alphaMode) {
    return loadFromMemory(d3dDevice, d3dContext, ddsData, ddsDataSize,
                          chosenOptions(maxsize, usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB), texture,
                          textureView, alphaMode);
}

HRESULT CreateDDSTextureFromFileEx(ID3D11Device* d3dDevice, const wchar_t* szFileName, size_t maxsize,
                                   D3D11_USAGE usage, unsigned int bindFlags, unsigned int cpuAccessFlags,
                                   unsigned int miscFlags, bool forceSRGB, ID3D11Resource** texture,
                                   ID3D11ShaderResourceView** textureView, DDS_ALPHA_MODE* alphaMode) {
    return loadFromFile(d3dDevice, nullptr, szFileName,
                        chosenOptions(maxsize, usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB), texture,
                        textureView, alphaMode);
}

HRESULT CreateDDSTextureFromFileEx(ID3D11Device* d3dDevice, ID3D11DeviceContext* d3dContext,
                                   const wchar_t* szFileName, size_t maxsize, D3D11_USAGE usage,
                                   unsigned int bindFlags, unsigned int cpuAccessFlags, unsigned int miscFlags,
                                   bool forceSRGB, ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   DDS_ALPHA_MODE* alphaMode) {
    return loadFromFile(d3dDevice, d3dContext, szFileName,
                        chosenOptions(maxsize, usage, bindFlags, cpuAccessFlags, miscFlags, forceSRGB), texture,
                        textureView, alphaMode);
}

}  // namespace DirectX
