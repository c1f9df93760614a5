// Stream output: vertices captured from a geometry or a vertex shader into buffers (partial
// components, gaps, strides, two slots), offsets and appending, DrawAuto drawing what was
// captured, the statistics and overflow queries, and the creation call's validation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

// The quad shader's 0.25 offset depends on this size: one pixel spans 2 / 16 = 0.125 in clip
// space, so 0.25 is two pixels and a quad is four pixels wide. Changing the size means changing
// that offset and the range in expectedQuads too.
constexpr UINT kSize = 16;
// Fills output buffers before a draw. None of the streamed values in these tests equals it, so a
// float that still holds it was not written.
constexpr float kSentinel = -7.0f;

// Each point becomes a quad of 4 x 4 pixels around it, emitted as two triangles of a list.
const char* const kQuadShader = R"(
struct PointOutput { float4 position : SV_Position; float2 colour : TEXCOORD0; };
struct QuadVertex { float4 position : SV_Position; float2 colour : TEXCOORD0; };
[maxvertexcount(6)]
void main(point PointOutput input[1], inout TriangleStream<QuadVertex> stream) {
    const float2 corners[6] = { float2(-1, -1), float2(1, -1), float2(-1, 1),
                                float2(-1, 1), float2(1, -1), float2(1, 1) };
    [unroll] for (int i = 0; i < 6; ++i) {
        QuadVertex output;
        output.position = input[0].position + float4(corners[i] * 0.25, 0, 0);
        output.colour = input[0].colour;
        stream.Append(output);
        if (i == 2) stream.RestartStrip();
    }
}
)";

// Draws captured quad vertices again: position and colour as the geometry shader wrote them.
const char* const kCapturedVertexShader = R"(
struct Captured { float4 position : POSITION; float2 colour : TEXCOORD0; };
struct Output { float4 position : SV_Position; float2 colour : TEXCOORD0; };
Output main(Captured input) { Output output; output.position = input.position; output.colour = input.colour; return output; }
)";

// Red is constantly 1, so a covered pixel differs from the cleared target whatever its green and
// blue are. Those two come from the captured TEXCOORD values.
const char* const kColourShader = R"(
float4 main(float4 position : SV_Position, float2 colour : TEXCOORD0) : SV_Target { return float4(1, colour, 1); }
)";

// A vertex shader whose outputs are streamed without a geometry shader.
const char* const kVertexOutputs = R"(
struct Output { float4 position : SV_Position; float2 uv : TEXCOORD0; float3 normal : NORMAL; };
Output main(float3 position : POSITION, float2 uv : TEXCOORD0) {
    Output output;
    output.position = float4(position, 1);
    output.uv = uv;
    output.normal = float3(uv, position.x + 10);
    return output;
}
)";

// Entry fields are stream, semantic, semantic index, first component, component count and output
// slot. Four position floats followed by two colour floats put the colour at byte 16, where the
// redraw's input layout reads it.
const D3D11_SO_DECLARATION_ENTRY kQuadDeclaration[] = {
    {0, "SV_POSITION", 0, 0, 4, 0},
    {0, "TEXCOORD", 0, 0, 2, 0},
};
// (4 + 2) floats of 4 bytes each, with no padding between vertices.
constexpr UINT kQuadStride = 24;

// Captures just the uv pair; the position and normal that the vertex shader also writes are left
// out of the buffer.
const D3D11_SO_DECLARATION_ENTRY kUvDeclaration[] = {{0, "TEXCOORD", 0, 0, 2, 0}};
constexpr UINT kUvStride = 8;

// Column and row name a corner of the pixel grid, not a pixel centre, so a quad reaching two
// pixels each way has its edges on pixel boundaries. Green and blue travel as the vertex's texture
// coordinates.
struct Point {
    int column, row;
    float green, blue;
};
// The quads cover columns 2 to 5, rows 2 to 5 and columns 10 to 13, rows 8 to 11, so they neither
// overlap nor leave the target. Colours of 0 and 1 convert to 8 bits exactly.
const Point kPoints[] = {{4, 4, 0.0f, 1.0f}, {12, 10, 1.0f, 0.0f}};

// Converts grid coordinates to clip space, flipping y because rows count downwards. With a size of
// 16, (12, 10) becomes x = -1 + 24/16 = 0.5 and y = 1 - 20/16 = -0.25.
Vertex vertexAt(const Point& point) {
    return {-1.0f + 2.0f * float(point.column) / kSize, 1.0f - 2.0f * float(point.row) / kSize, 0.5f, point.green,
            point.blue};
}

