// 1D, 2D-array and 3D textures: every slice and mip level written at creation, by
// UpdateSubresource with row and depth pitches, by Map of a DYNAMIC texture and by
// CopySubresourceRegion, then read back through STAGING copies.
#include <gtest/gtest.h>

#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

class TextureKindsTest : public ResourceTest {};

// Solid images of colourOf(subresource) for every subresource of a texture of the given shape.
struct SolidImages {
    // Owns the pixels that the entries of data point to, so the object must outlive the creation
    // call that reads them. A copy's data would still point into the original.
    std::vector<std::vector<Rgba8>> texels;
    std::vector<D3D11_SUBRESOURCE_DATA> data;
    SolidImages(UINT width, UINT height, UINT depth, UINT levels, UINT slices) {
        // Slices are the outer loop and levels the inner one, so an index into either vector is
        // also the D3D11 subresource number, slice * levels + level.
        for (UINT slice = 0; slice < slices; ++slice) {
            for (UINT level = 0; level < levels; ++level) {
                const UINT w = std::max(1u, width >> level), h = std::max(1u, height >> level),
                           d = std::max(1u, depth >> level);
                texels.emplace_back(size_t(w) * h * d, colourOf(slice * levels + level));
            }
        }
        // Pointers are taken in a second pass, once texels has reached its final size.
        for (UINT i = 0; i < texels.size(); ++i) {
            const UINT level = i % levels;
            const UINT w = std::max(1u, width >> level), h = std::max(1u, height >> level);
            // Depth changes neither pitch. For an 8x4 image, level 1 is 4x2, with a row pitch of
            // 16 bytes and a slice pitch of 32.
            data.push_back({texels[i].data(), w * 4, w * h * 4});
        }
    }
};

