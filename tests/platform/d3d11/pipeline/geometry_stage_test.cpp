// Point lists through a geometry shader that grows each point into a quad, and the pipeline
// after the geometry stage is unbound again.
#include <gtest/gtest.h>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

// A quad of 4 x 4 pixels on a 16 x 16 target around each point, emitted as a strip that is
// counter-clockwise on screen. Its output struct lists the members in another order than the
// vertex stage's.
const char* const kQuadShader = R"(
struct PointOutput { float4 position : SV_Position; float2 colour : TEXCOORD0; };
struct QuadVertex { float2 colour : TEXCOORD0; float4 position : SV_Position; };
[maxvertexcount(4)]
void main(point PointOutput input[1], inout TriangleStream<QuadVertex> stream) {
    const float2 corners[4] = { float2(-1, -1), float2(1, -1), float2(-1, 1), float2(1, 1) };
    [unroll] for (int i = 0; i < 4; ++i) {
        QuadVertex output;
        output.position = input[0].position + float4(corners[i] * 0.25, 0, 0);
        output.colour = input[0].colour;
        stream.Append(output);
    }
}
)";

const char* const kColourShader = R"(
float4 main(float2 colour : TEXCOORD0) : SV_Target { return float4(1, colour, 1); }
)";

constexpr UINT kSize = 16;

struct Point {
    int column, row;       // the pixel corner the point lies on
    std::uint8_t green, blue;
};

const Point kPoints[] = {{4, 4, 0, 255}, {12, 4, 255, 0}, {8, 12, 255, 255}};

// The point's green and blue ride in the texture coordinate, which the vertex stage passes on.
Vertex vertexAt(const Point& point) {
    return {-1.0f + 2.0f * float(point.column) / kSize, 1.0f - 2.0f * float(point.row) / kSize, 0.5f,
            point.green / 255.0f, point.blue / 255.0f};
}

class GeometryStageTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        colour = pixelShader(kColourShader);
        quads = geometryShader(kQuadShader);
        // The renderer's rasterizer state: counter-clockwise is the front, backs are culled.
        setRasterizer(D3D11_CULL_BACK, TRUE);
        context->PSSetShader(colour.get(), nullptr, 0);
    }

    void drawPointsAsQuads() {
        std::vector<Vertex> points;
        for (const Point& point : kPoints) points.push_back(vertexAt(point));
        bindVertices(kPassThroughVertexShader, points, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
        context->GSSetShader(quads.get(), nullptr, 0);
        context->Draw(UINT(points.size()), 0);
    }

    Target target;
    ComRef<ID3D11PixelShader> colour;
    ComRef<ID3D11GeometryShader> quads;
};

TEST_F(GeometryStageTest, EachPointBecomesAQuadAroundIt) {
    drawPointsAsQuads();
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    for (int row = 0; row < int(kSize); ++row) {
        for (int column = 0; column < int(kSize); ++column) {
            Rgba8 expected{0, 0, 0, 0};
            for (const Point& point : kPoints) {
                if (column >= point.column - 2 && column < point.column + 2 && row >= point.row - 2 &&
                    row < point.row + 2) {
                    expected = {255, point.green, point.blue, 255};
                }
            }
            EXPECT_EQ(pixels[size_t(row) * kSize + size_t(column)], expected) << "pixel " << column << ", " << row;
        }
    }
}

TEST_F(GeometryStageTest, UnbindingTheGeometryStageLeavesLaterDrawsUnaffected) {
    drawPointsAsQuads();
    ASSERT_EQ(countLit(readRgba8(target.texture.get())), 3u * 16u);

    context->GSSetShader(nullptr, nullptr, 0);
    ID3D11GeometryShader* bound = quads.get();
    context->GSGetShader(&bound, nullptr, nullptr);
    EXPECT_EQ(bound, nullptr);

    // A triangle list, which the point-list geometry stage could not take, covers the target.
    bindVertices(kPassThroughVertexShader, fullScreenQuad(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->Draw(6, 0);
    EXPECT_EQ(countLit(readRgba8(target.texture.get())), std::size_t(kSize) * kSize);
}

}  // namespace
}  // namespace d3d11_test