class StreamOutputTest : public StageTest {
protected:
    // Both triangles of the quad shader wind counter-clockwise, which Direct3D treats as
    // back-facing by default, so culling is turned off to keep them.
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        setRasterizer(D3D11_CULL_NONE, TRUE);
    }

    // Compiles the source and creates a geometry shader object that also streams its output. With
    // vertex shader code ("vs_5_0") the object has no geometry program of its own: it streams what
    // the vertex shader outputs. Strides are taken by value so that callers can pass a braced
    // list, one stride per output slot.
    ComRef<ID3D11GeometryShader> streamOutputShader(const char* source, const char* profile,
                                                    const D3D11_SO_DECLARATION_ENTRY* entries, UINT entryCount,
                                                    std::vector<UINT> strides, UINT rasterizedStream) {
        const std::vector<std::uint8_t> code = compile(source, profile);
        ID3D11GeometryShader* shader = nullptr;
        // A non-fatal check, because googletest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_EQ(device->CreateGeometryShaderWithStreamOutput(code.data(), code.size(), entries, entryCount,
                                                               strides.data(), UINT(strides.size()), rasterizedStream,
                                                               nullptr, &shader),
                  S_OK);
        return ComRef<ID3D11GeometryShader>::adopt(shader);
    }

    // The size must be a multiple of four bytes, since the initial data is built from whole
    // floats. Callers that later read the buffer as vertices add the vertex buffer flag through
    // extraBind.
    ComRef<ID3D11Buffer> outputBuffer(UINT bytes, UINT extraBind = 0) {
        const std::vector<float> sentinels(bytes / sizeof(float), kSentinel);
        return createBuffer(D3D11_BIND_STREAM_OUTPUT | extraBind, bytes, sentinels.data());
    }

    // Binds the buffer to output slot 0 and clears the other slots. The offset is in bytes: a real
    // offset sets where writing starts, while UINT(-1) continues at the position the buffer itself
    // remembers from earlier stream output.
    void setTarget(ID3D11Buffer* buffer, UINT offset) {
        ID3D11Buffer* buffers[] = {buffer};
        context->SOSetTargets(1, buffers, &offset);
    }

    // Returns the whole buffer as floats, including parts no draw has written, so tests can check
    // that the sentinels around the data survive.
    std::vector<float> floatsOf(ID3D11Buffer* buffer) {
        D3D11_BUFFER_DESC desc{};
        buffer->GetDesc(&desc);
        // The CPU can't read the output buffer directly, so its content goes through a staging
        // buffer. That has no bind flags, as staging resources allow none, and the same byte
        // width, as CopyResource requires equal sizes.
        D3D11_BUFFER_DESC stagingDesc{desc.ByteWidth, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
        ID3D11Buffer* staging = nullptr;
        EXPECT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
        ComRef<ID3D11Buffer> owned = ComRef<ID3D11Buffer>::adopt(staging);
        context->CopyResource(staging, buffer);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // Without the do-not-wait flag, this read waits until the GPU has finished the draws and
        // the copy queued before it, so no explicit flush or fence is needed.
        EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        std::vector<float> floats(desc.ByteWidth / sizeof(float));
        std::memcpy(floats.data(), mapped.pData, floats.size() * sizeof(float));
        context->Unmap(staging, 0);
        return floats;
    }

    // Binds the vertex shader that streams its outputs, with points of uv (2i + 1, 2i + 2).
    void bindUvPoints(UINT count) {
        std::vector<Vertex> points;
        // Point 0 is (0, 0, 0.5) with uv (1, 2), point 1 is (0.25, -0.5, 0.5) with uv (3, 4).
        // Every uv component has a different value, so a misplaced or repeated vertex shows up in
        // the comparison.
        for (UINT i = 0; i < count; ++i) points.push_back({0.25f * float(i), -0.5f * float(i), 0.5f, 2.0f * i + 1, 2.0f * i + 2});
        bindVertices(kVertexOutputs, points, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
    }

    Target target;
};

// Builds the image row by row, starting from the cleared colour. A half-open range from -2 to +2
// gives four pixels: for column 4 these are 2, 3, 4 and 5, whose centres lie inside a quad
// spanning 2 to 6.
std::vector<Rgba8> expectedQuads() {
    std::vector<Rgba8> pixels(kSize * kSize, Rgba8{0, 0, 0, 0});
    for (const Point& point : kPoints) {
        for (int row = point.row - 2; row < point.row + 2; ++row) {
            for (int column = point.column - 2; column < point.column + 2; ++column) {
                pixels[row * kSize + column] = {255, std::uint8_t(point.green * 255), std::uint8_t(point.blue * 255), 255};
            }
        }
    }
    return pixels;
}

// Runs a capture pass and then a redraw for each case. The capture pass is checked by its image
// and by the floats in the buffer; the redraw must produce the same quads from the buffer alone.
TEST_F(StreamOutputTest, GeometryShaderOutputIsCapturedAndDrawnAgainByDrawAuto) {
    const struct {
        UINT rasterizedStream;
        // Whether the capture pass itself should colour the target. Without a rasterized stream
        // the vertices reach just the buffer; with stream 0 rasterized they reach both the buffer
        // and the screen.
        bool capturePassDraws;
    } cases[] = {{D3D11_SO_NO_RASTERIZED_STREAM, false}, {0, true}};
    const std::vector<Vertex> points = {vertexAt(kPoints[0]), vertexAt(kPoints[1])};
    const std::vector<Rgba8> quads = expectedQuads();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rasterized stream " << c.rasterizedStream);
        const float clear[4] = {0, 0, 0, 0};
        // The previous case leaves its redrawn quads in the target, which would otherwise look
        // like output of this capture pass.
        context->ClearRenderTargetView(target.view.get(), clear);
        ComRef<ID3D11GeometryShader> capture =
            streamOutputShader(kQuadShader, "gs_5_0", kQuadDeclaration, 2, {kQuadStride}, c.rasterizedStream);
        ComRef<ID3D11PixelShader> colour = pixelShader(kColourShader);
        // Two points give six vertices each, so 12 x 24 = 288 bytes hold the capture exactly. The
        // vertex buffer flag lets the same buffer feed DrawAuto.
        ComRef<ID3D11Buffer> captured = outputBuffer(12 * kQuadStride, D3D11_BIND_VERTEX_BUFFER);
        bindVertices(kPassThroughVertexShader, points, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
        context->GSSetShader(capture.get(), nullptr, 0);
        context->PSSetShader(colour.get(), nullptr, 0);
        setTarget(captured.get(), 0);
        context->Draw(2, 0);
        // The buffer must leave the output stage before it is bound as a vertex buffer; Direct3D
        // 11 does not allow one resource to be written and read by the pipeline at once.
        context->SOSetTargets(0, nullptr, nullptr);
        // The redraw sends triangles, while the capture shader takes points, so the geometry stage
        // has to be empty by then.
        context->GSSetShader(nullptr, nullptr, 0);
        ID3D11RenderTargetView* views[] = {target.view.get()};
        context->OMSetRenderTargets(1, views, nullptr);
        // Comparing the two booleans covers both cases: the image must match the quads when stream
        // 0 is rasterized and must differ from them when nothing is.
        EXPECT_EQ(readRgba8(target.texture.get()) == quads, c.capturePassDraws);

        // The first vertex of each quad is its lower-left corner, in the point's colour.
        const std::vector<float> floats = floatsOf(captured.get());
        for (std::size_t quad = 0; quad < 2; ++quad) {
            const Vertex point = vertexAt(kPoints[quad]);
            // Six vertices of six floats each, so the second quad starts at float 36.
            const float* first = &floats[quad * 6 * 6];
            // Corner (-1, -1) scaled by 0.25 is added to the point. For the point at (4, 4), which
            // is (-0.5, 0.5) in clip space, the expected x and y are -0.75 and 0.25.
            const float expected[6] = {point.x - 0.25f, point.y - 0.25f, 0.5f, 1.0f, point.u, point.v};
            for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(first[i], expected[i]) << "quad " << quad << ", float " << i;
        }

        // In the second case the capture pass has already drawn the quads, so without this clear
        // the final check would pass even if DrawAuto drew nothing.
        context->ClearRenderTargetView(target.view.get(), clear);
        // The bytecode is needed separately, because CreateInputLayout checks the elements against
        // the shader's input signature.
        const std::vector<std::uint8_t> code = compile(kCapturedVertexShader, "vs_5_0");
        ComRef<ID3D11VertexShader> redraw = vertexShader(kCapturedVertexShader);
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ID3D11InputLayout* rawLayout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &rawLayout), S_OK);
        ComRef<ID3D11InputLayout> layout = ComRef<ID3D11InputLayout>::adopt(rawLayout);
        ID3D11Buffer* buffers[] = {captured.get()};
        const UINT stride = kQuadStride, offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetInputLayout(layout.get());
        // Stream output writes strips as separate triangles, so the buffer holds three full
        // vertices per triangle and must be read as a list.
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(redraw.get(), nullptr, 0);
        // No vertex count is passed. It follows from the bytes streamed into the buffer in slot 0
        // and the bound stride: 288 / 24 = 12 vertices.
        context->DrawAuto();
        EXPECT_EQ(readRgba8(target.texture.get()), quads);
    }
}

