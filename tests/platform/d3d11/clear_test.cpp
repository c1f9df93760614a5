// Clears of colour and depth targets, read back through a STAGING copy.
#include <gtest/gtest.h>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class ClearTest : public D3D11Test {};

TEST_F(ClearTest, ColourClearReachesEveryPixelOfTheView) {
    Target target = createTarget(4, 4);
    const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    context->ClearRenderTargetView(target.view.get(), colour);
    for (const Rgba8& pixel : readRgba8(target.texture.get())) EXPECT_EQ(pixel, (Rgba8{255, 128, 0, 255}));
}

TEST_F(ClearTest, ClearsIgnoreScissorRectanglesAndWriteMasks) {
    Target target = createTarget(4, 4);
    D3D11_RASTERIZER_DESC rasterizer{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE};
    ID3D11RasterizerState* scissored = nullptr;
    ASSERT_EQ(device->CreateRasterizerState(&rasterizer, &scissored), S_OK);
    context->RSSetState(scissored);
    const D3D11_RECT corner{0, 0, 1, 1};
    context->RSSetScissorRects(1, &corner);
    D3D11_BLEND_DESC blend{};
    blend.RenderTarget[0] = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_RED};
    ID3D11BlendState* redOnly = nullptr;
    ASSERT_EQ(device->CreateBlendState(&blend, &redOnly), S_OK);
    context->OMSetBlendState(redOnly, nullptr, D3D11_DEFAULT_SAMPLE_MASK);

    const float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(target.view.get(), colour);
    for (const Rgba8& pixel : readRgba8(target.texture.get())) EXPECT_EQ(pixel, (Rgba8{0, 255, 0, 255}));
    scissored->Release();
    redOnly->Release();
}

// A clear opens the scissor test and the write masks for itself only: the draws after it keep to
// the bound scissor rectangle, colour write mask and depth write mask.
TEST_F(ClearTest, DrawsAfterAClearKeepTheBoundScissorAndWriteMasks) {
    Target target = createTarget(4, 4);
    const ComRef<ID3D11Texture2D> depthTexture =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL));
    const ComRef<ID3D11DepthStencilView> depth =
        createDepthStencilView(depthTexture.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, depth.get());
    applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE});
    const D3D11_RECT corner{0, 0, 1, 1};
    context->RSSetScissorRects(1, &corner);
    D3D11_BLEND_DESC blend{};
    blend.RenderTarget[0] = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_RED};
    ID3D11BlendState* redOnly = nullptr;
    ASSERT_EQ(device->CreateBlendState(&blend, &redOnly), S_OK);
    context->OMSetBlendState(redOnly, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    redOnly->Release();
    D3D11_DEPTH_STENCIL_DESC readOnly{};
    readOnly.DepthEnable = TRUE;
    readOnly.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
    readOnly.DepthFunc = D3D11_COMPARISON_LESS;
    ID3D11DepthStencilState* depthState = nullptr;
    ASSERT_EQ(device->CreateDepthStencilState(&readOnly, &depthState), S_OK);
    context->OMSetDepthStencilState(depthState, 0);
    depthState->Release();
    const ComRef<ID3D11PixelShader> white = pixelShader("float4 main() : SV_Target { return float4(1, 1, 1, 1); }");

    // The first draw brings the state to GL; the clears then open what they need.
    drawTriangles(white.get(), fullScreenQuad(0.5f));
    const float grey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    context->ClearRenderTargetView(target.view.get(), grey);
    context->ClearDepthStencilView(depth.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    drawTriangles(white.get(), fullScreenQuad(0.5f));
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    EXPECT_EQ(pixels[0], (Rgba8{255, 64, 64, 255})) << "inside the scissor rectangle, red only";
    for (size_t i = 1; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], (Rgba8{64, 64, 64, 255})) << "pixel " << i;

    // The draw wrote no depth: one behind it still passes the test against the cleared 1.0.
    context->ClearRenderTargetView(target.view.get(), grey);
    drawTriangles(white.get(), fullScreenQuad(0.75f));
    EXPECT_EQ(readRgba8(target.texture.get())[0], (Rgba8{255, 64, 64, 255}));
}

TEST_F(ClearTest, FloatTargetsKeepValuesOutsideZeroToOne) {
    Target target = createTarget(2, 2, DXGI_FORMAT_R32G32B32A32_FLOAT);
    const float colour[4] = {2.5f, -1.25f, 0.0f, 100.0f};
    context->ClearRenderTargetView(target.view.get(), colour);
    for (const Rgba32f& pixel : readRgba32f(target.texture.get())) {
        EXPECT_FLOAT_EQ(pixel.r, 2.5f);
        EXPECT_FLOAT_EQ(pixel.g, -1.25f);
        EXPECT_FLOAT_EQ(pixel.b, 0.0f);
        EXPECT_FLOAT_EQ(pixel.a, 100.0f);
    }
}

TEST_F(ClearTest, DepthClearLeavesStencilAsItWasInD3DTexelLayout) {
    ComRef<ID3D11Texture2D> depth =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL));
    ComRef<ID3D11DepthStencilView> view = createDepthStencilView(depth.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
    context->ClearDepthStencilView(view.get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.0f, 7);
    context->ClearDepthStencilView(view.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    const std::vector<std::uint8_t> bytes = readBytes(depth.get(), 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Depth in the low 24 bits, stencil in the high 8.
        const std::uint32_t texel = bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | std::uint32_t(bytes[i + 3]) << 24;
        EXPECT_EQ(texel & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(texel >> 24, 7u);
    }
}

}  // namespace
}  // namespace d3d11_test
