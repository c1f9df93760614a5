// CreateDDSTextureFromMemory/FromFile(Ex) on every kind of DDS texture: the resource of the file's
// kind, a view of the matching dimension, and every subresource holding the file's bytes (read
// back through a STAGING copy); cube faces land in the slices Direct3D numbers them by.
#include <DDSTextureLoader.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../textures/dds_file_builder.h"
#include "loader_fixture.h"

namespace texture_test {
namespace {

using dds_test::DdsFile;

constexpr std::uint32_t kRgba8 = 28;
constexpr std::uint32_t kBc7 = 98;

struct Kind {
    const char* name;
    DdsFile file;
    D3D11_SRV_DIMENSION view;
    std::uint32_t width, height, depth, slices, levels;
    std::uint32_t blockBytes;  // 0 for RGBA8 texels
};

std::vector<Kind> kinds() {
    const auto rgba = [](std::uint32_t w, std::uint32_t h, std::uint32_t levels) {
        return DdsFile(w, h, levels).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000);
    };
    return {
        {"cube map", rgba(4, 4, 3).legacyCube(), D3D11_SRV_DIMENSION_TEXTURECUBE, 4, 4, 1, 6, 3, 0},
        {"cube array", DdsFile(4, 4, 1).dx10(kRgba8).dx10Kind(3, 2, 0x4), D3D11_SRV_DIMENSION_TEXTURECUBEARRAY, 4, 4, 1,
         12, 1, 0},
        {"2D array", DdsFile(8, 4, 2).dx10(kRgba8).dx10Kind(3, 3), D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 8, 4, 1, 3, 2, 0},
        {"volume", rgba(4, 4, 3).legacyVolume(4), D3D11_SRV_DIMENSION_TEXTURE3D, 4, 4, 4, 1, 3, 0},
        {"1D array", DdsFile(16, 1, 2).dx10(kRgba8).dx10Kind(2, 2), D3D11_SRV_DIMENSION_TEXTURE1DARRAY, 16, 1, 1, 2, 2,
         0},
        {"1D", DdsFile(16, 1, 1).dx10(kRgba8).dx10Kind(2, 1), D3D11_SRV_DIMENSION_TEXTURE1D, 16, 1, 1, 1, 1, 0},
        {"BC7 cube map", DdsFile(8, 8, 2).dx10(kBc7).dx10Kind(3, 1, 0x4), D3D11_SRV_DIMENSION_TEXTURECUBE, 8, 8, 1, 6,
         2, 16},
        {"BC7 volume", DdsFile(8, 8, 1).dx10(kBc7).dx10Kind(4, 1).depth(2), D3D11_SRV_DIMENSION_TEXTURE3D, 8, 8, 2, 1, 1,
         16},
        {"ATI1 2D", DdsFile(8, 8, 1).legacyFourCC("ATI1"), D3D11_SRV_DIMENSION_TEXTURE2D, 8, 8, 1, 1, 1, 8},
    };
}

struct Level {
    std::uint32_t rowBytes, rows, depth;
};

Level levelOf(const Kind& kind, std::uint32_t level) {
    const std::uint32_t width = std::max(1u, kind.width >> level), height = std::max(1u, kind.height >> level);
    const std::uint32_t depth = std::max(1u, kind.depth >> level);
    if (kind.blockBytes) return {std::max(1u, (width + 3) / 4) * kind.blockBytes, std::max(1u, (height + 3) / 4), depth};
    return {width * 4, height, depth};
}

class DdsKindsLoaderTest : public LoaderTest {
protected:
    // A STAGING copy of the texture, whatever its kind.
    ComRef<ID3D11Resource> stagingCopyOf(ID3D11Resource* resource) {
        D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
        resource->GetType(&dimension);
        ID3D11Resource* staging = nullptr;
        if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
            D3D11_TEXTURE1D_DESC desc{};
            static_cast<ID3D11Texture1D*>(resource)->GetDesc(&desc);
            desc = {desc.Width, desc.MipLevels, desc.ArraySize, desc.Format, D3D11_USAGE_STAGING, 0,
                    D3D11_CPU_ACCESS_READ, 0};
            EXPECT_EQ(device->CreateTexture1D(&desc, nullptr, reinterpret_cast<ID3D11Texture1D**>(&staging)), S_OK);
        } else if (dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
            D3D11_TEXTURE3D_DESC desc{};
            static_cast<ID3D11Texture3D*>(resource)->GetDesc(&desc);
            desc = {desc.Width, desc.Height, desc.Depth, desc.MipLevels, desc.Format, D3D11_USAGE_STAGING, 0,
                    D3D11_CPU_ACCESS_READ, 0};
            EXPECT_EQ(device->CreateTexture3D(&desc, nullptr, reinterpret_cast<ID3D11Texture3D**>(&staging)), S_OK);
        } else {
            D3D11_TEXTURE2D_DESC desc = descOf(resource);
            desc.Usage = D3D11_USAGE_STAGING;
            desc.BindFlags = 0;
            desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
            desc.MiscFlags &= D3D11_RESOURCE_MISC_TEXTURECUBE;
            EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, reinterpret_cast<ID3D11Texture2D**>(&staging)), S_OK);
        }
        auto held = ComRef<ID3D11Resource>::adopt(staging);
        if (staging) context->CopyResource(staging, resource);
        return held;
    }

    // Every subresource of the resource equals the file's bytes of it, in the file's order.
    void expectFileBytes(const Kind& kind, ID3D11Resource* resource, const std::uint8_t* data) {
        ComRef<ID3D11Resource> staging = stagingCopyOf(resource);
        ASSERT_TRUE(staging);
        for (std::uint32_t slice = 0; slice < kind.slices; ++slice) {
            for (std::uint32_t level = 0; level < kind.levels; ++level) {
                const Level shape = levelOf(kind, level);
                const UINT subresource = slice * kind.levels + level;
                D3D11_MAPPED_SUBRESOURCE mapped{};
                ASSERT_EQ(context->Map(staging.get(), subresource, D3D11_MAP_READ, 0, &mapped), S_OK);
                bool same = true;
                for (std::uint32_t z = 0; z < shape.depth; ++z) {
                    for (std::uint32_t row = 0; row < shape.rows; ++row) {
                        const auto* mappedRow = static_cast<const std::uint8_t*>(mapped.pData) +
                                                std::size_t(z) * mapped.DepthPitch + std::size_t(row) * mapped.RowPitch;
                        same = same && std::memcmp(mappedRow, data, shape.rowBytes) == 0;
                        data += shape.rowBytes;
                    }
                }
                context->Unmap(staging.get(), subresource);
                EXPECT_TRUE(same) << "slice " << slice << ", level " << level;
            }
        }
    }
};

