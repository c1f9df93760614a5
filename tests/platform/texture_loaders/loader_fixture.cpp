#include "loader_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace texture_test {

std::vector<Rgba8> LoaderTest::readLevel(ID3D11ShaderResourceView* view, UINT level) {
    const D3D11_TEXTURE2D_DESC desc = descOf(view);
    const UINT width = std::max(1u, desc.Width >> level);
    const UINT height = std::max(1u, desc.Height >> level);
    const std::string source = "Texture2D source : register(t0);\n"
                               "float4 main(float4 position : SV_Position) : SV_Target {\n"
                               "    return source.Load(int3(int2(position.xy), " +
                               std::to_string(level) + "));\n}\n";
    const ComRef<ID3D11PixelShader> shader = pixelShader(source.c_str());
    const Target target = createTarget(width, height);
    // The quad's winding is counter-clockwise: nothing may be culled.
    const D3D11_RASTERIZER_DESC rasterizer{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0.0f, 0.0f,
                                           TRUE,            FALSE,           FALSE, FALSE};
    ID3D11RasterizerState* state = nullptr;
    EXPECT_EQ(device->CreateRasterizerState(&rasterizer, &state), S_OK);
    const auto heldState = ComRef<ID3D11RasterizerState>::adopt(state);
    context->RSSetState(state);
    ID3D11ShaderResourceView* views[] = {view};
    context->PSSetShaderResources(0, 1, views);
    drawTriangles(shader.get(), d3d11_test::fullScreenQuad());
    ID3D11ShaderResourceView* none[] = {nullptr};
    context->PSSetShaderResources(0, 1, none);
    return readRgba8(target.texture.get());
}

D3D11_TEXTURE2D_DESC LoaderTest::descOf(ID3D11Resource* resource) {
    D3D11_TEXTURE2D_DESC desc{};
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture)), S_OK);
    if (texture) {
        texture->GetDesc(&desc);
        texture->Release();
    }
    return desc;
}

D3D11_TEXTURE2D_DESC LoaderTest::descOf(ID3D11ShaderResourceView* view) {
    ID3D11Resource* resource = nullptr;
    view->GetResource(&resource);
    const auto held = ComRef<ID3D11Resource>::adopt(resource);
    return descOf(resource);
}

::testing::AssertionResult texelsNear(const std::vector<Rgba8>& actual, const std::vector<Rgba8>& expected,
                                      int tolerance) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " texels, expected " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Rgba8& a = actual[i];
        const Rgba8& e = expected[i];
        if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance || std::abs(a.b - e.b) > tolerance ||
            std::abs(a.a - e.a) > tolerance) {
            return ::testing::AssertionFailure() << "texel " << i << " is " << a << ", expected " << e;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace texture_test
