// Each stage binds its own t0 and s0: a vertex and a pixel shader that both sample "their" t0
// see their own textures, as D3D keeps per-stage slots.
#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// Draws one full-screen quad into a 4 by 4 target and checks the sum of two colours, one fetched
// in the vertex shader and one in the pixel shader. The fixture makes a one-texel texture per
// colour, and the test binds one through the VS calls and the other through the PS calls. The
// vertex colour travels through the COLOR output, the pixel shader adds its own sample, and the
// read-back must show both contributions. The vertex shader uses SampleLevel because that stage
// has no derivatives to choose a mip level from.
const char* const kVertexSampling = R"(
Texture2D vertexTexture : register(t0);
SamplerState vertexSampler : register(s0);
struct Output { float4 position : SV_POSITION; float4 colour : COLOR; };
Output main(float3 position : POSITION, float2 uv : TEXCOORD) {
    Output output;
    output.position = float4(position, 1.0);
    output.colour = vertexTexture.SampleLevel(vertexSampler, float2(0.5, 0.5), 0);
    return output;
}
)";

// COLOR is equal at each vertex, so interpolation leaves it unchanged, and the fixed centre
// coordinate makes the added sample the same for each pixel.
const char* const kPixelSampling = R"(
Texture2D pixelTexture : register(t0);
SamplerState pixelSampler : register(s0);
float4 main(float4 position : SV_POSITION, float4 colour : COLOR) : SV_TARGET {
    return colour + pixelTexture.Sample(pixelSampler, float2(0.5, 0.5));
}
)";

class StageTexturesTest : public D3D11Test {
protected:
    ComRef<ID3D11ShaderResourceView> solidTexture(Rgba8 colour) {
        // The row pitch is one texel, 4 bytes; the data points at the parameter, which outlives
        // the creation call.
        const D3D11_SUBRESOURCE_DATA data = {&colour, sizeof(colour), 0};
        ComRef<ID3D11Texture2D> texture =
            createTexture(textureDesc(1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
        return createShaderResourceView(texture.get());
    }
};

TEST_F(StageTexturesTest, VertexAndPixelStagesSampleTheirOwnSlotZero) {
    Target target = createTarget(4, 4);
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(4, 4);

    const std::vector<std::uint8_t> code = compile(kVertexSampling, "vs_5_0");
    ID3D11VertexShader* vertexShaderObject = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &vertexShaderObject), S_OK);
    auto vertex = ComRef<ID3D11VertexShader>::adopt(vertexShaderObject);
    // TEXCOORD starts at byte 12, straight after the three 4-byte floats of POSITION, so these
    // offsets must follow the layout of Vertex.
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ID3D11InputLayout* layoutObject = nullptr;
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &layoutObject), S_OK);
    auto layout = ComRef<ID3D11InputLayout>::adopt(layoutObject);
    ComRef<ID3D11PixelShader> pixel = pixelShader(kPixelSampling);

    // The alphas differ as well as the colours. Red plus blue gives (255, 0, 255, 255); if both
    // stages saw red the result would be (255, 0, 0, 0), and if both saw blue it would clamp to
    // (0, 0, 255, 255).
    ComRef<ID3D11ShaderResourceView> red = solidTexture({255, 0, 0, 0});
    ComRef<ID3D11ShaderResourceView> blue = solidTexture({0, 0, 255, 255});
    ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    ID3D11ShaderResourceView* vertexViews[] = {red.get()};
    ID3D11ShaderResourceView* pixelViews[] = {blue.get()};
    ID3D11SamplerState* samplers[] = {sampler.get()};
    context->VSSetShaderResources(0, 1, vertexViews);
    context->VSSetSamplers(0, 1, samplers);
    context->PSSetShaderResources(0, 1, pixelViews);
    context->PSSetSamplers(0, 1, samplers);

    // With culling off, the winding of the quad's triangles cannot make them vanish.
    applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});

    const std::vector<Vertex> quad = fullScreenQuad();
    ComRef<ID3D11Buffer> vertices =
        createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
    ID3D11Buffer* buffers[] = {vertices.get()};
    const UINT stride = sizeof(Vertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetInputLayout(layout.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(UINT(quad.size()), 0);

    for (const Rgba8& pixelValue : readRgba8(target.texture.get())) {
        EXPECT_EQ(pixelValue, (Rgba8{255, 0, 255, 255}));
    }
}

}  // namespace
}  // namespace d3d11_test