TEST_F(TextureKindsTest, EverySliceAndLevelOfATexture2DArrayKeepsItsInitialData) {
    // Three levels of 8x4, 4x2 and 2x1 in each of four slices make the 12 subresources read below.
    // Each has its own colour, so a swapped slice or level shows up as a mismatch.
    const SolidImages images(8, 4, 1, 3, 4);
    D3D11_TEXTURE2D_DESC desc = textureDesc(8, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    desc.MipLevels = 3;
    desc.ArraySize = 4;
    ComRef<ID3D11Texture2D> texture = createTexture(desc, images.data.data());
    for (UINT subresource = 0; subresource < 12; ++subresource) {
        EXPECT_EQ(readRgba8(texture.get(), subresource), images.texels[subresource]) << "subresource " << subresource;
    }
}

TEST_F(TextureKindsTest, EverySliceAndLevelOfATexture1DArrayKeepsItsInitialData) {
    const SolidImages images(16, 1, 1, 5, 3);
    D3D11_TEXTURE1D_DESC desc{16, 0, 3, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture1D* created = nullptr;
    ASSERT_EQ(device->CreateTexture1D(&desc, images.data.data(), &created), S_OK);
    ComRef<ID3D11Texture1D> texture = ComRef<ID3D11Texture1D>::adopt(created);
    // GetDesc overwrites the requested description, replacing the level count of 0 with the one
    // the device chose.
    texture->GetDesc(&desc);
    EXPECT_EQ(desc.MipLevels, 5u);  // 0 asks for the full chain: 16, 8, 4, 2, 1
    // Three slices of five levels give 15 subresources.
    for (UINT subresource = 0; subresource < 15; ++subresource) {
        EXPECT_EQ(readRgba8(texture.get(), subresource), images.texels[subresource]) << "subresource " << subresource;
    }
}

TEST_F(TextureKindsTest, EveryLevelOfATexture3DKeepsItsInitialDataAcrossDepthSlices) {
    // The levels are 4x4x8, 2x2x4, 1x1x2 and 1x1x1: depth halves along with the other sizes, and
    // width and height stay at 1 while depth is still shrinking. A volume has no array slices, so
    // the subresource number is the level itself.
    const SolidImages images(4, 4, 8, 4, 1);
    const D3D11_TEXTURE3D_DESC desc{4, 4, 8, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture3D* created = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, images.data.data(), &created), S_OK);
    ComRef<ID3D11Texture3D> texture = ComRef<ID3D11Texture3D>::adopt(created);
    for (UINT level = 0; level < 4; ++level) {
        EXPECT_EQ(readRgba8(texture.get(), level), images.texels[level]) << "level " << level;
    }
}

TEST_F(TextureKindsTest, UpdateSubresourceHonoursRowAndDepthPitchesInsideABoxOfAVolume) {
    const D3D11_TEXTURE3D_DESC desc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture3D* created = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, nullptr, &created), S_OK);
    ComRef<ID3D11Texture3D> texture = ComRef<ID3D11Texture3D>::adopt(created);

    // A 2x2x2 box at (1, 2, 1): rows padded to 16 bytes and slices to 64, each texel naming its place.
    std::vector<Rgba8> source(16 * 2);
    for (UINT z = 0; z < 2; ++z) {
        for (UINT y = 0; y < 2; ++y) {
            // The steps of 16 and 4 texels are the 64-byte slice pitch and 16-byte row pitch
            // passed to UpdateSubresource. Only x 0 and 1 of each row are filled; reading the
            // source as tightly packed would pick up the gaps. The alpha of 9 tells the box's
            // first texel, whose other channels are 0, from an untouched one.
            for (UINT x = 0; x < 2; ++x) source[z * 16 + y * 4 + x] = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(z), 9};
        }
    }
    // The order is left, top, front, right, bottom, back, and the last three are exclusive: x 1 to
    // 2, y 2 to 3, z 1 to 2.
    const D3D11_BOX box{1, 2, 1, 3, 4, 3};
    context->UpdateSubresource(texture.get(), 0, &box, source.data(), 16, 64);

    const std::vector<Rgba8> texels = readRgba8(texture.get(), 0);
    for (UINT z = 0; z < 4; ++z) {
        for (UINT y = 0; y < 4; ++y) {
            for (UINT x = 0; x < 4; ++x) {
                // No upper test on y is needed, because the box reaches the bottom edge at 4.
                const bool inside = x >= 1 && x < 3 && y >= 2 && z >= 1 && z < 3;
                // Subtracting the box's corner gives back the source coordinates: texel (2, 3, 1)
                // must hold {1, 1, 0, 9}. Texels outside the box must read as zero, although the
                // volume was created without data.
                const Rgba8 expected = inside ? Rgba8{std::uint8_t(x - 1), std::uint8_t(y - 2), std::uint8_t(z - 1), 9}
                                              : Rgba8{0, 0, 0, 0};
                EXPECT_EQ(texels[(z * 4 + y) * 4 + x], expected) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST_F(TextureKindsTest, MapOfAStagingVolumeReportsRowAndDepthPitches) {
    const D3D11_TEXTURE3D_DESC desc{3, 2, 5, 1, DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_USAGE_STAGING, 0,
                                    D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE, 0};
    ID3D11Texture3D* created = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, nullptr, &created), S_OK);
    ComRef<ID3D11Texture3D> texture = ComRef<ID3D11Texture3D>::adopt(created);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(texture.get(), 0, D3D11_MAP_READ_WRITE, 0, &mapped), S_OK);
    // A texel takes 16 bytes, so a row of 3 is 48 bytes and a slice of 2 rows is 96. These checks
    // demand tight pitches, whereas readSubresource also accepts larger ones.
    EXPECT_EQ(mapped.RowPitch, 3u * 16);
    EXPECT_EQ(mapped.DepthPitch, 3u * 16 * 2);
    context->Unmap(texture.get(), 0);
    // The volume has one level, so subresource 0 is the only valid one; its five depth slices
    // aren't subresources.
    EXPECT_EQ(context->Map(texture.get(), 1, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
}

TEST_F(TextureKindsTest, CopySubresourceRegionMovesBoxesBetweenSlicesLevelsAndKinds) {
    // Two levels, 8x8 and 4x4, in three slices. Level 1 has the size of the plain texture, so the
    // second copy can take all of it.
    const SolidImages images(8, 8, 1, 2, 3);
    D3D11_TEXTURE2D_DESC desc = textureDesc(8, 8, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    desc.MipLevels = 2;
    desc.ArraySize = 3;
    ComRef<ID3D11Texture2D> array = createTexture(desc, images.data.data());
    ComRef<ID3D11Texture2D> plain = createTexture(textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE));

    // Level 1 of slice 2 (subresource 5), a 2x2 box from its corner, to (1, 1) of the plain texture...
    const D3D11_BOX box{0, 0, 0, 2, 2, 1};
    // D3D11CalcSubresource takes level, slice and level count: 1 + 2 * 2 = 5. The copy gives only
    // the destination's corner, as the extent comes from the box.
    context->CopySubresourceRegion(plain.get(), 0, 1, 1, 0, array.get(), D3D11CalcSubresource(1, 2, 2), &box);
    // ... and the whole plain texture into level 1 of slice 0 (subresource 1).
    context->CopySubresourceRegion(array.get(), D3D11CalcSubresource(1, 0, 2), 0, 0, 0, plain.get(), 0, nullptr);

    // One expectation serves both textures, since the second copy carries the untouched zero
    // border along with the 2x2 box.
    std::vector<Rgba8> expected(16, Rgba8{0, 0, 0, 0});
    for (UINT y = 1; y < 3; ++y) {
        for (UINT x = 1; x < 3; ++x) expected[y * 4 + x] = colourOf(5);
    }
    EXPECT_EQ(readRgba8(plain.get(), 0), expected);
    EXPECT_EQ(readRgba8(array.get(), 1), expected);
    // The other subresources are untouched.
    EXPECT_EQ(readRgba8(array.get(), 0), images.texels[0]);
    // Subresource 3 is level 1 of slice 1, the same level as the one overwritten but in the next
    // slice.
    EXPECT_EQ(readRgba8(array.get(), 3), images.texels[3]);

    // Between textures of different dimensions the copy is dropped.
    const D3D11_TEXTURE3D_DESC volumeDesc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                          D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture3D* volume = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&volumeDesc, nullptr, &volume), S_OK);
    ComRef<ID3D11Texture3D> volumeRef = ComRef<ID3D11Texture3D>::adopt(volume);
    // The call returns nothing, so the unchanged zeros of the volume are the evidence that it was
    // dropped. The raw pointer stays valid while volumeRef holds the reference.
    context->CopySubresourceRegion(volume, 0, 0, 0, 2, plain.get(), 0, nullptr);
    EXPECT_EQ(readRgba8(volume, 0), std::vector<Rgba8>(64, Rgba8{0, 0, 0, 0}));
}