TEST_F(StreamOutputTest, VertexShaderOutputsGoToTwoSlotsWithPartialComponentsGapsAndStrides) {
    // Slot 0: position.yz, a one-component gap, uv, and a stride one float longer; slot 1: normal.
    const D3D11_SO_DECLARATION_ENTRY entries[] = {
        {0, "SV_Position", 0, 1, 2, 0},
        {0, nullptr, 0, 0, 1, 0},
        {0, "TEXCOORD", 0, 0, 2, 0},
        {0, "NORMAL", 0, 0, 3, 1},
    };
    // Hides the file-level array of the same name; in this test it is a count.
    constexpr UINT kPoints = 3;
    bindUvPoints(kPoints);
    // Slot 0's entries take 2 + 1 + 2 floats, or 20 bytes, so its stride of 24 leaves a sixth
    // float unwritten per vertex. Slot 1's three floats fill its stride of 12.
    ComRef<ID3D11GeometryShader> capture =
        streamOutputShader(kVertexOutputs, "vs_5_0", entries, 4, {24, 12}, D3D11_SO_NO_RASTERIZED_STREAM);
    // The 8 extra bytes are too few for another vertex and must keep their sentinels, which shows
    // that nothing is written past the third one.
    ComRef<ID3D11Buffer> first = outputBuffer(kPoints * 24 + 8);
    ComRef<ID3D11Buffer> second = outputBuffer(kPoints * 12);
    ID3D11Buffer* buffers[] = {first.get(), second.get()};
    const UINT offsets[] = {0, 0};
    // Both slots are set in one call because each call replaces the whole set; calling setTarget
    // twice would leave just the last buffer bound.
    context->SOSetTargets(2, buffers, offsets);
    context->GSSetShader(capture.get(), nullptr, 0);
    context->Draw(kPoints, 0);

    std::vector<float> expectedFirst, expectedSecond;
    for (UINT i = 0; i < kPoints; ++i) {
        const float x = 0.25f * float(i), y = -0.5f * float(i), u = 2.0f * i + 1, v = 2.0f * i + 2;
        // Both the declared gap and the tail of the stride keep the sentinel. For vertex 1 slot 0
        // holds -0.5, 0.5, sentinel, 3, 4, sentinel, and slot 1 holds 3, 4, 10.25.
        for (float value : {y, 0.5f, kSentinel, u, v, kSentinel}) expectedFirst.push_back(value);
        for (float value : {u, v, x + 10}) expectedSecond.push_back(value);
    }
    expectedFirst.push_back(kSentinel);
    expectedFirst.push_back(kSentinel);
    EXPECT_EQ(floatsOf(first.get()), expectedFirst);
    EXPECT_EQ(floatsOf(second.get()), expectedSecond);
}

