// sRGB formats convert on every path: sampling decodes to linear, rendering, clearing and mip
// generation encode from linear, and UNORM views of the same typeless storage convert nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// 0.5 linear encodes to 0.7354, 187.52 of 255: stored as 188, or as 187, which the 0.6-unit
// tolerance of conversions to sRGB also allows. 188 decodes back to 0.5029.
constexpr std::uint8_t kHalfEncoded = 188;
constexpr int kEncodingTolerance = 1;
float decoded(std::uint8_t value) {
    const float c = value / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

class SrgbTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }
    ComRef<ID3D11RenderTargetView> targetView(ID3D11Texture2D* texture, DXGI_FORMAT format) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        ID3D11RenderTargetView* view = nullptr;
        EXPECT_EQ(device->CreateRenderTargetView(texture, &desc, &view), S_OK);
        return ComRef<ID3D11RenderTargetView>::adopt(view);
    }
    ComRef<ID3D11ShaderResourceView> shaderView(ID3D11Texture2D* texture, DXGI_FORMAT format) {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipLevels = UINT(-1);
        return createShaderResourceView(texture, &desc);
    }
    // Red of texel (0, 0) of level 0 as a shader's Load reads it through the view.
    float loadRed(ID3D11ShaderResourceView* view) {
        Target target = createTarget(1, 1, DXGI_FORMAT_R32G32B32A32_FLOAT);
        context->PSSetShaderResources(0, 1, &view);
        drawQuad(pixelShaderReturning("Texture2D<float4> t : register(t0);", "t.Load(int3(0, 0, 0))").get());
        return readRgba32f(target.texture.get())[0].r;
    }
};

TEST_F(SrgbTest, WritingHalfThroughAnSrgbViewStoresTheEncodedValueAndAUnormViewStoresItAsIs) {
    struct Case {
        DXGI_FORMAT storage, view;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, kHalfEncoded},
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM, 128},
        {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, kHalfEncoded},
        {DXGI_FORMAT_B8G8R8A8_TYPELESS, DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, kHalfEncoded},
        {DXGI_FORMAT_B8G8R8A8_TYPELESS, DXGI_FORMAT_B8G8R8A8_UNORM, 128},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "storage " << test.storage << ", view " << test.view);
        ComRef<ID3D11Texture2D> texture = createTexture(textureDesc(2, 2, test.storage, D3D11_BIND_RENDER_TARGET));
        ComRef<ID3D11RenderTargetView> view = targetView(texture.get(), test.view);
        ID3D11RenderTargetView* views[] = {view.get()};
        // Drawn: the pixel shader writes 0.5 linear to every channel but alpha.
        context->OMSetRenderTargets(1, views, nullptr);
        setViewport(2, 2);
        drawQuad(pixelShaderReturning("", "float4(0.5, 0.5, 0.5, 0.5)").get());
        const int tolerance = test.expected == kHalfEncoded ? kEncodingTolerance : 0;
        Rgba8 texel = readRgba8(texture.get(), 0)[0];
        EXPECT_NEAR(texel.g, test.expected, tolerance);
        EXPECT_EQ(texel.a, 128) << "alpha is never converted";
        // Cleared: the clear colour is linear too.
        const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        context->ClearRenderTargetView(view.get(), half);
        texel = readRgba8(texture.get(), 0)[0];
        EXPECT_NEAR(texel.g, test.expected, tolerance);
        EXPECT_EQ(texel.a, 128);
    }
}

TEST_F(SrgbTest, SamplingAnSrgbViewDecodesToLinearAndAUnormViewOfTheSameBytesDoesNot) {
    const Rgba8 texel{kHalfEncoded, kHalfEncoded, kHalfEncoded, 255};
    const D3D11_SUBRESOURCE_DATA data{&texel, 4, 0};
    ComRef<ID3D11Texture2D> typeless =
        createTexture(textureDesc(1, 1, DXGI_FORMAT_R8G8B8A8_TYPELESS, D3D11_BIND_SHADER_RESOURCE), &data);
    EXPECT_NEAR(loadRed(shaderView(typeless.get(), DXGI_FORMAT_R8G8B8A8_UNORM_SRGB).get()), decoded(kHalfEncoded), 1e-3f);
    EXPECT_NEAR(loadRed(shaderView(typeless.get(), DXGI_FORMAT_R8G8B8A8_UNORM).get()), kHalfEncoded / 255.0f, 1e-6f);
    // BC1 colour endpoint 0 of 0xF800 is pure red; through the sRGB format it still decodes to 1.0,
    // and a mid-grey endpoint decodes to linear.
    const std::uint8_t grey565[8] = {0xef, 0x7b, 0xef, 0x7b, 0, 0, 0, 0};  // R 15/31, G 31/63, B 15/31
    const D3D11_SUBRESOURCE_DATA block{grey565, 8, 0};
    ComRef<ID3D11Texture2D> bc1 =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_BC1_UNORM_SRGB, D3D11_BIND_SHADER_RESOURCE), &block);
    const float stored = (15 * 255 / 31) / 255.0f;  // 5-bit red expanded to eight bits: 123
    EXPECT_NEAR(loadRed(createShaderResourceView(bc1.get()).get()), decoded(std::uint8_t(stored * 255 + 0.5f)), 4e-3f);
}

TEST_F(SrgbTest, GeneratedMipsOfAnSrgbTextureAverageInLinearSpace) {
    // Two black and two white texels: their linear average 0.5 encodes to 188; averaged as stored
    // bytes it would be 128.
    const Rgba8 texels[4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
    struct Case {
        DXGI_FORMAT storage, view;
        int expected;
    };
    const Case cases[] = {
        {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, kHalfEncoded},
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, kHalfEncoded},
        {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_UNORM, 128},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "storage " << test.storage << ", view " << test.view);
        D3D11_TEXTURE2D_DESC desc =
            textureDesc(2, 2, test.storage, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
        desc.MipLevels = 2;
        desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
        ComRef<ID3D11Texture2D> texture = createTexture(desc);
        context->UpdateSubresource(texture.get(), 0, nullptr, texels, 8, 0);
        ComRef<ID3D11ShaderResourceView> view = shaderView(texture.get(), test.view);
        context->GenerateMips(view.get());
        const Rgba8 average = readRgba8(texture.get(), 1)[0];
        EXPECT_NEAR(average.r, test.expected, kEncodingTolerance);
        EXPECT_EQ(average.a, 255);
    }
}

}  // namespace
}  // namespace d3d11_test
