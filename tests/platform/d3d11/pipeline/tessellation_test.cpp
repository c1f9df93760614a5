// Patch lists through hull and domain shaders compiled at run time: which output topology
// survives back-face culling, how the factor changes the number of primitives, and that the
// highest factors still cover every patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

// The position passes through untransformed, so corners given in clip space reach the domain
// shader as they are, and SV_Position is first written there.
const char* const kControlPointShader = R"(
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
struct ControlPoint { float3 position : POSITION; };
ControlPoint main(VertexInput input) { ControlPoint output; output.position = input.position; return output; }
)";

// PARTITIONING and TOPOLOGY are replaced per case; the factors come from b0.
const char* const kTriangleHullShader = R"(
cbuffer Factors : register(b0) { float4 factors; };
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors result;
    result.edges[0] = factors.x;
    result.edges[1] = factors.y;
    result.edges[2] = factors.z;
    result.inside = factors.w;
    return result;
}
[domain("tri")]
[partitioning("PARTITIONING")]
[outputtopology("TOPOLOGY")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";

// Each generated point is the barycentric mix of the control points, in their order.
const char* const kTriangleDomainShader = R"(
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
struct DomainOutput { float4 position : SV_Position; };
[domain("tri")]
DomainOutput main(PatchFactors factors, float3 location : SV_DomainLocation,
                  const OutputPatch<ControlPoint, 3> patch) {
    DomainOutput output;
    output.position = float4(location.x * patch[0].position + location.y * patch[1].position +
                             location.z * patch[2].position, 1.0);
    return output;
}
)";

// A quad domain over three control points: the parallelogram p0 + u (p2 - p0) + v (p1 - p0).
const char* const kQuadHullShader = R"(
cbuffer Factors : register(b0) { float4 factors; };
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[4] : SV_TessFactor; float inside[2] : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors result;
    result.edges[0] = result.edges[1] = result.edges[2] = result.edges[3] = factors.x;
    result.inside[0] = result.inside[1] = factors.w;
    return result;
}
[domain("quad")]
[partitioning("PARTITIONING")]
[outputtopology("TOPOLOGY")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";

// The second and third control points span the axes, so u runs along p2 - p0 and v along p1 - p0,
// and the corner at (1, 1) is p1 + p2 - p0. For the first patch of a gridPatches cell that makes
// the full cell. For the second patch it makes a parallelogram that covers the cell's upper-right
// half and leans into the cell to the right, or past the target's edge in the last column, where
// it is clipped.
const char* const kQuadDomainShader = R"(
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[4] : SV_TessFactor; float inside[2] : SV_InsideTessFactor; };
struct DomainOutput { float4 position : SV_Position; };
[domain("quad")]
DomainOutput main(PatchFactors factors, float2 location : SV_DomainLocation,
                  const OutputPatch<ControlPoint, 3> patch) {
    DomainOutput output;
    const float3 across = patch[2].position - patch[0].position;
    const float3 up = patch[1].position - patch[0].position;
    output.position = float4(patch[0].position + location.x * across + location.y * up, 1.0);
    return output;
}
)";

// White on a black clear makes each covered pixel count as lit, so the count measures coverage.
// The shader reads nothing but SV_Position, so it fits behind both the triangle and the quad
// domain shader.
const char* const kWhiteShader = R"(
float4 main(float4 position : SV_Position) : SV_Target { return float4(1, 1, 1, 1); }
)";

// A multiple of the 8 cells used with gridPatches: each cell is 4 x 4 pixels and cell borders fall
// between pixel centres.
constexpr UINT kSize = 32;

// Laid out as the float4 in b0: edge0 to edge2 arrive as x, y and z, inside as w. The quad hull
// shader reads only x, for all four edges, and w, for both inside factors. The four floats fill
// the 16 bytes that a constant buffer's size has to be a multiple of.
struct Factors {
    float edge0, edge1, edge2, inside;
};

// Replaces the first occurrence of each placeholder; 12 and 8 are the placeholders' lengths and
// must change with them. The search is case-sensitive, so the lower-case attribute names before
// the placeholders don't match. The source must contain both words: find would otherwise return
// npos and replace would throw std::out_of_range.
std::string withModes(const char* source, const char* partitioning, const char* topology) {
    std::string text = source;
    text.replace(text.find("PARTITIONING"), 12, partitioning);
    text.replace(text.find("TOPOLOGY"), 8, topology);
    return text;
}