TEST_F(StreamOutputTest, OffsetsPlaceTheDataAndMinusOneAppends) {
    bindUvPoints(4);
    ComRef<ID3D11GeometryShader> capture =
        streamOutputShader(kVertexOutputs, "vs_5_0", kUvDeclaration, 1, {kUvStride}, D3D11_SO_NO_RASTERIZED_STREAM);
    // Room for six points: the first stays free because of the offset, four are written, and the
    // last stays free to show where writing stopped.
    ComRef<ID3D11Buffer> captured = outputBuffer(6 * kUvStride, D3D11_BIND_VERTEX_BUFFER);
    ComRef<ID3D11Query> statistics = createQuery(D3D11_QUERY_SO_STATISTICS);
    context->GSSetShader(capture.get(), nullptr, 0);
    // The query spans both bindings, so its result adds up the draws before and after the
    // rebinding: 2 + 1 + 1 points.
    context->Begin(statistics.get());
    setTarget(captured.get(), kUvStride);
    context->Draw(2, 0);
    context->Draw(1, 2);  // continues after the first draw
    // Unbinding first makes the append below depend on the position stored with the buffer, not on
    // a binding that is still active.
    context->SOSetTargets(0, nullptr, nullptr);
    setTarget(captured.get(), UINT(-1));  // appends after what the buffer holds
    context->Draw(1, 3);
    context->End(statistics.get());
    context->SOSetTargets(0, nullptr, nullptr);

    // In pairs: an untouched point, points 0 and 1 from the first draw, point 2 from the second,
    // point 3 from the appending draw, and another untouched point.
    const std::vector<float> expected = {kSentinel, kSentinel, 1, 2, 3, 4, 5, 6, 7, 8, kSentinel, kSentinel};
    EXPECT_EQ(floatsOf(captured.get()), expected);
    const auto counts = queryResult<D3D11_QUERY_DATA_SO_STATISTICS>(statistics.get());
    EXPECT_EQ(counts.NumPrimitivesWritten, 4u);
    EXPECT_EQ(counts.PrimitivesStorageNeeded, 4u);

    // DrawAuto draws the buffer up to the end of the appended data: five points of eight bytes.
    const std::vector<std::uint8_t> code = compile(
        "float4 main(float2 uv : TEXCOORD0) : SV_Position { return float4(0, 0, 0.5, 1); }", "vs_5_0");
    ID3D11VertexShader* rawShader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &rawShader), S_OK);
    ComRef<ID3D11VertexShader> uvShader = ComRef<ID3D11VertexShader>::adopt(rawShader);
    // Reads the buffer in the 8-byte layout it was captured in. The shader ignores the value for
    // its position, as the check below looks at the vertex count and not at pixels.
    const D3D11_INPUT_ELEMENT_DESC element{"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* rawLayout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(&element, 1, code.data(), code.size(), &rawLayout), S_OK);
    ComRef<ID3D11InputLayout> layout = ComRef<ID3D11InputLayout>::adopt(rawLayout);
    ID3D11Buffer* buffers[] = {captured.get()};
    // With a vertex buffer offset of 0 the count runs from the start of the buffer, so it includes
    // the skipped first point: 40 bytes / 8 = 5, although four were streamed.
    const UINT stride = kUvStride, offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetInputLayout(layout.get());
    context->VSSetShader(uvShader.get(), nullptr, 0);
    context->GSSetShader(nullptr, nullptr, 0);
    ComRef<ID3D11Query> pipeline = createQuery(D3D11_QUERY_PIPELINE_STATISTICS);
    context->Begin(pipeline.get());
    context->DrawAuto();
    context->End(pipeline.get());
    EXPECT_EQ(queryResult<D3D11_QUERY_DATA_PIPELINE_STATISTICS>(pipeline.get()).IAVertices, 5u);
}