TEST_F(DdsKindsLoaderTest, EachKindLoadsAsItsResourceWithAViewOfItsDimensionAndTheFilesBytes) {
    for (Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::size_t dataOffset = kind.file.bytes.size();
        std::size_t bytes = 0;
        for (std::uint32_t level = 0; level < kind.levels; ++level) {
            const Level shape = levelOf(kind, level);
            bytes += std::size_t(shape.rowBytes) * shape.rows * shape.depth;
        }
        // Distinct bytes everywhere; for BC7 any 16 bytes are a valid block.
        for (std::size_t i = 0; i < bytes * kind.slices; ++i) kind.file.bytes.push_back(std::uint8_t(i * 7 + i / 251));

        ID3D11Resource* resource = nullptr;
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(DirectX::CreateDDSTextureFromMemory(device.get(), kind.file.bytes.data(), kind.file.bytes.size(),
                                                      &resource, &view),
                  S_OK);
        const auto heldResource = ComRef<ID3D11Resource>::adopt(resource);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
        view->GetDesc(&viewDesc);
        EXPECT_EQ(viewDesc.ViewDimension, kind.view);
        expectFileBytes(kind, resource, kind.file.bytes.data() + dataOffset);
    }
}

TEST_F(DdsKindsLoaderTest, EachCubeFaceIsSampledInTheDirectionDirect3DGivesIt) {
    // Faces +X -X +Y -Y +Z -Z of one solid colour each, in the file's order.
    const Rgba8 faces[6] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                            {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    DdsFile file = DdsFile(2, 2).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000).legacyCube();
    for (const Rgba8& face : faces) {
        for (int texel = 0; texel < 4; ++texel) file.data({face.r, face.g, face.b, face.a});
    }
    const std::wstring path = files.write("cube.dds", file.bytes).wstring();
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), nullptr, &view), S_OK);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);

    const Target target = createTarget(6, 1);
    const D3D11_RASTERIZER_DESC rasterizer{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0.0f, 0.0f,
                                           TRUE,            FALSE,           FALSE, FALSE};
    applyRasterizer(rasterizer);
    const ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT,
                                                             D3D11_TEXTURE_ADDRESS_CLAMP);
    ID3D11SamplerState* samplers[] = {sampler.get()};
    context->PSSetSamplers(0, 1, samplers);
    context->PSSetShaderResources(0, 1, &view);
    drawTriangles(pixelShader("TextureCube cube : register(t0); SamplerState s : register(s0);\n"
                              "static const float3 directions[6] = {float3(1, 0, 0), float3(-1, 0, 0), float3(0, 1, 0),\n"
                              "    float3(0, -1, 0), float3(0, 0, 1), float3(0, 0, -1)};\n"
                              "float4 main(float4 position : SV_Position) : SV_Target {\n"
                              "    return cube.Sample(s, directions[int(position.x)]); }")
                      .get(),
                  d3d11_test::fullScreenQuad());
    const std::vector<Rgba8> seen = readRgba8(target.texture.get());
    for (int face = 0; face < 6; ++face) EXPECT_EQ(seen[face], faces[face]) << "face " << face;
}

TEST_F(DdsKindsLoaderTest, ExFormsChooseUsageAndBindingAndForceSrgb) {
    DdsFile file = DdsFile(4, 4).dx10(kRgba8);
    file.numberedData(64);
    ID3D11Resource* resource = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromMemoryEx(device.get(), file.bytes.data(), file.bytes.size(), 0,
                                                    D3D11_USAGE_DEFAULT,
                                                    D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0, 0, true,
                                                    &resource, &view),
              S_OK);
    const auto heldResource = ComRef<ID3D11Resource>::adopt(resource);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
    const D3D11_TEXTURE2D_DESC desc = descOf(resource);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB);
    EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));

    // A STAGING texture has no view; the loader hands back the texture alone.
    ID3D11Resource* staging = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromMemoryEx(device.get(), file.bytes.data(), file.bytes.size(), 0,
                                                    D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, false, &staging,
                                                    nullptr),
              S_OK);
    const auto heldStaging = ComRef<ID3D11Resource>::adopt(staging);
    EXPECT_EQ(descOf(staging).Usage, D3D11_USAGE_STAGING);
}

}  // namespace
}  // namespace texture_test