// The target's lower-left half, as a patch whose control points run counter-clockwise on screen
// (clip space has y up), or clockwise.
std::vector<Vertex> halfTargetPatch(bool counterClockwise) {
    const Vertex a{-1, -1, 0.5f, 0, 0};
    const Vertex b{1, -1, 0.5f, 0, 0};
    const Vertex c{-1, 1, 0.5f, 0, 0};
    // Exchanging the last two points reverses the winding and leaves the covered area as it was,
    // so both variants can be held against one reference count.
    return counterClockwise ? std::vector<Vertex>{a, b, c} : std::vector<Vertex>{a, c, b};
}

// Two patches per cell of a cells x cells grid over the whole target, both counter-clockwise.
std::vector<Vertex> gridPatches(int cells) {
    std::vector<Vertex> vertices;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            // With 8 cells, column 3 runs from -1 + 6/8 = -0.25 to -1 + 8/8 = 0. The right edge of
            // one column and the left edge of the next come from the same expression with the same
            // value, so neighbouring patches share exact coordinates and leave no crack between
            // them.
            const float left = -1.0f + 2.0f * float(column) / float(cells);
            const float right = -1.0f + 2.0f * float(column + 1) / float(cells);
            const float bottom = -1.0f + 2.0f * float(row) / float(cells);
            const float top = -1.0f + 2.0f * float(row + 1) / float(cells);
            // The cell is split along the diagonal from its lower-right to its upper-left corner.
            // Both triples run counter-clockwise; changing the order of one would make its patch
            // vanish under CULL_BACK. The list ends up with 6 * cells * cells control points, 384
            // for 8 cells.
            vertices.insert(vertices.end(), {{left, bottom, 0.5f, 0, 0}, {right, bottom, 0.5f, 0, 0},
                                             {left, top, 0.5f, 0, 0}, {left, top, 0.5f, 0, 0},
                                             {right, bottom, 0.5f, 0, 0}, {right, top, 0.5f, 0, 0}});
        }
    }
    return vertices;
}

// The pipeline state set through these helpers persists from draw to draw: useStages and
// setFactors each replace one part of it and leave the rest alone, so a test binds its vertices
// once and then varies only shaders or factors.
class TessellationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        white = pixelShader(kWhiteShader);
        // Bound once for the whole test. useStages doesn't touch the pixel stage, so this shader
        // stays active until a test binds another one.
        context->PSSetShader(white.get(), nullptr, 0);
    }

    // The two stages must agree on the domain, the number of control points and the layout of the
    // patch factors, so a triangle hull shader goes with the triangle domain shader and a quad one
    // with the quad. While they are bound, Direct3D 11 accepts only patch list topologies.
    void useStages(const std::string& hull, const char* domain) {
        hullStage = hullShader(hull.c_str());
        domainStage = domainShader(domain);
        context->HSSetShader(hullStage.get(), nullptr, 0);
        context->DSSetShader(domainStage.get(), nullptr, 0);
    }

    void setFactors(const Factors& factors) {
        // Each call makes a new buffer and binds it to slot 0 of the hull stage, because the
        // factors are read by the patch constant function and by no other stage.
        factorBuffer = constantBuffer(factors);
        ID3D11Buffer* buffers[] = {factorBuffer.get()};
        context->HSSetConstantBuffers(0, 1, buffers);
    }

    // Draws with whatever stages, vertices and rasterizer state are bound, on a freshly cleared
    // target, so counts don't add up across calls. For an indexed draw vertexCount is the number
    // of indices, and the caller must have bound an index buffer.
    std::size_t drawAndCount(UINT vertexCount, bool indexed = false) {
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        indexed ? context->DrawIndexed(vertexCount, 0, 0) : context->Draw(vertexCount, 0);
        return countLit(readRgba8(target.texture.get()));
    }

    // What the lower-left half triangle covers when drawn without tessellation.
    std::size_t halfTargetCoverage() {
        // Has to run before useStages, as it does in the one test that calls it: this is a plain
        // triangle draw, which isn't valid with a hull shader bound.
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        // With culling off, the reference doesn't depend on the winding rule that the test using
        // it examines. The state stays set afterwards, so the caller has to choose its own cull
        // mode again.
        setRasterizer(D3D11_CULL_NONE, TRUE);
        drawTriangles(white.get(), halfTargetPatch(true));
        return countLit(readRgba8(target.texture.get()));
    }

    Target target;
    ComRef<ID3D11PixelShader> white;
    // Assigning a new object here releases the previous one while it may still be bound. That is
    // fine in Direct3D 11, where the context holds its own reference to what is bound.
    ComRef<ID3D11HullShader> hullStage;
    ComRef<ID3D11DomainShader> domainStage;
    ComRef<ID3D11Buffer> factorBuffer;
};

