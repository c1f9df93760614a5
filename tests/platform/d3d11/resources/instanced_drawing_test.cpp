// Instancing and the draw-generated system values: per-instance input elements with step rates,
// SV_InstanceID, SV_VertexID and SV_PrimitiveID, the indirect draws reading their arguments from
// a buffer, and a geometry shader choosing the render-target slice (all six cube faces in one
// pass) and the viewport of each primitive.
#include <gtest/gtest.h>

#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// One point per instance on an 8x1 target: the instance's column from the step-rate-1 element,
// green from the element stepping every two instances, blue the instance's SV_InstanceID. The
// vertex's own element is 1; a vertex read from outside its buffer (0) lands off the target.
const char* const kInstanceVertexShader = R"(
struct Input {
    float corner : POSITION;
    float column : COLUMN;
    float pairShade : PAIRSHADE;
    uint instance : SV_InstanceID;
};
struct Output { float4 position : SV_Position; float4 colour : COLOR; };
Output main(Input input) {
    Output output;
    output.position = float4((input.column + 0.5) / 4.0 - 1.0, (1 - input.corner) * 10, 0.5, 1);
    output.colour = float4(input.column / 255.0, input.pairShade, input.instance / 255.0, 1);
    return output;
}
)";

const char* const kColourPixelShader = R"(
float4 main(float4 position : SV_Position, float4 colour : COLOR) : SV_Target { return colour; }
)";

class InstancedDrawingTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }

    // Binds the instancing shaders, layout and buffers: slot 0 holds one point per vertex, slot 1
    // a column per instance (step rate 1) and slot 2 a shade per two instances (step rate 2).
    void bindInstancing() {
        const std::vector<std::uint8_t> code = compile(kInstanceVertexShader, "vs_5_0");
        ID3D11VertexShader* vertex = nullptr;
        ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &vertex), S_OK);
        vertexShader = ComRef<ID3D11VertexShader>::adopt(vertex);
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"COLUMN", 0, DXGI_FORMAT_R32_FLOAT, 1, 0, D3D11_INPUT_PER_INSTANCE_DATA, 1},
            {"PAIRSHADE", 0, DXGI_FORMAT_R32_FLOAT, 2, 0, D3D11_INPUT_PER_INSTANCE_DATA, 2},
        };
        ID3D11InputLayout* created = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 3, code.data(), code.size(), &created), S_OK);
        layout = ComRef<ID3D11InputLayout>::adopt(created);
        const float corners[1] = {1};
        const float columns[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        const float shades[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        buffers = {createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(corners), corners),
                   createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(columns), columns),
                   createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(shades), shades)};
        ID3D11Buffer* slots[] = {buffers[0].get(), buffers[1].get(), buffers[2].get()};
        const UINT strides[] = {4, 4, 4};
        const UINT offsets[] = {0, 0, 0};
        context->IASetVertexBuffers(0, 3, slots, strides, offsets);
        context->IASetInputLayout(layout.get());
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
        context->VSSetShader(vertexShader.get(), nullptr, 0);
        pixel = pixelShader(kColourPixelShader);
        context->PSSetShader(pixel.get(), nullptr, 0);
    }

    // The row after drawing instances from the start instance `first`: instance i reads element
    // first + i of the step-rate-1 buffer and first + i / 2 of the step-rate-2 one, and its
    // SV_InstanceID is i, counted from 0 whatever the start.
    static std::vector<Rgba8> expectedRow(UINT first, UINT count) {
        const std::uint8_t shades[4] = {64, 128, 191, 255};
        std::vector<Rgba8> row(8, Rgba8{0, 0, 0, 0});
        for (UINT i = 0; i < count; ++i) row[first + i] = {std::uint8_t(first + i), shades[first + i / 2], std::uint8_t(i), 255};
        return row;
    }

    ComRef<ID3D11VertexShader> vertexShader;
    ComRef<ID3D11PixelShader> pixel;
    ComRef<ID3D11InputLayout> layout;
    std::vector<ComRef<ID3D11Buffer>> buffers;
};

TEST_F(InstancedDrawingTest, PerInstanceElementsStepAtTheirRatesFromTheStartInstance) {
    struct Case {
        UINT first, count;
    };
    for (const Case c : {Case{0, 8}, Case{2, 4}, Case{1, 3}}) {
        Target target = createTarget(8, 1);
        bindInstancing();
        context->DrawInstanced(1, c.count, 0, c.first);
        EXPECT_EQ(readRgba8(target.texture.get()), expectedRow(c.first, c.count)) << "from " << c.first;
    }
}

