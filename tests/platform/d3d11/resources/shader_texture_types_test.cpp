// Texture objects through the compiler and the container into GL: Texture1D, Texture1DArray and
// Gather (TextureCube, Texture2DArray, Texture3D and SampleCmp are covered beside their views).
#include <gtest/gtest.h>

#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Draws with a texture in slot t0 and a point sampler in slot s0, then compares the target's
// pixels with the texels. Each target is sized so that a pixel stands for one known texel or one
// gather, which allows exact comparison.
class ShaderTextureTypesTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Culling is off, so the quad is drawn whatever its winding.
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
        // Point filtering returns stored texels unblended; a linear filter could mix neighbours
        // and break the exact comparisons.
        sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
        ID3D11SamplerState* samplers[] = {sampler.get()};
        context->PSSetSamplers(0, 1, samplers);
    }

    ComRef<ID3D11Texture1D> createTexture1D(UINT width, UINT slices, const std::vector<Rgba8>& texels) {
        std::vector<D3D11_SUBRESOURCE_DATA> data;
        // With a single mip level, there is one entry per slice, pointing into the caller's
        // texels, which must hold slices * width elements.
        for (UINT slice = 0; slice < slices; ++slice) data.push_back({texels.data() + slice * width, width * 4, 0});
        const D3D11_TEXTURE1D_DESC desc{width, 1, slices, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                        D3D11_BIND_SHADER_RESOURCE, 0, 0};
        ID3D11Texture1D* texture = nullptr;
        EXPECT_EQ(device->CreateTexture1D(&desc, data.data(), &texture), S_OK);
        return ComRef<ID3D11Texture1D>::adopt(texture);
    }

    std::vector<Rgba8> drawWith(ID3D11Resource* texture, UINT width, UINT height, const char* declarations,
                                const char* expression) {
        ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture);
        Target target = createTarget(width, height);
        ID3D11ShaderResourceView* views[] = {view.get()};
        context->PSSetShaderResources(0, 1, views);
        drawQuad(pixelShaderReturning(declarations, expression).get());
        // This one-argument overload comes from the base fixture; ResourceTest's own readRgba8
        // would hide it without the using declaration.
        return readRgba8(target.texture.get());
    }

    ComRef<ID3D11SamplerState> sampler;
};

TEST_F(ShaderTextureTypesTest, Texture1DSamplesAlongItsRow) {
    const std::vector<Rgba8> texels = {colourOf(0), colourOf(1), colourOf(2), colourOf(3)};
    ComRef<ID3D11Texture1D> texture = createTexture1D(4, 1, texels);
    // The four pixel centres have uv.x 0.125, 0.375, 0.625 and 0.875, which fall in texels 0 to 3.
    // The row coordinate isn't used, so both target rows are equal.
    EXPECT_EQ(drawWith(texture.get(), 4, 2, "Texture1D row : register(t0); SamplerState s : register(s0);",
                       "row.Sample(s, uv.x)"),
              (std::vector<Rgba8>{texels[0], texels[1], texels[2], texels[3], texels[0], texels[1], texels[2], texels[3]}));
}

TEST_F(ShaderTextureTypesTest, Texture1DArraySamplesTheSliceItsSecondCoordinateNames) {
    const std::vector<Rgba8> texels = {colourOf(0), colourOf(1), colourOf(2), colourOf(3), colourOf(4), colourOf(5)};
    // Pixel centres give position.y as 0.5, 1.5 and 2.5. The floor in the shader turns them into
    // slices 0, 1 and 2, since an array coordinate is rounded to the nearest integer and a half
    // would be ambiguous.
    ComRef<ID3D11Texture1D> texture = createTexture1D(2, 3, texels);
    // Pixel (x, y) samples texel x of slice y.
    EXPECT_EQ(drawWith(texture.get(), 2, 3, "Texture1DArray rows : register(t0); SamplerState s : register(s0);",
                       "rows.Sample(s, float2(uv.x, floor(position.y)))"),
              texels);
}

TEST_F(ShaderTextureTypesTest, GatherRedReturnsTheFourTexelsInDirect3DOrder) {
    // Red 10, 20 on the top row, 30, 40 below.
    const std::uint8_t reds[4] = {10, 20, 30, 40};
    // The row pitch is 2 bytes: two texels of one byte each.
    const D3D11_SUBRESOURCE_DATA data{reds, 2, 0};
    ComRef<ID3D11Texture2D> texture = createTexture(textureDesc(2, 2, DXGI_FORMAT_R8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    // Gather at the centre: (lower left, lower right, upper right, upper left).
    const std::vector<Rgba8> pixels = drawWith(texture.get(), 1, 1,
                                               "Texture2D<float> reds : register(t0); SamplerState s : register(s0);",
                                               "reds.GatherRed(s, float2(0.5, 0.5))");
    // The four gathered reds land in the r, g, b and a channels of the single pixel. Values of
    // n/255 survive the trip through an 8-bit UNORM target, so equality is exact.
    EXPECT_EQ(pixels[0], (Rgba8{30, 40, 20, 10}));
}

}  // namespace
}  // namespace d3d11_test
