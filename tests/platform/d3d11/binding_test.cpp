// Per-stage constant-buffer slots, blending, and the output/input hazard rule.
#include <gtest/gtest.h>

#include <cstring>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class BindingTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }

    // Binds the vertices as a triangle list, read by the vertex shader of the source (inputs
    // POSITION and TEXCOORD0 of a Vertex), and the pixel shader of the source.
    void bindPipeline(const char* vertexSource, const char* pixelSource, const std::vector<Vertex>& vertices) {
        const std::vector<std::uint8_t> code = compile(vertexSource, "vs_5_0");
        ID3D11VertexShader* rawShader = nullptr;
        ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &rawShader), S_OK);
        vertexStage = ComRef<ID3D11VertexShader>::adopt(rawShader);
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ID3D11InputLayout* rawLayout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &rawLayout), S_OK);
        layout = ComRef<ID3D11InputLayout>::adopt(rawLayout);
        pixelStage = pixelShader(pixelSource);
        vertexBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(vertices.size() * sizeof(Vertex)), vertices.data());
        ID3D11Buffer* buffer = vertexBuffer.get();
        const UINT stride = sizeof(Vertex), start = 0;
        context->IASetVertexBuffers(0, 1, &buffer, &stride, &start);
        context->IASetInputLayout(layout.get());
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(vertexStage.get(), nullptr, 0);
        context->PSSetShader(pixelStage.get(), nullptr, 0);
    }

    ComRef<ID3D11VertexShader> vertexStage;
    ComRef<ID3D11InputLayout> layout;
    ComRef<ID3D11PixelShader> pixelStage;
    ComRef<ID3D11Buffer> vertexBuffer;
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

    // The left half of the viewport, shifted right by the vertex stage's constants.
    bindPipeline(vertexSource, pixelSource,
                 {{-1, -1, 0.5f, 0, 0}, {0, -1, 0.5f, 0, 0}, {-1, 1, 0.5f, 0, 0},
                  {-1, 1, 0.5f, 0, 0}, {0, -1, 0.5f, 0, 0}, {0, 1, 0.5f, 0, 0}});
    context->Draw(6, 0);

    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    EXPECT_EQ(pixels[0], (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(pixels[3], (Rgba8{0, 0, 255, 255}));
}

TEST_F(BindingTest, EachDrawReadsTheConstantsWrittenBeforeItDespiteLaterDiscards) {
    // One DYNAMIC buffer, rewritten with WRITE_DISCARD before each of 256 draws: the vertex stage
    // places a one-pixel column from it and the pixel stage colours the column from it. Every
    // column shows the values of its own write, and a last write that no draw follows shows nowhere.
    const char* const vertexSource = R"(
cbuffer Column : register(b0) { float4 column; };  // x, y: left and right edge; z, w: red, green
float4 main(float3 position : POSITION, float2 uv : TEXCOORD0) : SV_Position {
    return float4(lerp(column.x, column.y, position.x * 0.5 + 0.5), position.y, position.z, 1);
}
)";
    const char* const pixelSource = R"(
cbuffer Column : register(b0) { float4 column; };
float4 main(float4 position : SV_Position) : SV_Target { return float4(column.z, column.w, 1 - column.z, 1); }
)";
    constexpr int kColumns = 256;
    Target target = createTarget(kColumns, 1);
    bindPipeline(vertexSource, pixelSource, fullScreenQuad());
    const D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
    ID3D11Buffer* rawBuffer = nullptr;
    ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &rawBuffer), S_OK);
    ComRef<ID3D11Buffer> constants = ComRef<ID3D11Buffer>::adopt(rawBuffer);
    context->VSSetConstantBuffers(0, 1, &rawBuffer);
    context->PSSetConstantBuffers(0, 1, &rawBuffer);

    auto write = [&](const float (&values)[4]) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        ASSERT_EQ(context->Map(rawBuffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        std::memcpy(mapped.pData, values, sizeof values);
        context->Unmap(rawBuffer, 0);
    };
    const float pixelWidth = 2.0f / kColumns;
    for (int column = 0; column < kColumns; ++column) {
        write({-1.0f + column * pixelWidth, -1.0f + (column + 1) * pixelWidth, column / 255.0f,
               (column * 7 % 256) / 255.0f});
        context->Draw(6, 0);
    }
    write({-1.0f, 1.0f, 0.0f, 0.0f});

    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    for (int column = 0; column < kColumns; ++column) {
        const Rgba8 expected{std::uint8_t(column), std::uint8_t(column * 7 % 256), std::uint8_t(255 - column), 255};
        ASSERT_EQ(pixels[column], expected) << "column " << column;
    }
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

// Blend states applied one after another, into two targets: each draw blends as its own state
// says, whatever the states before it set, whether its targets blend alike or independently.
TEST_F(BindingTest, EachBlendStateBlendsItsTargetsAsItSaysAfterAnyOther) {
    using Blend = D3D11_RENDER_TARGET_BLEND_DESC;
    const Blend add{TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD,
                    D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    const Blend subtract{TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_REV_SUBTRACT,
                         D3D11_BLEND_ONE, D3D11_BLEND_ONE, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    const Blend replace{FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                        D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    Blend redOnly = replace;
    redOnly.RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_RED;
    // The targets hold (64, 64, 64, 64) before each draw; the shader writes (128, 32, 0, 128).
    struct Step {
        const char* name;
        BOOL independent;
        Blend first, second;
        Rgba8 expectedFirst, expectedSecond;
    };
    const Step steps[] = {
        {"first adds, second replaces", TRUE, add, replace, {192, 96, 64, 192}, {128, 32, 0, 128}},
        {"both add (one setting)", FALSE, add, replace, {192, 96, 64, 192}, {192, 96, 64, 192}},
        {"first subtracts from the target, second writes red only", TRUE, subtract, redOnly, {0, 32, 64, 192},
         {128, 64, 64, 64}},
        {"both replace (one setting)", FALSE, replace, add, {128, 32, 0, 128}, {128, 32, 0, 128}},
        {"first writes red only, second adds", TRUE, redOnly, add, {128, 64, 64, 64}, {192, 96, 64, 192}},
    };
    const Target first = createTarget(2, 2);
    const Target second = createTarget(2, 2);
    ID3D11RenderTargetView* views[] = {first.view.get(), second.view.get()};
    const ComRef<ID3D11PixelShader> shader = pixelShader(R"(
struct Out { float4 first : SV_Target0; float4 second : SV_Target1; };
Out main() { Out o; o.first = float4(128, 32, 0, 128) / 255; o.second = o.first; return o; }
)");
    const float held[4] = {64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 64 / 255.0f};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        D3D11_BLEND_DESC desc{};
        desc.IndependentBlendEnable = step.independent;
        desc.RenderTarget[0] = step.first;
        desc.RenderTarget[1] = step.second;
        ID3D11BlendState* blend = nullptr;
        ASSERT_EQ(device->CreateBlendState(&desc, &blend), S_OK);
        context->OMSetBlendState(blend, nullptr, 0xFFFFFFFF);
        blend->Release();
        context->ClearRenderTargetView(first.view.get(), held);
        context->ClearRenderTargetView(second.view.get(), held);
        context->OMSetRenderTargets(2, views, nullptr);
        drawTriangles(shader.get(), fullScreenQuad());
        const Rgba8 firstPixel = readRgba8(first.texture.get())[0];
        const Rgba8 secondPixel = readRgba8(second.texture.get())[0];
        for (const auto& [actual, expected] : {std::pair{firstPixel, step.expectedFirst},
                                                std::pair{secondPixel, step.expectedSecond}}) {
            EXPECT_NEAR(actual.r, expected.r, 1);
            EXPECT_NEAR(actual.g, expected.g, 1);
            EXPECT_NEAR(actual.b, expected.b, 1);
            EXPECT_NEAR(actual.a, expected.a, 1);
        }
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

UINT64 storedMessages(ID3D11Device* device) {
    ID3D11InfoQueue* queue = nullptr;
    if (FAILED(device->QueryInterface(__uuidof(ID3D11InfoQueue), reinterpret_cast<void**>(&queue)))) return 0;
    const UINT64 stored = queue->GetNumStoredMessages();
    queue->Release();
    return stored;
}

// The runtime refuses objects another device made: binding them leaves the slot empty, with a
// message, and nothing this context draws or clears reaches them.
TEST_F(BindingTest, ObjectsOfAnotherDeviceAreNotBound) {
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ID3D11Device* rawOther = nullptr;
    ID3D11DeviceContext* rawOtherContext = nullptr;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION, &rawOther,
                                nullptr, &rawOtherContext),
              S_OK);
    const ComRef<ID3D11Device> other = ComRef<ID3D11Device>::adopt(rawOther);
    const ComRef<ID3D11DeviceContext> otherContext = ComRef<ID3D11DeviceContext>::adopt(rawOtherContext);

    D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM,
                                            D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
    const std::vector<Rgba8> blue(16, Rgba8{0, 0, 255, 255});
    const D3D11_SUBRESOURCE_DATA data{blue.data(), 16, 0};
    ID3D11Texture2D* rawForeign = nullptr;
    ASSERT_EQ(other->CreateTexture2D(&desc, &data, &rawForeign), S_OK);
    const ComRef<ID3D11Texture2D> foreign = ComRef<ID3D11Texture2D>::adopt(rawForeign);
    ID3D11RenderTargetView* rawTargetView = nullptr;
    ASSERT_EQ(other->CreateRenderTargetView(foreign.get(), nullptr, &rawTargetView), S_OK);
    const ComRef<ID3D11RenderTargetView> foreignTarget = ComRef<ID3D11RenderTargetView>::adopt(rawTargetView);
    ID3D11ShaderResourceView* rawResourceView = nullptr;
    ASSERT_EQ(other->CreateShaderResourceView(foreign.get(), nullptr, &rawResourceView), S_OK);
    const ComRef<ID3D11ShaderResourceView> foreignResource = ComRef<ID3D11ShaderResourceView>::adopt(rawResourceView);
    D3D11_BUFFER_DESC bufferDesc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    ID3D11Buffer* rawBuffer = nullptr;
    ASSERT_EQ(other->CreateBuffer(&bufferDesc, nullptr, &rawBuffer), S_OK);
    const ComRef<ID3D11Buffer> foreignBuffer = ComRef<ID3D11Buffer>::adopt(rawBuffer);

    const UINT64 before = storedMessages(device.get());
    ID3D11RenderTargetView* targets[] = {foreignTarget.get()};
    context->OMSetRenderTargets(1, targets, nullptr);
    ID3D11ShaderResourceView* resources[] = {foreignResource.get()};
    context->PSSetShaderResources(0, 1, resources);
    ID3D11Buffer* buffers[] = {foreignBuffer.get()};
    context->VSSetConstantBuffers(0, 1, buffers);
    EXPECT_GE(storedMessages(device.get()), before + 3);

    ID3D11RenderTargetView* boundTarget = targets[0];
    context->OMGetRenderTargets(1, &boundTarget, nullptr);
    EXPECT_EQ(boundTarget, nullptr);
    ID3D11ShaderResourceView* boundResource = resources[0];
    context->PSGetShaderResources(0, 1, &boundResource);
    EXPECT_EQ(boundResource, nullptr);
    ID3D11Buffer* boundBuffer = buffers[0];
    context->VSGetConstantBuffers(0, 1, &boundBuffer);
    EXPECT_EQ(boundBuffer, nullptr);

    setViewport(4, 4);
    drawTriangles(pixelShader("float4 main() : SV_Target { return float4(1, 0, 0, 1); }").get(), fullScreenQuad());
    const float green[4] = {0, 1, 0, 1};
    context->ClearRenderTargetView(foreignTarget.get(), green);
    context->Flush();

    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* rawStaging = nullptr;
    ASSERT_EQ(other->CreateTexture2D(&desc, nullptr, &rawStaging), S_OK);
    const ComRef<ID3D11Texture2D> staging = ComRef<ID3D11Texture2D>::adopt(rawStaging);
    otherContext->CopyResource(staging.get(), foreign.get());
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(otherContext->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    for (UINT y = 0; y < 4; ++y) {
        for (UINT x = 0; x < 4; ++x) {
            const auto* texel = static_cast<const std::uint8_t*>(mapped.pData) + y * mapped.RowPitch + x * 4;
            EXPECT_EQ((Rgba8{texel[0], texel[1], texel[2], texel[3]}), blue[0]) << x << "," << y;
        }
    }
    otherContext->Unmap(staging.get(), 0);
}

}  // namespace
}  // namespace d3d11_test
