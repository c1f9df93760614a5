// ID3D11DeviceContext1's constant-buffer ranges: a stage reads the constants from the range's
// first one on, zero past its end, on the immediate context and through command lists.
#include <gtest/gtest.h>

#include <d3d11_1.h>

#include <array>
#include <string>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

constexpr UINT kBlocks = 4;       // ranges of 16 constants in the buffer
constexpr UINT kConstants = 16;   // constants per range

Rgba8 blockColour(UINT block) { return {std::uint8_t(block * 60), 128, std::uint8_t(255 - block * 60), 255}; }

// Block k starts with its colour; the constant four past each block's end is bright white, which a
// stage reading past a 16-constant range would add to the colour.
std::array<std::array<float, 4>, kBlocks * kConstants + kConstants> rangedConstants() {
    std::array<std::array<float, 4>, kBlocks * kConstants + kConstants> constants{};
    for (UINT block = 0; block < kBlocks; ++block) {
        const Rgba8 colour = blockColour(block);
        constants[block * kConstants] = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f};
        constants[(block + 1) * kConstants + 4] = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return constants;
}


// The stage that reads the constants: the colour is c[0] + c[20] of its 32-constant buffer.
struct ReadingStage {
    const char* name;
    const char* vertexSource;
    const char* pixelSource;
    void (STDMETHODCALLTYPE ID3D11DeviceContext1::*setRanges)(UINT, UINT, ID3D11Buffer* const*, const UINT*,
                                                             const UINT*);
};

const char* const kColourVertexShader = R"(
cbuffer Ranged : register(b1) { float4 c[32]; };
struct Out { float4 position : SV_Position; float4 colour : COLOR0; };
Out main(float3 position : POSITION, float2 uv : TEXCOORD0) {
    Out result;
    result.position = float4(position, 1);
    result.colour = c[0] + c[20];
    return result;
}
)";
const char* const kInterpolatedPixelShader = R"(
float4 main(float4 position : SV_Position, float4 colour : COLOR0) : SV_Target { return colour; }
)";
const char* const kConstantPixelShader = R"(
cbuffer Ranged : register(b1) { float4 c[32]; };
float4 main(float4 position : SV_Position) : SV_Target { return c[0] + c[20]; }
)";

const ReadingStage kReadingStages[] = {
    {"vertex", kColourVertexShader, kInterpolatedPixelShader, &ID3D11DeviceContext1::VSSetConstantBuffers1},
    {"pixel", kPassThroughVertexShader, kConstantPixelShader, &ID3D11DeviceContext1::PSSetConstantBuffers1},
};

class ConstantBufferRangesTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        ID3D11DeviceContext1* raw = nullptr;
        ASSERT_EQ(context->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&raw)), S_OK);
        context1 = ComRef<ID3D11DeviceContext1>::adopt(raw);
        const D3D11_RASTERIZER_DESC both{D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
        ID3D11RasterizerState* rawRasterizer = nullptr;
        ASSERT_EQ(device->CreateRasterizerState(&both, &rawRasterizer), S_OK);
        bothFaces = ComRef<ID3D11RasterizerState>::adopt(rawRasterizer);
        const auto constants = rangedConstants();
        buffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, UINT(sizeof constants), constants.data());
    }

    // Draws a full-target quad on `on` with the stage's shaders, its range of `count` constants
    // starting at block.
    void drawBlock(ID3D11DeviceContext1* on, const ReadingStage& stage, const Target& target, UINT block,
                   UINT count = kConstants) {
        const std::vector<std::uint8_t> code = compile(stage.vertexSource, "vs_5_0");
        ID3D11VertexShader* vertex = nullptr;
        ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &vertex), S_OK);
        vertexShaders.push_back(ComRef<ID3D11VertexShader>::adopt(vertex));
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ID3D11InputLayout* layout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &layout), S_OK);
        layouts.push_back(ComRef<ID3D11InputLayout>::adopt(layout));
        pixelShaders.push_back(pixelShader(stage.pixelSource));
        const std::vector<Vertex> quad = fullScreenQuad();
        vertexBuffers.push_back(createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data()));

        ID3D11Buffer* vertices = vertexBuffers.back().get();
        const UINT stride = sizeof(Vertex), offset = 0;
        on->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
        on->IASetInputLayout(layout);
        on->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        on->VSSetShader(vertex, nullptr, 0);
        on->PSSetShader(pixelShaders.back().get(), nullptr, 0);
        ID3D11RenderTargetView* view = target.view.get();
        on->OMSetRenderTargets(1, &view, nullptr);
        const D3D11_VIEWPORT viewport{0, 0, 4, 4, 0, 1};
        on->RSSetViewports(1, &viewport);
        on->RSSetState(bothFaces.get());
        ID3D11Buffer* ranged = buffer.get();
        const UINT first = block * kConstants;
        (on->*stage.setRanges)(1, 1, &ranged, &first, &count);
        on->Draw(6, 0);
    }

    ComRef<ID3D11DeviceContext1> context1;
    ComRef<ID3D11Buffer> buffer;
    ComRef<ID3D11RasterizerState> bothFaces;
    std::vector<ComRef<ID3D11VertexShader>> vertexShaders;
    std::vector<ComRef<ID3D11PixelShader>> pixelShaders;
    std::vector<ComRef<ID3D11InputLayout>> layouts;
    std::vector<ComRef<ID3D11Buffer>> vertexBuffers;
};

