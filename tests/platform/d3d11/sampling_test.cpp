// Texture orientation, render-to-texture orientation, address modes, float targets and depth
// maps read by a second pass.
#include <gtest/gtest.h>

#include <cstring>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

const char* const kSampleShader = R"(
Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
float4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target { return source.Sample(sourceSampler, uv); }
)";

const char* const kSampleAtShader = R"(
cbuffer Coordinate : register(b0) { float4 coordinate; };
Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
float4 main(float4 position : SV_Position) : SV_Target { return source.Sample(sourceSampler, coordinate.xy); }
)";

const char* const kTopRedBottomGreenShader = R"(
float4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target {
    return uv.y < 0.5 ? float4(1, 0, 0, 1) : float4(0, 1, 0, 1);
}
)";

class SamplingTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
        pointSampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    }

    // Draws a full-screen quad that samples the view with the sampler at each pixel's uv.
    void copyThroughShader(ID3D11ShaderResourceView* view, ID3D11SamplerState* sampler) {
        ComRef<ID3D11PixelShader> shader = pixelShader(kSampleShader);
        context->PSSetShaderResources(0, 1, &view);
        context->PSSetSamplers(0, 1, &sampler);
        drawTriangles(shader.get(), fullScreenQuad());
    }

    ComRef<ID3D11SamplerState> pointSampler;
};

const Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(SamplingTest, RowZeroOfAnUploadedTextureIsTheTopOfTheImage) {
    // Rows are padded to 16 bytes: the pitch of the initial data is honoured.
    const Rgba8 texels[2][4] = {{kRed, kGreen, {}, {}}, {kBlue, kWhite, {}, {}}};
    const D3D11_SUBRESOURCE_DATA data{texels, 16, 0};
    ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
    Target target = createTarget(2, 2);
    copyThroughShader(view.get(), pointSampler.get());
    EXPECT_EQ(readRgba8(target.texture.get()), (std::vector<Rgba8>{kRed, kGreen, kBlue, kWhite}));
}

