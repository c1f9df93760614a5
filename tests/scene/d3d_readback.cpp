/*
 * Copies GPU buffers and textures into byte vectors that tests can inspect. Each readback derives
 * a staging description from the source's own, copies on the given context, maps the copy and
 * releases it again. The slot and view helpers find the resource and pass it to the two basic
 * readers. Failures are recorded as test expectations without stopping the test, so a caller may
 * receive empty bytes.
 */
#include "d3d_readback.h"

#include <gtest/gtest.h>

#include <cstring>

namespace d3d_readback {
namespace {

ID3D11Device* deviceOf(ID3D11DeviceContext* context) {
    ID3D11Device* device = nullptr;
    context->GetDevice(&device);
    device->Release();  // the context keeps the device alive
    return device;
}

// Zero marks a format that cannot be read back; texturePixels then returns the size and format
// without bytes.
UINT bytesPerPixelOf(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM: return 4;
    case DXGI_FORMAT_R32G32B32A32_FLOAT: return 16;
    default: return 0;
    }
}

}  // namespace

std::vector<std::uint8_t> bufferBytes(ID3D11DeviceContext* context, ID3D11Buffer* buffer) {
    D3D11_BUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    // A staging resource may have no bind flags, and the CPU can read it only with read access
    // requested. ByteWidth stays as it was, because CopyResource needs both buffers to be the same
    // size.
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    desc.StructureByteStride = 0;
    ID3D11Buffer* staging = nullptr;
    EXPECT_EQ(deviceOf(context)->CreateBuffer(&desc, nullptr, &staging), S_OK);
    if (!staging) return {};
    context->CopyResource(staging, buffer);
    std::vector<std::uint8_t> bytes;
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // Without the do-not-wait flag, Map blocks until the GPU has finished the copy, so no separate
    // flush or query is needed.
    EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    if (mapped.pData) {
        const auto* first = static_cast<const std::uint8_t*>(mapped.pData);
        bytes.assign(first, first + desc.ByteWidth);
        context->Unmap(staging, 0);
    }
    staging->Release();
    return bytes;
}

std::vector<std::uint8_t> pixelConstantBufferBytes(ID3D11DeviceContext* context, UINT slot) {
    ID3D11Buffer* buffer = nullptr;
    // The getter adds a reference to the buffer it returns, which is released once the bytes are
    // copied.
    context->PSGetConstantBuffers(slot, 1, &buffer);
    if (!buffer) return {};
    std::vector<std::uint8_t> bytes = bufferBytes(context, buffer);
    buffer->Release();
    return bytes;
}

ID3D11ShaderResourceView* pixelShaderResource(ID3D11DeviceContext* context, UINT slot) {
    ID3D11ShaderResourceView* view = nullptr;
    context->PSGetShaderResources(slot, 1, &view);
    // Gives back the reference the getter added, so the pointer stays valid only while something
    // else, such as the binding, holds the view.
    if (view) view->Release();
    return view;
}

TexturePixels texturePixels(ID3D11DeviceContext* context, ID3D11Texture2D* texture) {
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    TexturePixels pixels;
    pixels.width = desc.Width;
    pixels.height = desc.Height;
    pixels.format = desc.Format;
    pixels.bytesPerPixel = bytesPerPixelOf(desc.Format);
    EXPECT_NE(pixels.bytesPerPixel, 0u) << "unexpected format " << desc.Format;
    if (pixels.bytesPerPixel == 0) return pixels;

    // The staging texture has room for one mip level of one slice, so subresource 0 is copied by
    // itself; CopyResource would need identical dimensions and mip counts.
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    ID3D11Texture2D* staging = nullptr;
    EXPECT_EQ(deviceOf(context)->CreateTexture2D(&desc, nullptr, &staging), S_OK);
    if (!staging) return pixels;
    context->CopySubresourceRegion(staging, 0, 0, 0, 0, texture, 0, nullptr);

    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    if (mapped.pData) {
        const UINT rowBytes = pixels.width * pixels.bytesPerPixel;
        pixels.bytes.resize(std::size_t(rowBytes) * pixels.height);
        for (UINT row = 0; row < pixels.height; ++row) {
            // The driver may pad mapped rows, so rows are copied one at a time. At 100 pixels of 4
            // bytes, a packed row takes 400 bytes even if RowPitch is 512.
            std::memcpy(pixels.bytes.data() + std::size_t(row) * rowBytes,
                        static_cast<const std::uint8_t*>(mapped.pData) + std::size_t(row) * mapped.RowPitch, rowBytes);
        }
        context->Unmap(staging, 0);
    }
    staging->Release();
    return pixels;
}

TexturePixels viewPixels(ID3D11DeviceContext* context, ID3D11ShaderResourceView* view) {
    ID3D11Resource* resource = nullptr;
    view->GetResource(&resource);
    ID3D11Texture2D* texture = nullptr;
    resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture));
    // The texture pointer carries its own reference from QueryInterface, so the resource can go
    // first.
    resource->Release();
    EXPECT_NE(texture, nullptr) << "the view is not of a 2D texture";
    if (!texture) return {};
    TexturePixels pixels = texturePixels(context, texture);
    texture->Release();
    return pixels;
}

}  // namespace d3d_readback
