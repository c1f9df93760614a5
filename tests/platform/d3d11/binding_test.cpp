// Per-stage constant-buffer slots, blending, and the output/input hazard rule.
#include <gtest/gtest.h>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class BindingTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }
};

TEST_F(BindingTest, VertexAndPixelStagesReadTheirOwnSlotZero) {
    const char* const vertexSource = R"(
cbuffer Placement : register(b0) { float4 offset; };
float4 main(float3 position : POSITION, float2 uv : TEXCOORD0) : SV_Position { return float4(position.xy + offset.xy, position.z, 1); }
)";
    const char* const pixelSource = R"(
cbuffer Colour : register(b0) { float4 colour; };
float4 main(float4 position : SV_Position) : SV_Target { return colour; }
)";
    Target target = createTarget(4, 4);
    const float offset[4] = {1.0f, 0.0f, 0.0f, 0.0f};  // moves the left half over the right half
    const float colour[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ComRef<ID3D11Buffer> vertexConstants = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, offset);
    ComRef<ID3D11Buffer> pixelConstants = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, colour);
    ID3D11Buffer* vertexBuffers[] = {vertexConstants.get()};
    ID3D11Buffer* pixelBuffers[] = {pixelConstants.get()};
    context->VSSetConstantBuffers(0, 1, vertexBuffers);
    context->PSSetConstantBuffers(0, 1, pixelBuffers);

    const std::vector<std::uint8_t> code = compile(vertexSource, "vs_5_0");
    ID3D11VertexShader* rawShader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &rawShader), S_OK);
    ComRef<ID3D11VertexShader> shader = ComRef<ID3D11VertexShader>::adopt(rawShader);
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ID3D11InputLayout* rawLayout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &rawLayout), S_OK);
    ComRef<ID3D11InputLayout> layout = ComRef<ID3D11InputLayout>::adopt(rawLayout);

    // The left half of the viewport, shifted right by the vertex stage's constants.
    const Vertex leftHalf[] = {{-1, -1, 0.5f, 0, 0}, {0, -1, 0.5f, 0, 0}, {-1, 1, 0.5f, 0, 0},
                               {-1, 1, 0.5f, 0, 0},  {0, -1, 0.5f, 0, 0}, {0, 1, 0.5f, 0, 0}};
    ComRef<ID3D11Buffer> vertices = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(leftHalf), leftHalf);
    ID3D11Buffer* vertexBuffer = vertices.get();
    const UINT stride = sizeof(Vertex), start = 0;
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &start);
    context->IASetInputLayout(layout.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(shader.get(), nullptr, 0);
    context->PSSetShader(pixelShader(pixelSource).get(), nullptr, 0);
    context->Draw(6, 0);

    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    EXPECT_EQ(pixels[0], (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(pixels[3], (Rgba8{0, 0, 255, 255}));
}

TEST_F(BindingTest, OneInverseSourceAlphaBlendsPremultipliedColour) {
    Target target = createTarget(2, 2);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    context->ClearRenderTargetView(target.view.get(), blue);
    D3D11_BLEND_DESC desc{};
    desc.RenderTarget[0] = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                            D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    ID3D11BlendState* blend = nullptr;
    ASSERT_EQ(device->CreateBlendState(&desc, &blend), S_OK);
    const float factor[4] = {0, 0, 0, 0};
    context->OMSetBlendState(blend, factor, 0xFFFFFFFF);
    blend->Release();
    drawTriangles(pixelShader("float4 main() : SV_Target { return float4(0.5, 0, 0, 0.5); }").get(), fullScreenQuad());
    for (const Rgba8& pixel : readRgba8(target.texture.get())) {
        EXPECT_NEAR(pixel.r, 128, 1);
        EXPECT_EQ(pixel.g, 0);
        EXPECT_NEAR(pixel.b, 128, 1);
        EXPECT_NEAR(pixel.a, 128, 1);
    }
}

TEST_F(BindingTest, ATextureBoundAsTargetIsNotReadableByAnyStage) {
    Target target = createTarget(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(target.texture.get());
    ID3D11ShaderResourceView* views[] = {view.get()};

    // Binding it as input while it is the target binds nothing.
    context->PSSetShaderResources(0, 1, views);
    ID3D11ShaderResourceView* bound = reinterpret_cast<ID3D11ShaderResourceView*>(1);
    context->PSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, nullptr);

    // Binding it as target unbinds it as input, on every stage.
    ID3D11RenderTargetView* none[] = {nullptr};
    context->OMSetRenderTargets(1, none, nullptr);
    context->PSSetShaderResources(3, 1, views);
    context->VSSetShaderResources(0, 1, views);
    context->PSGetShaderResources(3, 1, &bound);
    EXPECT_EQ(bound, view.get());
    if (bound) bound->Release();
    ID3D11RenderTargetView* targets[] = {target.view.get()};
    context->OMSetRenderTargets(1, targets, nullptr);
    context->PSGetShaderResources(3, 1, &bound);
    EXPECT_EQ(bound, nullptr);
    context->VSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, nullptr);
}

}  // namespace
}  // namespace d3d11_test
