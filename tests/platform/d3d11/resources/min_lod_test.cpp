// SetResourceMinLOD: every view of the texture stops sampling below the clamp, counted in the
// texture's levels; GetResourceMinLOD reads the clamp back.
#include <gtest/gtest.h>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Clamps a four-level texture and checks which level point sampling then returns. SetUp paints
// each level in its own colour, so the colour sampleAt reads back tells which level was used. The
// test makes one view of the whole chain and one starting at level 1, then moves the clamp to 2
// and back to 0 without recreating either, which shows that the clamp belongs to the texture and
// not to a view.
class MinLodTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
        // Four levels, each one solid colourOf(level).
        for (UINT level = 0; level < 4; ++level) levels.emplace_back(size_t(64) >> (2 * level), colourOf(level));
        std::vector<D3D11_SUBRESOURCE_DATA> data;
        // The entries only point into `levels`, so the texels must stay there until createTexture
        // has taken them. Widths 8, 4, 2 and 1 give row pitches of 32, 16, 8 and 4 bytes.
        for (UINT level = 0; level < 4; ++level) data.push_back({levels[level].data(), (8u >> level) * 4, 0});
        D3D11_TEXTURE2D_DESC desc = textureDesc(8, 8, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
        desc.MipLevels = 4;
        texture = createTexture(desc, data.data());
        D3D11_SAMPLER_DESC point{};
        point.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
        point.AddressU = point.AddressV = point.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
        // A zeroed MaxLOD would hold sampling to level 0 whatever LOD the shader asks for.
        point.MaxLOD = D3D11_FLOAT32_MAX;
        ID3D11SamplerState* created = nullptr;
        ASSERT_EQ(device->CreateSamplerState(&point, &created), S_OK);
        sampler = ComRef<ID3D11SamplerState>::adopt(created);
    }
    // The colour SampleLevel(lod) returns through the view.
    Rgba8 sampleAt(ID3D11ShaderResourceView* view, float lod) {
        Target target = createTarget(1, 1);
        ID3D11SamplerState* samplers[] = {sampler.get()};
        context->PSSetSamplers(0, 1, samplers);
        context->PSSetShaderResources(0, 1, &view);
        const std::string expression = "t.SampleLevel(s, float2(0.5, 0.5), " + std::to_string(lod) + ")";
        drawQuad(pixelShaderReturning("Texture2D t : register(t0); SamplerState s : register(s0);", expression.c_str())
                     .get());
        return readRgba8(target.texture.get())[0];
    }

    std::vector<std::vector<Rgba8>> levels;
    ComRef<ID3D11Texture2D> texture;
    ComRef<ID3D11SamplerState> sampler;
};

TEST_F(MinLodTest, TheClampAppliesToEveryViewInTheTexturesLevels) {
    ComRef<ID3D11ShaderResourceView> whole = createShaderResourceView(texture.get());
    D3D11_SHADER_RESOURCE_VIEW_DESC fromLevel1{};
    fromLevel1.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    fromLevel1.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    // Most detailed level 1, and -1 for all the levels from there on: 1 to 3.
    fromLevel1.Texture2D = {1, UINT(-1)};
    ComRef<ID3D11ShaderResourceView> partial = createShaderResourceView(texture.get(), &fromLevel1);

    EXPECT_EQ(context->GetResourceMinLOD(texture.get()), 0.0f);
    EXPECT_EQ(sampleAt(whole.get(), 0), colourOf(0));
    context->SetResourceMinLOD(texture.get(), 2.0f);
    EXPECT_EQ(context->GetResourceMinLOD(texture.get()), 2.0f);
    EXPECT_EQ(sampleAt(whole.get(), 0), colourOf(2));
    EXPECT_EQ(sampleAt(whole.get(), 3), colourOf(3)) << "levels above the clamp stay reachable";
    // The view's level 0 is the texture's level 1, so the clamp is one of its levels in.
    EXPECT_EQ(sampleAt(partial.get(), 0), colourOf(2));
    // With the clamp gone each view returns to its own first level, level 0 for the whole one and
    // level 1 for the partial one.
    context->SetResourceMinLOD(texture.get(), 0.0f);
    EXPECT_EQ(sampleAt(whole.get(), 0), colourOf(0));
    EXPECT_EQ(sampleAt(partial.get(), 0), colourOf(1));
}

}  // namespace
}  // namespace d3d11_test