// Each case gets a fresh buffer and fresh queries, while the points and the capture shader stay
// bound throughout.
TEST_F(StreamOutputTest, StatisticsAndOverflowPredicatesFollowTheRoomInTheBuffer) {
    const struct {
        UINT capacity;  // points the buffer holds
        UINT draws;     // of three points each
        // The smaller of the capacity and the points drawn. With room for 5 and two draws, 6
        // points are needed, 5 are written and overflow is reported; with room for 3, the second
        // draw writes nothing.
        UINT64 written;
        BOOL overflow;
    } cases[] = {{2, 1, 2, TRUE}, {3, 1, 3, FALSE}, {5, 1, 3, FALSE}, {5, 2, 5, TRUE}, {3, 2, 3, TRUE}};
    bindUvPoints(3);
    ComRef<ID3D11GeometryShader> capture =
        streamOutputShader(kVertexOutputs, "vs_5_0", kUvDeclaration, 1, {kUvStride}, D3D11_SO_NO_RASTERIZED_STREAM);
    context->GSSetShader(capture.get(), nullptr, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "room for " << c.capacity << " points, " << c.draws << " draws");
        ComRef<ID3D11Buffer> captured = outputBuffer(c.capacity * kUvStride);
        ComRef<ID3D11Query> statistics = createQuery(D3D11_QUERY_SO_STATISTICS_STREAM0);
        std::vector<ComRef<ID3D11Predicate>> overflows;
        // Stream 0 is the one stream in use here, so the predicate for all streams and the one for
        // stream 0 must give the same answer.
        for (D3D11_QUERY kind : {D3D11_QUERY_SO_OVERFLOW_PREDICATE, D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM0}) {
            const D3D11_QUERY_DESC desc{kind, 0};
            ID3D11Predicate* predicate = nullptr;
            ASSERT_EQ(device->CreatePredicate(&desc, &predicate), S_OK);
            overflows.push_back(ComRef<ID3D11Predicate>::adopt(predicate));
            context->Begin(predicate);
        }
        context->Begin(statistics.get());
        // Set once, before the draws. Setting the target again inside the loop with offset 0 would
        // rewind the buffer, and the second draw would overwrite the first instead of running out
        // of room.
        setTarget(captured.get(), 0);
        for (UINT draw = 0; draw < c.draws; ++draw) context->Draw(3, 0);
        context->End(statistics.get());
        for (const ComRef<ID3D11Predicate>& overflow : overflows) context->End(overflow.get());
        context->SOSetTargets(0, nullptr, nullptr);

        const auto counts = queryResult<D3D11_QUERY_DATA_SO_STATISTICS>(statistics.get());
        EXPECT_EQ(counts.NumPrimitivesWritten, c.written);
        // Counts what the draws would have needed, whether it fitted or not: 3 for one draw and 6
        // for two. Its excess over the written count is the overflow.
        EXPECT_EQ(counts.PrimitivesStorageNeeded, 3u * c.draws);
        for (const ComRef<ID3D11Predicate>& overflow : overflows) {
            EXPECT_EQ(queryResult<BOOL>(overflow.get()), c.overflow);
        }
    }
}