TEST_F(InstancedDrawingTest, IndexedInstancesAddTheBaseVertexAndStartInstance) {
    Target target = createTarget(8, 1);
    bindInstancing();
    // Index 3 plus base vertex -3 reads the only vertex.
    const std::uint16_t indices[] = {9, 9, 3};
    ComRef<ID3D11Buffer> indexBuffer = createBuffer(D3D11_BIND_INDEX_BUFFER, sizeof(indices), indices);
    context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R16_UINT, 0);
    context->DrawIndexedInstanced(1, 3, 2, -3, 1);
    EXPECT_EQ(readRgba8(target.texture.get()), expectedRow(1, 3));
}

TEST_F(InstancedDrawingTest, IndirectDrawsTakeTheirArgumentsFromTheBuffer) {
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = 64;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.MiscFlags = D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS;
    // At byte 4: 1 vertex, 3 instances from vertex 0 and instance 1. At byte 24: 1 index, 2
    // instances from index 1, base vertex -3, instance 2.
    const UINT arguments[16] = {0, 1, 3, 0, 1, 0, 1, 2, 1, UINT(-3), 2};
    const D3D11_SUBRESOURCE_DATA data{arguments, 0, 0};
    ID3D11Buffer* created = nullptr;
    ASSERT_EQ(device->CreateBuffer(&desc, &data, &created), S_OK);
    ComRef<ID3D11Buffer> argumentBuffer = ComRef<ID3D11Buffer>::adopt(created);

    Target target = createTarget(8, 1);
    bindInstancing();
    context->DrawInstancedIndirect(argumentBuffer.get(), 4);
    EXPECT_EQ(readRgba8(target.texture.get()), expectedRow(1, 3));

    // Index 1 (9) reads past the vertex buffer and draws nothing; with the index buffer bound two
    // bytes in, the arguments' first index is the buffer's index 2 (3), the vertex itself.
    const std::uint16_t indices[] = {9, 9, 3};
    ComRef<ID3D11Buffer> indexBuffer = createBuffer(D3D11_BIND_INDEX_BUFFER, sizeof(indices), indices);
    for (const UINT indexOffset : {0u, 2u}) {
        target = createTarget(8, 1);
        bindInstancing();
        context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R16_UINT, indexOffset);
        context->DrawIndexedInstancedIndirect(argumentBuffer.get(), 24);
        EXPECT_EQ(readRgba8(target.texture.get()), indexOffset == 0 ? expectedRow(0, 0) : expectedRow(2, 2))
            << "index offset " << indexOffset;
    }

    // Arguments outside the buffer, misaligned, or in a buffer not made for them draw nothing.
    ComRef<ID3D11Buffer> plain = createBuffer(D3D11_BIND_VERTEX_BUFFER, 64, arguments);
    target = createTarget(8, 1);
    bindInstancing();
    context->DrawInstancedIndirect(argumentBuffer.get(), 52);
    context->DrawInstancedIndirect(argumentBuffer.get(), 2);
    context->DrawInstancedIndirect(argumentBuffer.get(), UINT(-4));
    context->DrawInstancedIndirect(plain.get(), 4);
    context->DrawIndexedInstancedIndirect(argumentBuffer.get(), 48);
    EXPECT_EQ(readRgba8(target.texture.get()), expectedRow(0, 0));
}

TEST_F(InstancedDrawingTest, VertexAndPrimitiveIdsNumberWhatTheDrawMakes) {
    // Four triangles, two per half of a 2x1 target; each pixel shows the primitive covering its
    // centre and the vertex IDs of that triangle's first vertex, read from the index buffer.
    Target target = createTarget(2, 1);
    const char* vertex = R"(
struct Output { float4 position : SV_Position; nointerpolation uint vertexId : VERTEXID; };
Output main(float2 position : POSITION, uint vertexId : SV_VertexID) {
    Output output;
    output.position = float4(position, 0.5, 1);
    output.vertexId = vertexId;
    return output;
}
)";
    const std::vector<std::uint8_t> code = compile(vertex, "vs_5_0");
    ID3D11VertexShader* shader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &shader), S_OK);
    ComRef<ID3D11VertexShader> shaderRef = ComRef<ID3D11VertexShader>::adopt(shader);
    const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* inputLayout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(&element, 1, code.data(), code.size(), &inputLayout), S_OK);
    ComRef<ID3D11InputLayout> inputLayoutRef = ComRef<ID3D11InputLayout>::adopt(inputLayout);
    // Vertices 0..5: the left half's corners; 6..11 the right half's, referenced in that order.
    const float positions[] = {-1, -1, -1, 1, 0, 1, -1, -1, 0, 1, 0, -1, 0, -1, 0, 1, 1, 1, 0, -1, 1, 1, 1, -1};
    ComRef<ID3D11Buffer> vertexBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof(positions), positions);
    const std::uint32_t indices[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ComRef<ID3D11Buffer> indexBuffer = createBuffer(D3D11_BIND_INDEX_BUFFER, sizeof(indices), indices);
    ID3D11Buffer* vertexBuffers[] = {vertexBuffer.get()};
    const UINT stride = 8, offset = 0;
    context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
    context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R32_UINT, 0);
    context->IASetInputLayout(inputLayout);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(shader, nullptr, 0);
    ComRef<ID3D11PixelShader> ids = pixelShader(R"(
float4 main(float4 position : SV_Position, nointerpolation uint vertexId : VERTEXID, uint primitive : SV_PrimitiveID) : SV_Target {
    return float4(primitive / 255.0, vertexId / 255.0, 0, 1);
}
)");
    context->PSSetShader(ids.get(), nullptr, 0);
    context->DrawIndexed(12, 0, 0);
    // The pixel centres (0.5, 0.5) and (1.5, 0.5) lie in the second triangle of each half: 1 and 3.
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    EXPECT_EQ(pixels[0].r, 1);
    EXPECT_EQ(pixels[1].r, 3);
    // The provoking vertex of triangle t is its first: vertex 3 t.
    EXPECT_EQ(pixels[0].g, 3);
    EXPECT_EQ(pixels[1].g, 9);
}