// D3D's triangle_cw emits every triangle in the order of the domain corners, which the domain
// shader maps to control points 0, 1, 2: the output keeps the patch's winding, and triangle_ccw
// reverses it. The scene draws with FrontCounterClockwise and CULL_BACK.
TEST_F(TessellationTest, OutputTopologyDecidesWhichPatchWindingSurvivesBackFaceCulling) {
    // The hypotenuse runs through 32 pixel centres of the 32 x 32 target. The top-left rule leaves
    // these out, as they lie on a right edge, so the count should be 0 + 1 + ... + 31 = 496.
    const std::size_t expectedCoverage = halfTargetCoverage();
    // With an empty reference, a case expected to draw and one expected to be culled would both
    // compare with 0, and the test would pass without drawing anything.
    ASSERT_GT(expectedCoverage, 0u);
    // A patch is drawn when its winding is counter-clockwise after the topology is applied: either
    // a counter-clockwise patch kept by triangle_cw or a clockwise one reversed by triangle_ccw.
    // The partitioning has no influence on the outcome.
    const struct {
        const char* partitioning;
        const char* topology;
        bool counterClockwisePatch;
        bool drawn;
    } cases[] = {
        {"integer", "triangle_cw", true, true},          {"integer", "triangle_cw", false, false},
        {"integer", "triangle_ccw", true, false},        {"integer", "triangle_ccw", false, true},
        {"fractional_odd", "triangle_cw", true, true},   {"fractional_odd", "triangle_cw", false, false},
        {"fractional_odd", "triangle_ccw", true, false}, {"fractional_odd", "triangle_ccw", false, true},
        {"fractional_even", "triangle_cw", true, true},  {"fractional_even", "triangle_cw", false, false},
        {"fractional_even", "triangle_ccw", true, false}, {"fractional_even", "triangle_ccw", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.partitioning) + " " + c.topology +
                     (c.counterClockwisePatch ? ", counter-clockwise patch" : ", clockwise patch"));
        // Takes the place of the CULL_NONE that halfTargetCoverage left behind; without it the
        // culled cases would draw.
        setRasterizer(D3D11_CULL_BACK, TRUE);
        useStages(withModes(kTriangleHullShader, c.partitioning, c.topology), kTriangleDomainShader);
        // Unequal factors give each edge its own subdivision, and each partitioning rounds them
        // differently. The edges 3.5, 2 and 5 become 4, 2 and 5 segments with integer, 5, 3 and 5
        // with fractional_odd, and 4, 2 and 6 with fractional_even. The outline is the same in all
        // of them, so the expected count is too.
        setFactors({3.5f, 2.0f, 5.0f, 4.5f});
        bindVertices(kControlPointShader, halfTargetPatch(c.counterClockwisePatch),
                     D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
        EXPECT_EQ(drawAndCount(3), c.drawn ? expectedCoverage : 0u);
    }
}