TEST_F(TextureKindsTest, CopySubresourceRegionMovesDepthSlicesOfAVolume) {
    // Depth slice z of the source is colourOf(z) throughout.
    std::vector<Rgba8> texels;
    // Sixteen texels make one 4x4 depth slice, which gives the 16-byte row pitch and 64-byte slice
    // pitch below.
    for (UINT z = 0; z < 4; ++z) texels.insert(texels.end(), 16, colourOf(z));
    const D3D11_SUBRESOURCE_DATA data{texels.data(), 16, 64};
    const D3D11_TEXTURE3D_DESC desc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture3D* source = nullptr;
    ID3D11Texture3D* destination = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, &data, &source), S_OK);
    ASSERT_EQ(device->CreateTexture3D(&desc, nullptr, &destination), S_OK);
    ComRef<ID3D11Texture3D> sourceRef = ComRef<ID3D11Texture3D>::adopt(source);
    ComRef<ID3D11Texture3D> destinationRef = ComRef<ID3D11Texture3D>::adopt(destination);

    // Slices 1 and 2, all of their texels, land on slices 2 and 3.
    const D3D11_BOX box{0, 0, 1, 4, 4, 3};
    // The box spans z 1 to 2, its back of 3 being exclusive, and the destination z of 2 moves it
    // to the last two slices of the volume.
    context->CopySubresourceRegion(destination, 0, 0, 0, 2, source, 0, &box);
    // The first 32 texels are depth slices 0 and 1, which the copy must leave at zero.
    std::vector<Rgba8> expected(32, Rgba8{0, 0, 0, 0});
    expected.insert(expected.end(), 16, colourOf(1));
    expected.insert(expected.end(), 16, colourOf(2));
    EXPECT_EQ(readRgba8(destination, 0), expected);
}

TEST_F(TextureKindsTest, MapOfADynamicTextureUploadsTheWholeImageAtUnmap) {
    D3D11_TEXTURE2D_DESC desc = textureDesc(4, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    desc.Usage = D3D11_USAGE_DYNAMIC;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    ComRef<ID3D11Texture2D> texture = createTexture(desc);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // WRITE_DISCARD leaves the old contents undefined, so the loop has to write all eight texels.
    ASSERT_EQ(context->Map(texture.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    // An ASSERT, because the writes below would run past a shorter row.
    ASSERT_GE(mapped.RowPitch, 16u);
    for (UINT row = 0; row < 2; ++row) {
        // Rows are stepped by the reported pitch, which may be larger than the 16 bytes of four
        // texels.
        auto* texels = reinterpret_cast<Rgba8*>(static_cast<std::uint8_t*>(mapped.pData) + row * mapped.RowPitch);
        for (UINT x = 0; x < 4; ++x) texels[x] = colourOf(row * 4 + x);
    }
    // Unmap has to come before the read-back, as a mapped texture can't be the source of a copy.
    context->Unmap(texture.get(), 0);
    const std::vector<Rgba8> texels = readRgba8(texture.get(), 0);
    for (UINT i = 0; i < 8; ++i) EXPECT_EQ(texels[i], colourOf(i));
}

}  // namespace
}  // namespace d3d11_test
