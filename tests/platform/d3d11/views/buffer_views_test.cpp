// Shader-resource views of buffers: typed Buffer<T>, StructuredBuffer<T> and ByteAddressBuffer
// read by the vertex, pixel and compute stages, each from the first element its view names.
#include <gtest/gtest.h>

#include <vector>

#include "compute_fixture.h"

namespace d3d11_test {
namespace {

using Words = std::vector<std::uint32_t>;

class BufferViewsTest : public ComputeTest {};

TEST_F(BufferViewsTest, ComputeShaderReadsTypedStructuredAndRawViewsFromTheirFirstElement) {
    const char* source = R"(
        struct Pair { uint a; uint b; };
        Buffer<uint4> typed : register(t0);
        StructuredBuffer<Pair> pairs : register(t1);
        ByteAddressBuffer raw : register(t3);
        RWStructuredBuffer<uint4> results : register(u0);
        [numthreads(2, 1, 1)]
        void main(uint3 id : SV_DispatchThreadID) {
            Pair pair = pairs[id.x];
            results[id.x] = uint4(typed[id.x].y, pair.a, pair.b, raw.Load(id.x * 4));
        })";
    Words data(32);
    for (std::uint32_t i = 0; i < data.size(); ++i) data[i] = 100 + i;
    ComRef<ID3D11Buffer> typedBuffer = createBufferOf(128, D3D11_BIND_SHADER_RESOURCE, 0, 0, data.data());
    ComRef<ID3D11Buffer> pairBuffer = createBufferOf(128, D3D11_BIND_SHADER_RESOURCE,
                                                     D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 8, data.data());
    ComRef<ID3D11Buffer> rawBuffer = createBufferOf(128, D3D11_BIND_SHADER_RESOURCE,
                                                    D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, data.data());
    // Typed from element 1 (word 4), structured from element 2 (word 4), raw from word 8.
    const D3D11_SHADER_RESOURCE_VIEW_DESC typedDesc = bufferSrvDesc(DXGI_FORMAT_R32G32B32A32_UINT, 1, 2);
    const D3D11_SHADER_RESOURCE_VIEW_DESC pairDesc = bufferSrvDesc(DXGI_FORMAT_UNKNOWN, 2, 4);
    const D3D11_SHADER_RESOURCE_VIEW_DESC rawDesc = bufferSrvDesc(DXGI_FORMAT_R32_TYPELESS, 8, 8, true);
    ComRef<ID3D11ShaderResourceView> typedView = createShaderResourceView(typedBuffer.get(), &typedDesc);
    ComRef<ID3D11ShaderResourceView> pairView = createShaderResourceView(pairBuffer.get(), &pairDesc);
    ComRef<ID3D11ShaderResourceView> rawView = createShaderResourceView(rawBuffer.get(), &rawDesc);
    ComRef<ID3D11Buffer> results = createBufferOf(32, D3D11_BIND_UNORDERED_ACCESS, D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 16);
    ComRef<ID3D11UnorderedAccessView> resultsView = createUav(results.get(), nullptr);
    ID3D11ShaderResourceView* views[] = {typedView.get(), pairView.get(), nullptr, rawView.get()};
    context->CSSetShaderResources(0, 4, views);
    dispatch(computeShader(source).get(), {resultsView.get()}, 1);
    EXPECT_EQ(readWords(results.get()), (Words{105, 104, 105, 108, 109, 106, 107, 109}));
}

TEST_F(BufferViewsTest, VertexAndPixelShadersReadStructuredAndTypedBuffers) {
    // The vertex shader places a quad from corners in a structured buffer; the pixel shader
    // colours each column from a typed buffer of colours.
    const char* vertexSource = R"(
        StructuredBuffer<float2> corners : register(t0);
        float4 main(uint id : SV_VertexID) : SV_Position { return float4(corners[id], 0.5, 1); })";
    const char* pixelSource = R"(
        Buffer<float4> colours : register(t0);
        ByteAddressBuffer alphas : register(t1);
        float4 main(float4 position : SV_Position) : SV_Target {
            uint x = uint(position.x);
            return float4(colours[x].rgb, asfloat(alphas.Load(x * 4)));
        })";
    const float corners[] = {-1, 1, 1, 1, -1, -1, -1, -1, 1, 1, 1, -1};
    const float colours[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
    const float alphas[] = {1.0f, 0.0f, 1.0f, 0.0f};
    ComRef<ID3D11Buffer> cornerBuffer = createBufferOf(sizeof(corners), D3D11_BIND_SHADER_RESOURCE,
                                                       D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 8, corners);
    ComRef<ID3D11Buffer> colourBuffer = createBufferOf(sizeof(colours), D3D11_BIND_SHADER_RESOURCE, 0, 0, colours);
    ComRef<ID3D11Buffer> alphaBuffer = createBufferOf(sizeof(alphas), D3D11_BIND_SHADER_RESOURCE,
                                                      D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, alphas);
    ComRef<ID3D11ShaderResourceView> cornerView = createShaderResourceView(cornerBuffer.get());
    const D3D11_SHADER_RESOURCE_VIEW_DESC colourDesc = bufferSrvDesc(DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 4);
    ComRef<ID3D11ShaderResourceView> colourView = createShaderResourceView(colourBuffer.get(), &colourDesc);
    const D3D11_SHADER_RESOURCE_VIEW_DESC alphaDesc = bufferSrvDesc(DXGI_FORMAT_R32_TYPELESS, 0, 4, true);
    ComRef<ID3D11ShaderResourceView> alphaView = createShaderResourceView(alphaBuffer.get(), &alphaDesc);

    Target target = createTarget(4, 1);
    ComRef<ID3D11VertexShader> vertex = vertexShader(vertexSource);
    ComRef<ID3D11PixelShader> pixel = pixelShader(pixelSource);
    ID3D11ShaderResourceView* vertexViews[] = {cornerView.get()};
    ID3D11ShaderResourceView* pixelViews[] = {colourView.get(), alphaView.get()};
    context->VSSetShaderResources(0, 1, vertexViews);
    context->PSSetShaderResources(0, 2, pixelViews);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->IASetInputLayout(nullptr);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->Draw(6, 0);
    EXPECT_EQ(readRgba8(target.texture.get()),
              (std::vector<Rgba8>{{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}, {255, 255, 255, 0}}));
}