TEST_F(SamplingTest, ARenderTargetKeepsItsOrientationWhenSampledInASecondPass) {
    Target first = createTarget(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    drawTriangles(pixelShader(kTopRedBottomGreenShader).get(), fullScreenQuad());
    const std::vector<Rgba8> drawn = readRgba8(first.texture.get());
    EXPECT_EQ(drawn[0], kRed);
    EXPECT_EQ(drawn[15], kGreen);

    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(first.texture.get());
    Target second = createTarget(4, 4);
    copyThroughShader(view.get(), pointSampler.get());
    EXPECT_EQ(readRgba8(second.texture.get()), drawn);
}

TEST_F(SamplingTest, AddressModesWrapClampAndBorder) {
    const Rgba8 texels[2] = {kRed, kGreen};
    const D3D11_SUBRESOURCE_DATA data{texels, 8, 0};
    ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
    ComRef<ID3D11PixelShader> shader = pixelShader(kSampleAtShader);
    ComRef<ID3D11Buffer> coordinate = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, nullptr, D3D11_USAGE_DYNAMIC);
    ID3D11Buffer* buffers[] = {coordinate.get()};
    context->PSSetConstantBuffers(0, 1, buffers);
    ID3D11ShaderResourceView* views[] = {view.get()};
    context->PSSetShaderResources(0, 1, views);
    Target target = createTarget(1, 1);

    const float white[4] = {1, 1, 1, 1};
    struct Case {
        D3D11_TEXTURE_ADDRESS_MODE mode;
        float u;
        Rgba8 expected;
    };
    const Case cases[] = {{D3D11_TEXTURE_ADDRESS_WRAP, 1.25f, kRed},    {D3D11_TEXTURE_ADDRESS_WRAP, -0.25f, kGreen},
                          {D3D11_TEXTURE_ADDRESS_CLAMP, 1.25f, kGreen}, {D3D11_TEXTURE_ADDRESS_CLAMP, -0.25f, kRed},
                          {D3D11_TEXTURE_ADDRESS_BORDER, 1.25f, kWhite}, {D3D11_TEXTURE_ADDRESS_BORDER, 0.25f, kRed}};
    for (const Case& test : cases) {
        ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, test.mode, white);
        ID3D11SamplerState* samplers[] = {sampler.get()};
        context->PSSetSamplers(0, 1, samplers);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        ASSERT_EQ(context->Map(coordinate.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        const float uv[4] = {test.u, 0.5f, 0, 0};
        std::memcpy(mapped.pData, uv, sizeof(uv));
        context->Unmap(coordinate.get(), 0);
        drawTriangles(shader.get(), fullScreenQuad());
        EXPECT_EQ(readRgba8(target.texture.get())[0], test.expected) << "mode " << test.mode << " u " << test.u;
    }
}

// Between a black and a white texel, the linear filter averages, the minimum filter takes the
// black and the maximum filter the white, where the device reports min/max filtering.
TEST_F(SamplingTest, MinimumAndMaximumFiltersReduceTheFootprintInsteadOfAveragingIt) {
    D3D11_FEATURE_DATA_D3D11_OPTIONS1 options{};
    ASSERT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_D3D11_OPTIONS1, &options, sizeof(options)), S_OK);
    const Rgba8 texels[2] = {{0, 0, 0, 255}, kWhite};
    const D3D11_SUBRESOURCE_DATA data{texels, 8, 0};
    ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
    ComRef<ID3D11PixelShader> shader = pixelShader(kSampleAtShader);
    const float uv[4] = {0.5f, 0.5f, 0, 0};
    ComRef<ID3D11Buffer> coordinate = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, uv);
    ID3D11Buffer* buffers[] = {coordinate.get()};
    context->PSSetConstantBuffers(0, 1, buffers);
    ID3D11ShaderResourceView* views[] = {view.get()};
    context->PSSetShaderResources(0, 1, views);
    Target target = createTarget(1, 1);

    const struct {
        D3D11_FILTER filter;
        int low;
        int high;
    } cases[] = {{D3D11_FILTER_MIN_MAG_MIP_LINEAR, 127, 128},
                 {D3D11_FILTER_MINIMUM_MIN_MAG_MIP_LINEAR, 0, 0},
                 {D3D11_FILTER_MAXIMUM_MIN_MAG_MIP_LINEAR, 255, 255},
                 {D3D11_FILTER_MINIMUM_MIN_MAG_LINEAR_MIP_POINT, 0, 0},
                 {D3D11_FILTER_MAXIMUM_ANISOTROPIC, 255, 255}};
    for (const auto& c : cases) {
        D3D11_SAMPLER_DESC desc{};
        desc.Filter = c.filter;
        desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
        desc.MaxAnisotropy = 4;
        desc.MaxLOD = D3D11_FLOAT32_MAX;
        ID3D11SamplerState* sampler = nullptr;
        const bool reduces = (UINT(c.filter) & 0x100) != 0;
        if (reduces && !options.MinMaxFiltering) {
            EXPECT_EQ(device->CreateSamplerState(&desc, &sampler), E_INVALIDARG) << std::hex << c.filter;
            EXPECT_EQ(sampler, nullptr);
            continue;
        }
        ASSERT_EQ(device->CreateSamplerState(&desc, &sampler), S_OK) << std::hex << c.filter;
        context->PSSetSamplers(0, 1, &sampler);
        drawTriangles(shader.get(), fullScreenQuad());
        const int red = readRgba8(target.texture.get())[0].r;
        EXPECT_GE(red, c.low) << std::hex << c.filter;
        EXPECT_LE(red, c.high) << std::hex << c.filter;
        sampler->Release();
    }
}

