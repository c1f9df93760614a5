// Unordered-access views of parts of textures and of typed buffers: a compute shader addresses
// the view's own slices and level from zero, and writes nothing outside them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "compute_fixture.h"

namespace d3d11_test {
namespace {

using Words = std::vector<std::uint32_t>;

class TextureViewsTest : public ComputeTest {
protected:
    // The R32_UINT texels of one 2D subresource (width x height), through a STAGING copy.
    Words readSubresource(ID3D11Resource* texture, UINT subresource, UINT width, UINT height) {
        D3D11_TEXTURE2D_DESC desc = textureDesc(width, height, DXGI_FORMAT_R32_UINT, 0);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ComRef<ID3D11Texture2D> staging = createTexture(desc);
        context->CopySubresourceRegion(staging.get(), 0, 0, 0, 0, texture, subresource, nullptr);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        Words texels(width * height);
        EXPECT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        for (UINT row = 0; row < height && mapped.pData; ++row) {
            std::memcpy(texels.data() + row * width, static_cast<const std::uint8_t*>(mapped.pData) + row * mapped.RowPitch,
                        width * 4);
        }
        context->Unmap(staging.get(), 0);
        return texels;
    }
};

TEST_F(TextureViewsTest, ArrayViewsAddressTheirOwnSlicesAndLevel) {
    // A 4x4 texture of three slices and two levels; views of slices 1 and 2 of each level.
    const char* source = R"(
        RWTexture2DArray<uint> image : register(u0);
        [numthreads(4, 4, 2)]
        void main(uint3 id : SV_DispatchThreadID) {
            uint width, height, slices;
            image.GetDimensions(width, height, slices);
            if (id.x < width && id.y < height) image[id] = 1000 * width + 100 * id.z + 10 * id.y + id.x;
        })";
    D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, DXGI_FORMAT_R32_UINT, D3D11_BIND_UNORDERED_ACCESS);
    desc.ArraySize = 3;
    desc.MipLevels = 2;
    ComRef<ID3D11Texture2D> texture = createTexture(desc);
    ComRef<ID3D11ComputeShader> shader = computeShader(source);
    for (UINT level = 0; level < 2; ++level) {
        D3D11_UNORDERED_ACCESS_VIEW_DESC viewDesc{};
        viewDesc.Format = DXGI_FORMAT_R32_UINT;
        viewDesc.ViewDimension = D3D11_UAV_DIMENSION_TEXTURE2DARRAY;
        viewDesc.Texture2DArray = {level, 1, 2};
        ComRef<ID3D11UnorderedAccessView> view = createUav(texture.get(), &viewDesc);
        const UINT zero[4] = {};
        if (level == 0) {
            D3D11_UNORDERED_ACCESS_VIEW_DESC whole = viewDesc;
            whole.Texture2DArray = {0, 0, 3};
            context->ClearUnorderedAccessViewUint(createUav(texture.get(), &whole).get(), zero);
        }
        dispatch(shader.get(), {view.get()}, 1);
    }
    for (UINT level = 0; level < 2; ++level) {
        const UINT size = 4 >> level;
        for (UINT slice = 0; slice < 3; ++slice) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", slice " << slice);
            Words expected(size * size, 0);
            for (UINT y = 0; y < size && slice > 0; ++y) {
                for (UINT x = 0; x < size; ++x) expected[y * size + x] = 1000 * size + 100 * (slice - 1) + 10 * y + x;
            }
            if (level == 0 || slice > 0) {
                EXPECT_EQ(readSubresource(texture.get(), D3D11CalcSubresource(level, slice, 2), size, size), expected);
            }
        }
    }
}

TEST_F(TextureViewsTest, VolumeAndTypedBufferViews) {
    const char* source = R"(
        RWTexture3D<float> volume : register(u0);
        RWBuffer<uint> typed : register(u1);
        [numthreads(2, 2, 2)]
        void main(uint3 id : SV_DispatchThreadID) {
            volume[id] = id.x + 2 * id.y + 4 * id.z;
            typed[id.x + 2 * id.y + 4 * id.z] = 7 * (id.x + 2 * id.y + 4 * id.z);
        })";
    const D3D11_TEXTURE3D_DESC volumeDesc{2, 2, 2, 1, DXGI_FORMAT_R32_FLOAT, D3D11_USAGE_DEFAULT,
                                          D3D11_BIND_UNORDERED_ACCESS, 0, 0};
    ID3D11Texture3D* rawVolume = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&volumeDesc, nullptr, &rawVolume), S_OK);
    ComRef<ID3D11Texture3D> volume = ComRef<ID3D11Texture3D>::adopt(rawVolume);
    ComRef<ID3D11UnorderedAccessView> volumeView = createUav(volume.get(), nullptr);
    // The typed view starts at element 4 of 12.
    const Words ones(12, 1);
    ComRef<ID3D11Buffer> buffer = createBufferOf(48, D3D11_BIND_UNORDERED_ACCESS, 0, 0, ones.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC typedDesc = bufferUavDesc(DXGI_FORMAT_R32_UINT, 4, 8);
    ComRef<ID3D11UnorderedAccessView> typedView = createUav(buffer.get(), &typedDesc);
    dispatch(computeShader(source).get(), {volumeView.get(), typedView.get()}, 1);

    EXPECT_EQ(readWords(buffer.get()), (Words{1, 1, 1, 1, 0, 7, 14, 21, 28, 35, 42, 49}));
    const D3D11_TEXTURE3D_DESC stagingDesc{2, 2, 2, 1, DXGI_FORMAT_R32_FLOAT, D3D11_USAGE_STAGING, 0,
                                           D3D11_CPU_ACCESS_READ, 0};
    ID3D11Texture3D* rawStaging = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&stagingDesc, nullptr, &rawStaging), S_OK);
    ComRef<ID3D11Texture3D> staging = ComRef<ID3D11Texture3D>::adopt(rawStaging);
    context->CopyResource(staging.get(), volume.get());
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    std::vector<float> texels;
    for (UINT z = 0; z < 2; ++z) {
        for (UINT y = 0; y < 2; ++y) {
            const auto* row = reinterpret_cast<const float*>(static_cast<const std::uint8_t*>(mapped.pData) +
                                                             z * mapped.DepthPitch + y * mapped.RowPitch);
            texels.insert(texels.end(), row, row + 2);
        }
    }
    context->Unmap(staging.get(), 0);
    EXPECT_EQ(texels, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace d3d11_test