TEST_F(InstancedDrawingTest, AGeometryShaderDrawsEachCubeFaceThroughOneLayeredTarget) {
    D3D11_TEXTURE2D_DESC desc =
        textureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
    desc.ArraySize = 6;
    desc.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
    ComRef<ID3D11Texture2D> cube = createTexture(desc);
    ComRef<ID3D11RenderTargetView> faces = createRenderTargetView(cube.get());  // all six slices
    ID3D11RenderTargetView* views[] = {faces.get()};
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(2, 2);

    const std::vector<std::uint8_t> geometryCode = compile(R"(
struct Output { float4 position : SV_Position; float face : FACE; uint slice : SV_RenderTargetArrayIndex; };
[maxvertexcount(18)]
void main(triangle float4 input[3] : SV_Position, inout TriangleStream<Output> stream) {
    for (uint face = 0; face < 6; ++face) {
        for (uint corner = 0; corner < 3; ++corner) {
            Output output;
            output.position = input[corner];
            output.face = face;
            output.slice = face;
            stream.Append(output);
        }
        stream.RestartStrip();
    }
}
)", "gs_5_0");
    ID3D11GeometryShader* geometry = nullptr;
    ASSERT_EQ(device->CreateGeometryShader(geometryCode.data(), geometryCode.size(), nullptr, &geometry), S_OK);
    ComRef<ID3D11GeometryShader> geometryRef = ComRef<ID3D11GeometryShader>::adopt(geometry);
    context->GSSetShader(geometry, nullptr, 0);
    ComRef<ID3D11PixelShader> byFace = pixelShader(R"(
float4 main(float4 position : SV_Position, float face : FACE) : SV_Target { return float4((face + 1) * 40 / 255.0, 0, 0, 1); }
)");
    drawTriangles(byFace.get(), fullScreenQuad());
    context->GSSetShader(nullptr, nullptr, 0);
    context->OMSetRenderTargets(0, nullptr, nullptr);
    for (UINT face = 0; face < 6; ++face) {
        EXPECT_EQ(readRgba8(cube.get(), face), std::vector<Rgba8>(4, Rgba8{std::uint8_t((face + 1) * 40), 0, 0, 255}))
            << "face " << face;
    }
}

TEST_F(InstancedDrawingTest, AGeometryShaderSendsEachPrimitiveToTheViewportItNames) {
    Target target = createTarget(4, 1);
    // Viewport 0 is the left half, viewport 1 the right half.
    const D3D11_VIEWPORT viewports[2] = {{0, 0, 2, 1, 0, 1}, {2, 0, 2, 1, 0, 1}};
    context->RSSetViewports(2, viewports);
    const std::vector<std::uint8_t> geometryCode = compile(R"(
struct Output { float4 position : SV_Position; uint viewport : SV_ViewportArrayIndex; };
[maxvertexcount(3)]
void main(triangle float4 input[3] : SV_Position, inout TriangleStream<Output> stream) {
    for (uint corner = 0; corner < 3; ++corner) {
        Output output;
        output.position = input[corner];
        output.viewport = 1;
        stream.Append(output);
    }
}
)", "gs_5_0");
    ID3D11GeometryShader* geometry = nullptr;
    ASSERT_EQ(device->CreateGeometryShader(geometryCode.data(), geometryCode.size(), nullptr, &geometry), S_OK);
    ComRef<ID3D11GeometryShader> geometryRef = ComRef<ID3D11GeometryShader>::adopt(geometry);
    context->GSSetShader(geometry, nullptr, 0);
    drawQuad(pixelShaderReturning("", "float4(1, 1, 1, 1)").get());
    context->GSSetShader(nullptr, nullptr, 0);
    const Rgba8 white{255, 255, 255, 255}, empty{0, 0, 0, 0};
    EXPECT_EQ(readRgba8(target.texture.get()), (std::vector<Rgba8>{empty, empty, white, white}));
}

}  // namespace
}  // namespace d3d11_test