TEST_F(TessellationTest, HigherFactorsGenerateMorePrimitives) {
    setRasterizer(D3D11_CULL_NONE, TRUE);
    // Bound once, since the loops below change only the hull and domain shaders and the factors.
    bindVertices(kControlPointShader, halfTargetPatch(true), D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    for (const char* partitioning : {"integer", "fractional_odd", "fractional_even"}) {
        SCOPED_TRACE(partitioning);
        useStages(withModes(kTriangleHullShader, partitioning, "triangle_cw"), kTriangleDomainShader);
        // Starts again for each partitioning, so growth is compared within one mode only, and the
        // first factor has to generate at least one primitive.
        UINT64 previous = 0;
        // The ends of the range are clamped by some modes: fractional_even raises 1 to 2 and
        // fractional_odd lowers 64 to 63. The steps are far enough apart for the count to keep
        // growing strictly all the same.
        for (float factor : {1.0f, 3.0f, 8.0f, 21.0f, 64.0f}) {
            setFactors({factor, factor, factor, factor});
            const UINT64 primitives = primitivesGenerated([&] { context->Draw(3, 0); });
            EXPECT_GT(primitives, previous) << "factor " << factor;
            previous = primitives;
        }
    }
    // Factor 1 leaves an integer triangle patch whole; a zero factor discards the patch.
    useStages(withModes(kTriangleHullShader, "integer", "triangle_cw"), kTriangleDomainShader);
    setFactors({1, 1, 1, 1});
    EXPECT_EQ(primitivesGenerated([&] { context->Draw(3, 0); }), 1u);
    // A single edge factor of zero is enough to discard the patch, although the other two edges
    // and the inside are at 1.
    setFactors({0, 1, 1, 1});
    EXPECT_EQ(primitivesGenerated([&] { context->Draw(3, 0); }), 0u);
}

// Many patches at the highest factor: every one still covers its cell, with nothing missing
// and no stray triangles.
TEST_F(TessellationTest, HighestFactorsCoverTheSameAreaAsLowOnes) {
    // Culling stays on so that a triangle generated with the wrong winding shows up as a hole in
    // the count.
    setRasterizer(D3D11_CULL_BACK, TRUE);
    // 8 x 8 cells of two patches each make 128 patches and 384 control points.
    const std::vector<Vertex> grid = gridPatches(8);
    bindVertices(kControlPointShader, grid, D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    std::vector<std::uint32_t> indices(grid.size());
    // The indices are 0, 1, 2 and so on, so DrawIndexed reads the same control points in the same
    // order as Draw, and both paths must give the same count.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint32_t(i);
    ComRef<ID3D11Buffer> indexBuffer =
        createBuffer(D3D11_BIND_INDEX_BUFFER, UINT(indices.size() * sizeof(std::uint32_t)), indices.data());
    // Stays bound for all the cases; Draw ignores it, so indexed and plain draws can alternate
    // without rebinding.
    context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R32_UINT, 0);
    const struct {
        const char* hull;
        const char* domain;
        const char* partitioning;
        const char* topology;
    } cases[] = {
        {kTriangleHullShader, kTriangleDomainShader, "integer", "triangle_cw"},
        {kTriangleHullShader, kTriangleDomainShader, "fractional_odd", "triangle_cw"},
        {kTriangleHullShader, kTriangleDomainShader, "fractional_even", "triangle_cw"},
        // The parallelogram of p0 + u (p2 - p0) + v (p1 - p0) runs the other way round.
        {kQuadHullShader, kQuadDomainShader, "integer", "triangle_ccw"},
    };
    for (const auto& c : cases) {
        // Compares addresses, not text, which works because the table holds the very pointers
        // declared above.
        SCOPED_TRACE(std::string(c.partitioning) + (c.hull == kQuadHullShader ? " quad" : " triangle"));
        useStages(withModes(c.hull, c.partitioning, c.topology), c.domain);
        // 64 is the largest factor Direct3D 11 allows. With integer partitioning it splits a
        // triangle patch into 1.5 * 64 * 64 = 6144 triangles, or 786,432 for the 128 patches, and
        // a quad patch into 2 * 64 * 64 = 8192. As a cell has only 16 pixels, most of these
        // triangles cover no pixel centre at all.
        for (float factor : {1.0f, 40.0f, 50.0f, 60.0f, 64.0f}) {
            setFactors({factor, factor, factor, factor});
            for (const bool indexed : {false, true}) {
                // The grid spans the whole target, so each of the 32 * 32 = 1024 pixels must be
                // lit; one lost patch or a crack across a pixel centre lowers the count.
                EXPECT_EQ(drawAndCount(UINT(grid.size()), indexed), std::size_t(kSize) * kSize)
                    << "factor " << factor << (indexed ? ", indexed" : "");
            }
        }
    }
}

}  // namespace
}  // namespace d3d11_test