TEST_F(ConstantBufferRangesTest, EachStageReadsItsRangeAndZeroPastIt) {
    for (const ReadingStage& stage : kReadingStages) {
        for (UINT block = 0; block < kBlocks; ++block) {
            SCOPED_TRACE(std::string(stage.name) + " stage, block " + std::to_string(block));
            const Target target = createTarget(4, 4);
            drawBlock(context1.get(), stage, target, block);
            EXPECT_EQ(readRgba8(target.texture.get())[5], blockColour(block));
        }
        SCOPED_TRACE(std::string(stage.name) + " stage, a range of no constants");
        const Target target = createTarget(4, 4);
        drawBlock(context1.get(), stage, target, 1, 0);
        EXPECT_EQ(readRgba8(target.texture.get())[5], (Rgba8{0, 0, 0, 0}));
    }
}

TEST_F(ConstantBufferRangesTest, CommandListsBindTheRangesTheyRecorded) {
    ID3D11DeviceContext* raw = nullptr;
    ASSERT_EQ(device->CreateDeferredContext(0, &raw), S_OK);
    const ComRef<ID3D11DeviceContext> deferred = ComRef<ID3D11DeviceContext>::adopt(raw);
    ID3D11DeviceContext1* raw1 = nullptr;
    ASSERT_EQ(deferred->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&raw1)), S_OK);
    const ComRef<ID3D11DeviceContext1> deferred1 = ComRef<ID3D11DeviceContext1>::adopt(raw1);
    for (const ReadingStage& stage : kReadingStages) {
        SCOPED_TRACE(stage.name);
        const Target target = createTarget(4, 4);
        drawBlock(deferred1.get(), stage, target, 2);
        ID3D11CommandList* list = nullptr;
        ASSERT_EQ(deferred1->FinishCommandList(FALSE, &list), S_OK);
        context->ExecuteCommandList(list, FALSE);
        list->Release();
        EXPECT_EQ(readRgba8(target.texture.get())[5], blockColour(2));
    }
}

// Ranges start and end at multiples of 16 constants and hold at most 4,096; a call with any
// other range is dropped as a whole and leaves the slot as it was.
TEST_F(ConstantBufferRangesTest, RangesOffTheSixteenConstantStepAreDropped) {
    struct Case {
        UINT first, count;
        bool kept;
    };
    const Case cases[] = {{16, 16, true}, {0, 4096, true}, {8, 16, false}, {16, 8, false}, {0, 4112, false}};
    ID3D11Buffer* ranged = buffer.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.count));
        context1->PSSetConstantBuffers(0, 1, std::array<ID3D11Buffer*, 1>{nullptr}.data());
        context1->PSSetConstantBuffers1(0, 1, &ranged, &c.first, &c.count);
        ID3D11Buffer* bound = nullptr;
        UINT first = 99, count = 99;
        context1->PSGetConstantBuffers1(0, 1, &bound, &first, &count);
        EXPECT_EQ(bound, c.kept ? ranged : nullptr);
        if (c.kept) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(count, c.count);
        }
        if (bound) bound->Release();
    }
}

TEST_F(ConstantBufferRangesTest, TheDeviceReportsOffsettingAndPartialUpdates) {
    D3D11_FEATURE_DATA_D3D11_OPTIONS options{};
    ASSERT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_D3D11_OPTIONS, &options, sizeof options), S_OK);
    EXPECT_TRUE(options.ConstantBufferOffsetting);
    EXPECT_TRUE(options.ConstantBufferPartialUpdate);
}

}  // namespace
}  // namespace d3d11_test