TEST_F(BufferViewsTest, ComputeWritesAreSeenByTheNextDrawsInputs) {
    // A compute shader writes the colours a pixel shader then reads: the draw waits for them.
    const char* computeSource = R"(
        RWStructuredBuffer<float4> colours : register(u0);
        [numthreads(2, 1, 1)]
        void main(uint3 id : SV_DispatchThreadID) { colours[id.x] = float4(id.x, 1 - id.x, 0, 1); })";
    const char* pixelSource = R"(
        StructuredBuffer<float4> colours : register(t0);
        float4 main(float4 position : SV_Position) : SV_Target { return colours[uint(position.x)]; })";
    ComRef<ID3D11Buffer> colours = createBufferOf(32, D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_SHADER_RESOURCE,
                                                  D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 16);
    ComRef<ID3D11UnorderedAccessView> output = createUav(colours.get(), nullptr);
    ComRef<ID3D11ShaderResourceView> input = createShaderResourceView(colours.get());
    Target target = createTarget(2, 1);
    dispatch(computeShader(computeSource).get(), {output.get()}, 1);
    ID3D11UnorderedAccessView* none[] = {nullptr};
    context->CSSetUnorderedAccessViews(0, 1, none, nullptr);
    ID3D11ShaderResourceView* inputs[] = {input.get()};
    context->PSSetShaderResources(0, 1, inputs);
    drawTriangles(pixelShader(pixelSource).get(), fullScreenQuad());
    EXPECT_EQ(readRgba8(target.texture.get()), (std::vector<Rgba8>{{0, 255, 0, 255}, {255, 0, 0, 255}}));
}

}  // namespace
}  // namespace d3d11_test
