/*
 * Builds the read-back and shader helpers that the texture tests share. A read creates a STAGING
 * texture from the resource's own description, copies the whole resource into it, maps one
 * subresource and strips the pitches, so callers compare tight arrays and ignore driver padding.
 * The RGBA8 read is a reinterpretation of those bytes. Failures are recorded with EXPECT macros,
 * which don't stop the test, so each step has to cope with the one before it having failed.
 */
#include "resource_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace d3d11_test {

// The casts wrap modulo 256: index 6 gives red 280, stored as 24. Colours still differ for any two
// indices below 256, because 17 is odd and blue therefore doesn't repeat in that range.
Rgba8 colourOf(UINT index) {
    return {std::uint8_t(40 * (index + 1)), std::uint8_t(255 - 30 * index), std::uint8_t(index * 17 % 256), 255};
}

std::vector<std::uint8_t> ResourceTest::readSubresource(ID3D11Resource* resource, UINT subresource,
                                                        UINT bytesPerTexel) {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    ComRef<ID3D11Resource> staging;
    UINT width = 0, height = 1, depth = 1, levels = 1;
    // The description is copied from the source because CopyResource needs the same type, size,
    // level count and slice count on both sides.
    if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
        D3D11_TEXTURE1D_DESC desc{};
        static_cast<ID3D11Texture1D*>(resource)->GetDesc(&desc);
        width = desc.Width;
        levels = desc.MipLevels;
        desc.Usage = D3D11_USAGE_STAGING;
        // A STAGING texture may have no bind flags, and misc flags such as GENERATE_MIPS depend on
        // them, so both are cleared.
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        desc.MiscFlags = 0;
        ID3D11Texture1D* created = nullptr;
        EXPECT_EQ(device->CreateTexture1D(&desc, nullptr, &created), S_OK);
        staging = ComRef<ID3D11Resource>::adopt(created);
    } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        D3D11_TEXTURE3D_DESC desc{};
        static_cast<ID3D11Texture3D*>(resource)->GetDesc(&desc);
        width = desc.Width;
        height = desc.Height;
        depth = desc.Depth;
        levels = desc.MipLevels;
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        desc.MiscFlags = 0;
        ID3D11Texture3D* created = nullptr;
        EXPECT_EQ(device->CreateTexture3D(&desc, nullptr, &created), S_OK);
        staging = ComRef<ID3D11Resource>::adopt(created);
    } else {
        D3D11_TEXTURE2D_DESC desc{};
        static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
        width = desc.Width;
        height = desc.Height;
        levels = desc.MipLevels;
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        desc.MiscFlags = 0;
        ID3D11Texture2D* created = nullptr;
        EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &created), S_OK);
        staging = ComRef<ID3D11Resource>::adopt(created);
    }
    if (!staging) return {};
    context->CopyResource(staging.get(), resource);

    // Subresources are numbered slice by slice, with all levels of a slice together: with 2
    // levels, subresource 5 is level 1 of slice 2.
    const UINT level = subresource % levels;
    // Each dimension halves per level but stops at 1; a 1D texture's height of 1 would otherwise
    // shift to 0.
    width = std::max(1u, width >> level);
    height = std::max(1u, height >> level);
    depth = std::max(1u, depth >> level);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging.get(), subresource, D3D11_MAP_READ, 0, &mapped), S_OK);
    std::vector<std::uint8_t> bytes(size_t(width) * height * depth * bytesPerTexel);
    // A failed Map leaves pData null from the initialiser, and the caller gets zeros of the
    // expected size.
    if (!mapped.pData) return bytes;
    EXPECT_GE(mapped.RowPitch, width * bytesPerTexel);
    EXPECT_GE(mapped.DepthPitch, mapped.RowPitch * height);
    for (UINT z = 0; z < depth; ++z) {
        for (UINT row = 0; row < height; ++row) {
            // Rows are copied singly because the mapped pitches may exceed the tight ones.
            std::memcpy(bytes.data() + (size_t(z) * height + row) * width * bytesPerTexel,
                        static_cast<const std::uint8_t*>(mapped.pData) + size_t(z) * mapped.DepthPitch +
                            size_t(row) * mapped.RowPitch,
                        size_t(width) * bytesPerTexel);
        }
    }
    context->Unmap(staging.get(), subresource);
    return bytes;
}

std::vector<Rgba8> ResourceTest::readRgba8(ID3D11Resource* resource, UINT subresource) {
    const std::vector<std::uint8_t> bytes = readSubresource(resource, subresource, 4);
    std::vector<Rgba8> pixels(bytes.size() / 4);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return pixels;
}

// The expression may use position and uv, the inputs of the generated main.
ComRef<ID3D11PixelShader> ResourceTest::pixelShaderReturning(const char* declarations, const char* expression) {
    const std::string source = std::string(declarations) +
                               "\nfloat4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target {\n"
                               "    return " + expression + ";\n}\n";
    return pixelShader(source.c_str());
}

}  // namespace d3d11_test