namespace d3d11_test {
namespace {

// Sixteen control points of three semantics each: per control point, not per patch, the
// semantics take one location each, so the stages link within GL's location limits.
const char* const kBezierControlPointShader = R"(
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
struct ControlPoint { float3 position : POSITION; float3 normal : NORMAL; float2 uv : TEXCOORD0; };
ControlPoint main(VertexInput input) {
    ControlPoint output;
    output.position = input.position;
    output.normal = float3(0, 0, 1);
    output.uv = input.uv;
    return output;
}
)";

// The factors are constants, so no buffer is needed in b0. Each edge and both inside directions
// get 4 segments, which makes a 4 x 4 mesh of 32 triangles.
const char* const kBezierHullShader = R"(
struct ControlPoint { float3 position : POSITION; float3 normal : NORMAL; float2 uv : TEXCOORD0; };
struct PatchFactors { float edges[4] : SV_TessFactor; float inside[2] : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 16> patch) {
    PatchFactors result;
    result.edges[0] = result.edges[1] = result.edges[2] = result.edges[3] = 4;
    result.inside[0] = result.inside[1] = 4;
    return result;
}
[domain("quad")]
[partitioning("integer")]
[outputtopology("triangle_ccw")]
[outputcontrolpoints(16)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 16> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";

// The patch's corners 0, 3, 12 and 15 span the quad; the other points only feed the colour.
const char* const kBezierDomainShader = R"(
struct ControlPoint { float3 position : POSITION; float3 normal : NORMAL; float2 uv : TEXCOORD0; };
struct PatchFactors { float edges[4] : SV_TessFactor; float inside[2] : SV_InsideTessFactor; };
struct DomainOutput { float4 position : SV_Position; float3 normal : NORMAL; float2 uv : TEXCOORD0; };
[domain("quad")]
DomainOutput main(PatchFactors factors, float2 uv : SV_DomainLocation, const OutputPatch<ControlPoint, 16> patch) {
    DomainOutput output;
    const float3 bottom = lerp(patch[0].position, patch[3].position, uv.x);
    const float3 top = lerp(patch[12].position, patch[15].position, uv.x);
    output.position = float4(lerp(bottom, top, uv.y), 1.0);
    float3 normal = 0;
    for (int i = 0; i < 16; ++i) normal += patch[i].normal / 16.0;
    output.normal = normal;
    output.uv = patch[5].uv;
    return output;
}
)";

// Shows the interpolated normal as a colour. The domain shader averages sixteen normals of (0, 0,
// 1), and as 1/16 is exact in binary the sum is exactly 1, giving pure blue. uv is declared to
// match the domain shader's output, though the colour doesn't use it.
const char* const kNormalShader = R"(
float4 main(float4 position : SV_Position, float3 normal : NORMAL, float2 uv : TEXCOORD0) : SV_Target {
    return float4(normal, 1);
}
)";

TEST_F(TessellationTest, SixteenControlPointPatchesLinkAndCoverTheTarget) {
    std::vector<Vertex> patch;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Row by row, so point row * 4 + column lies at thirds of the clip range. Points 0, 3,
            // 12 and 15 come out at (-1, -1), (1, -1), (-1, 1) and (1, 1), the corners the domain
            // shader interpolates between to fill the target.
            patch.push_back({-1.0f + 2.0f * float(column) / 3.0f, -1.0f + 2.0f * float(row) / 3.0f, 0.5f, 0, 0});
        }
    }
    bindVertices(kBezierControlPointShader, patch, D3D11_PRIMITIVE_TOPOLOGY_16_CONTROL_POINT_PATCHLIST);
    ComRef<ID3D11HullShader> hull = hullShader(kBezierHullShader);
    ComRef<ID3D11DomainShader> domain = domainShader(kBezierDomainShader);
    ComRef<ID3D11PixelShader> normal = pixelShader(kNormalShader);
    context->HSSetShader(hull.get(), nullptr, 0);
    context->DSSetShader(domain.get(), nullptr, 0);
    // Replaces the white shader bound in SetUp, whose output wouldn't show whether the normals
    // arrived.
    context->PSSetShader(normal.get(), nullptr, 0);
    // No culling, so the winding of the generated triangles has no part in the result.
    setRasterizer(D3D11_CULL_NONE, FALSE);
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(target.view.get(), black);
    context->Draw(16, 0);
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    // All four channels must match. An uncovered pixel keeps the black clear, and one where the
    // normal was mixed up with the all-zero uv would lose its blue, so both lower the count.
    const std::size_t blue = std::count(pixels.begin(), pixels.end(), Rgba8{0, 0, 255, 255});
    EXPECT_EQ(blue, pixels.size());
}

}  // namespace
}  // namespace d3d11_test