TEST_F(SamplingTest, FloatValuesAboveOneAndBelowZeroSurviveAPass) {
    Target first = createTarget(2, 2, DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_BIND_SHADER_RESOURCE);
    const float colour[4] = {3.5f, -2.0f, 0.25f, 42.0f};
    context->ClearRenderTargetView(first.view.get(), colour);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(first.texture.get());
    Target second = createTarget(2, 2, DXGI_FORMAT_R32G32B32A32_FLOAT);
    copyThroughShader(view.get(), pointSampler.get());
    for (const Rgba32f& pixel : readRgba32f(second.texture.get())) {
        EXPECT_FLOAT_EQ(pixel.r, 3.5f);
        EXPECT_FLOAT_EQ(pixel.g, -2.0f);
        EXPECT_FLOAT_EQ(pixel.b, 0.25f);
        EXPECT_FLOAT_EQ(pixel.a, 42.0f);
    }
}

TEST_F(SamplingTest, ADepthMapIsSampledAsR24UnormX8) {
    D3D11_TEXTURE2D_DESC desc =
        textureDesc(4, 4, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
    ComRef<ID3D11Texture2D> depth = createTexture(desc);
    ComRef<ID3D11DepthStencilView> depthView = createDepthStencilView(depth.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
    D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc{};
    srvDesc.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    srvDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    srvDesc.Texture2D.MipLevels = 1;
    ComRef<ID3D11ShaderResourceView> depthResource = createShaderResourceView(depth.get(), &srvDesc);

    // Depth-only pass: no colour target, as a shadow map is drawn.
    ID3D11RenderTargetView* noColour[] = {nullptr};
    context->OMSetRenderTargets(1, noColour, depthView.get());
    setViewport(4, 4);
    context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    drawTriangles(pixelShader(kTopRedBottomGreenShader).get(), {{-1, -1, 0.25f, 0, 0}, {1, -1, 0.25f, 0, 0},
                                                                 {-1, 1, 0.25f, 0, 0}});

    Target target = createTarget(4, 4, DXGI_FORMAT_R32G32B32A32_FLOAT);
    copyThroughShader(depthResource.get(), pointSampler.get());
    const std::vector<Rgba32f> pixels = readRgba32f(target.texture.get());
    EXPECT_NEAR(pixels[3 * 4 + 0].r, 0.25f, 1e-5f) << "covered by the triangle";
    EXPECT_NEAR(pixels[0 * 4 + 3].r, 1.0f, 1e-5f) << "left at the cleared depth";
}

TEST_F(SamplingTest, AnArrayOfTexturesTakesOneSlotPerElement) {
    // maps[i] is bound at t(2 + i); pixel x reads maps[x % 3], reached through a loop counter,
    // which is the same for every pixel of the draw at each step.
    const char* const source = R"(
Texture2D maps[3] : register(t2);
SamplerState mapSampler : register(s0);
float4 main(float4 position : SV_Position) : SV_Target {
    const int wanted = int(position.x) % 3;
    [loop] for (int index = 0; index < 3; ++index) {
        if (index == wanted) return maps[index].Sample(mapSampler, float2(0.5, 0.5));
    }
    return float4(0, 0, 0, 0);
}
)";
    const Rgba8 colours[3] = {kRed, kGreen, kBlue};
    std::vector<ComRef<ID3D11Texture2D>> textures;
    std::vector<ComRef<ID3D11ShaderResourceView>> views;
    for (const Rgba8& colour : colours) {
        const D3D11_SUBRESOURCE_DATA data{&colour, 4, 0};
        textures.push_back(createTexture(textureDesc(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data));
        views.push_back(createShaderResourceView(textures.back().get()));
    }
    ID3D11ShaderResourceView* bound[3] = {views[0].get(), views[1].get(), views[2].get()};
    context->PSSetShaderResources(2, 3, bound);
    ID3D11SamplerState* sampler = pointSampler.get();
    context->PSSetSamplers(0, 1, &sampler);
    Target target = createTarget(6, 1);
    drawTriangles(pixelShader(source).get(), fullScreenQuad());
    EXPECT_EQ(readRgba8(target.texture.get()),
              (std::vector<Rgba8>{kRed, kGreen, kBlue, kRed, kGreen, kBlue}));
}

}  // namespace
}  // namespace d3d11_test