TEST_F(StreamOutputTest, CreationValidatesTheDeclarationAgainstTheOutputSignature) {
    using Entry = D3D11_SO_DECLARATION_ENTRY;
    // These two entries match the quad shader's output and fill 16 and 8 bytes; the table combines
    // them with entries that break a rule.
    const Entry position{0, "SV_POSITION", 0, 0, 4, 0};
    const Entry colour{0, "TEXCOORD", 0, 0, 2, 0};
    // Refused rows stay close to a valid declaration, so the named fault is what decides. For
    // example, position and colour need 24 bytes, so a stride of 20 is too short, and a start
    // component of 2 with a count of 3 runs past the four components of a register. The wide gap
    // is accepted: 4 + 6 floats make its stride of 40.
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::vector<UINT> strides;
        UINT rasterizedStream;
        HRESULT expected;
    } cases[] = {
        {"the quad declaration", {position, colour}, {24}, 0, S_OK},
        {"semantic names ignore case", {{0, "texcoord", 0, 0, 2, 0}}, {8}, 0, S_OK},
        {"the index may be part of the name", {{0, "TEXCOORD0", 0, 0, 2, 0}}, {8}, 0, S_OK},
        {"strides left to the declaration", {position, colour}, {}, 0, S_OK},
        {"a gap wider than a register", {position, {0, nullptr, 0, 0, 6, 0}}, {40}, 0, S_OK},
        {"no rasterized stream", {position}, {16}, D3D11_SO_NO_RASTERIZED_STREAM, S_OK},
        {"rasterizing stream 3", {position}, {16}, 3, S_OK},
        {"rasterizing stream 4", {position}, {16}, 4, E_INVALIDARG},
        {"stream 4", {{4, "SV_POSITION", 0, 0, 4, 0}}, {16}, 0, E_INVALIDARG},
        {"a stream the shader does not write", {{1, "SV_POSITION", 0, 0, 4, 0}}, {16}, 0, E_INVALIDARG},
        {"output slot 4", {{0, "SV_POSITION", 0, 0, 4, 4}}, {16}, 0, E_INVALIDARG},
        {"a semantic the shader does not write", {{0, "NORMAL", 0, 0, 3, 0}}, {12}, 0, E_INVALIDARG},
        {"a semantic index the shader does not write", {{0, "TEXCOORD", 1, 0, 2, 0}}, {8}, 0, E_INVALIDARG},
        {"components past the register", {{0, "SV_POSITION", 0, 2, 3, 0}}, {12}, 0, E_INVALIDARG},
        {"components past the output", {{0, "TEXCOORD", 0, 1, 2, 0}}, {8}, 0, E_INVALIDARG},
        {"no components", {{0, "TEXCOORD", 0, 0, 0, 0}}, {8}, 0, E_INVALIDARG},
        {"a gap of no components", {{0, nullptr, 0, 0, 0, 0}}, {8}, 0, E_INVALIDARG},
        {"a stride shorter than the entries", {position, colour}, {20}, 0, E_INVALIDARG},
        {"a stride that is no multiple of 4", {position}, {18}, 0, E_INVALIDARG},
        {"a stride over 2048 bytes", {position}, {2052}, 0, E_INVALIDARG},
        {"five strides", {position}, {16, 16, 16, 16, 16}, 0, E_INVALIDARG},
        {"a slot without a stride", {position, {0, "TEXCOORD", 0, 0, 2, 1}}, {16}, 0, E_INVALIDARG},
    };
    const std::vector<std::uint8_t> code = compile(kQuadShader, "gs_5_0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A non-null marker that is not a real object. A refused call has to overwrite it with
        // null, which a pointer starting as null could not show.
        ID3D11GeometryShader* shader = reinterpret_cast<ID3D11GeometryShader*>(std::uintptr_t(0x10));
        EXPECT_EQ(device->CreateGeometryShaderWithStreamOutput(code.data(), code.size(), c.entries.data(),
                                                               UINT(c.entries.size()), c.strides.data(),
                                                               UINT(c.strides.size()), c.rasterizedStream, nullptr,
                                                               &shader),
                  c.expected);
        EXPECT_EQ(shader == nullptr, FAILED(c.expected));
        if (SUCCEEDED(c.expected) && shader) shader->Release();
        // The same arguments without an output pointer ask for validation alone. Direct3D answers
        // S_FALSE where creation would have succeeded and the usual error where it would not.
        EXPECT_EQ(device->CreateGeometryShaderWithStreamOutput(code.data(), code.size(), c.entries.data(),
                                                               UINT(c.entries.size()), c.strides.data(),
                                                               UINT(c.strides.size()), c.rasterizedStream, nullptr,
                                                               nullptr),
                  c.expected == S_OK ? S_FALSE : c.expected);
    }

    // The code may come from a vertex shader, not from a pixel shader; a declaration too long
    // for four streams and a missing declaration or strides array are refused.
    const std::vector<std::uint8_t> vertexCode = compile(kVertexOutputs, "vs_5_0");
    const std::vector<std::uint8_t> pixelCode = compile(kColourShader, "ps_5_0");
    // One entry more than the limit: 4 streams x 128 components + 1 = 513. The entry repeated is
    // valid by itself, and the table passes no strides with it, so the length is what gets
    // refused.
    const std::vector<Entry> tooMany(D3D11_SO_STREAM_COUNT * D3D11_SO_OUTPUT_COMPONENT_COUNT + 1, colour);
    // Matches the 8 bytes of the colour entry, which the quad shader and the streaming vertex
    // shader both satisfy with their TEXCOORD0 output.
    const UINT stride = 8;
    const struct {
        const char* what;
        // A pointer, so that null can stand for the call without code; it is then passed on as a
        // null address with length 0.
        const std::vector<std::uint8_t>* code;
        const Entry* entries;
        UINT entryCount;
        const UINT* strides;
        UINT strideCount;
        HRESULT expected;
    } calls[] = {
        {"vertex shader code", &vertexCode, &colour, 1, &stride, 1, S_OK},
        {"pixel shader code", &pixelCode, &colour, 1, &stride, 1, E_INVALIDARG},
        {"no code", nullptr, &colour, 1, &stride, 1, E_INVALIDARG},
        {"too many entries", &code, tooMany.data(), UINT(tooMany.size()), nullptr, 0, E_INVALIDARG},
        {"a null declaration", &code, nullptr, 1, &stride, 1, E_INVALIDARG},
        {"a null strides array", &code, &colour, 1, nullptr, 1, E_INVALIDARG},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        ID3D11GeometryShader* shader = nullptr;
        EXPECT_EQ(device->CreateGeometryShaderWithStreamOutput(c.code ? c.code->data() : nullptr,
                                                               c.code ? c.code->size() : 0, c.entries, c.entryCount,
                                                               c.strides, c.strideCount, 0, nullptr, &shader),
                  c.expected);
        // Released whenever a shader came back, even if the result code was not the expected one,
        // so a failed expectation does not also leak the object.
        if (shader) shader->Release();
    }
}

}  // namespace
}  // namespace d3d11_test
