// Textures created without initial data get their storage at their first use: whatever that use
// is (a read, a partial write, a copy in either direction, a clear through a view made earlier, a
// view that reinterprets the format), it sees the same texels as with storage made at creation.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

constexpr UINT kSize = 4;
const Rgba8 kZero{0, 0, 0, 0};
const Rgba8 kOrange{255, 128, 0, 255};

class FirstUseTest : public D3D11Test {
protected:
    ComRef<ID3D11Texture2D> blankTexture(DXGI_FORMAT format = DXGI_FORMAT_R8G8B8A8_UNORM) {
        return createTexture(
            textureDesc(kSize, kSize, format, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE));
    }
    ComRef<ID3D11Texture2D> orangeTexture() {
        const std::vector<Rgba8> texels(kSize * kSize, kOrange);
        const D3D11_SUBRESOURCE_DATA data{texels.data(), kSize * sizeof(Rgba8), 0};
        return createTexture(textureDesc(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE),
                             &data);
    }
};

TEST_F(FirstUseTest, EveryFirstUseSeesTheTexelsItWould) {
    const struct {
        const char* name;
        std::function<void(ID3D11Texture2D*)> use;
        // The texel at (x, y) afterwards.
        std::function<Rgba8(UINT x, UINT y)> expected;
    } cases[] = {
        {"read back untouched", [](ID3D11Texture2D*) {}, [](UINT, UINT) { return kZero; }},
        {"partial UpdateSubresource",
         [&](ID3D11Texture2D* texture) {
             const std::vector<Rgba8> texels(4, kOrange);
             const D3D11_BOX box{1, 1, 0, 3, 3, 1};
             context->UpdateSubresource(texture, 0, &box, texels.data(), 2 * sizeof(Rgba8), 0);
         },
         [](UINT x, UINT y) { return x >= 1 && x < 3 && y >= 1 && y < 3 ? kOrange : kZero; }},
        {"destination of CopyResource",
         [&](ID3D11Texture2D* texture) { context->CopyResource(texture, orangeTexture().get()); },
         [](UINT, UINT) { return kOrange; }},
        {"source of CopySubresourceRegion",
         [&](ID3D11Texture2D* texture) {
             const ComRef<ID3D11Texture2D> orange = orangeTexture();
             const D3D11_BOX corner{0, 0, 0, 2, 2, 1};
             context->CopySubresourceRegion(orange.get(), 0, 0, 0, 0, texture, 0, &corner);
             context->CopyResource(texture, orange.get());
         },
         [](UINT x, UINT y) { return x < 2 && y < 2 ? kZero : kOrange; }},
        {"clear through a view made before",
         [&](ID3D11Texture2D* texture) {
             const ComRef<ID3D11RenderTargetView> view = createRenderTargetView(texture);
             const float orange[4] = {1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
             context->ClearRenderTargetView(view.get(), orange);
         },
         [](UINT, UINT) { return kOrange; }},
    };
    for (const auto& c : cases) {
        const ComRef<ID3D11Texture2D> texture = blankTexture();
        c.use(texture.get());
        const std::vector<Rgba8> texels = readRgba8(texture.get());
        for (UINT y = 0; y < kSize; ++y) {
            for (UINT x = 0; x < kSize; ++x) {
                EXPECT_EQ(texels[y * kSize + x], c.expected(x, y)) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(FirstUseTest, AViewThatReinterpretsTheFormatWorksOnATextureNotYetUsed) {
    const ComRef<ID3D11Texture2D> texture = blankTexture(DXGI_FORMAT_R8G8B8A8_TYPELESS);
    D3D11_SHADER_RESOURCE_VIEW_DESC srgb{};
    srgb.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    srgb.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    srgb.Texture2D.MipLevels = 1;
    const ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get(), &srgb);
    ASSERT_TRUE(view);

    D3D11_RENDER_TARGET_VIEW_DESC unorm{};
    unorm.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    unorm.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    ID3D11RenderTargetView* target = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(texture.get(), &unorm, &target), S_OK);
    const float orange[4] = {1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(target, orange);
    target->Release();
    for (const Rgba8& texel : readRgba8(texture.get())) EXPECT_EQ(texel, kOrange);
}

}  // namespace
}  // namespace d3d11_test
