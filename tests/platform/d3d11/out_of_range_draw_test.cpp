// Indexed draws whose indices and counts run past the bound vertex and index buffers: Direct3D
// defines every such read as zero, so the draw completes and the missing data reads as zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "d3d11/gl/gl.h"
#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// Red, with the interpolated texture coordinate in green and blue.
const char* const kCoordinateShader = R"(
float4 main(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target { return float4(1, uv, 1); }
)";

constexpr UINT kSize = 8;
const Rgba8 kClearBlue{0, 0, 255, 255};

// The two bottom corners with texture coordinate (1, 1); a vertex read as zeros sits at the
// centre with coordinate (0, 0).
const Vertex kBottomLeft{-1.0f, -1.0f, 0.5f, 1.0f, 1.0f};
const Vertex kBottomRight{1.0f, -1.0f, 0.5f, 1.0f, 1.0f};
const Vertex kZeros{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// The triangle from the bottom corners to a vertex of zeros at the centre. At a pixel centre
// (x, y) inside it the zero vertex weighs y + 1, so both coordinates are -y. Pixels whose centre
// lies on an edge are undecided: the fill rule settles them.
struct Expected {
    bool decided;
    Rgba8 colour;
};
Expected expectedApexTriangle(UINT column, UINT row) {
    const double x = -1.0 + (column + 0.5) * 2.0 / kSize;
    const double y = 1.0 - (row + 0.5) * 2.0 / kSize;
    if (std::fabs(std::fabs(x) + y) < 1e-9) return {false, {}};
    if (y >= 0.0 || std::fabs(x) > -y) return {true, kClearBlue};
    const auto coordinate = std::uint8_t(std::lround(-y * 255.0));
    return {true, {255, coordinate, coordinate, 255}};
}

bool driverOffers(const char* extension) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name && std::string(name) == extension) return true;
    }
    return false;
}

class OutOfRangeDrawTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        target = createTarget(kSize, kSize);
        shader = pixelShader(kCoordinateShader);
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE});
    }

    // Clears the target, draws the indices over the vertices and reads the target back.
    std::vector<Rgba8> drawIndexed(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                                   UINT indexCount, UINT startIndex, INT baseVertex) {
        const float blue[4] = {0, 0, 1, 1};
        context->ClearRenderTargetView(target.view.get(), blue);
        ComRef<ID3D11Buffer> vertexBuffer =
            createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(vertices.size() * sizeof(Vertex)), vertices.data());
        ComRef<ID3D11Buffer> indexBuffer =
            createBuffer(D3D11_BIND_INDEX_BUFFER, UINT(indices.size() * sizeof(std::uint32_t)), indices.data());
        bindPassThrough(shader.get(), vertexBuffer.get());
        context->IASetIndexBuffer(indexBuffer.get(), DXGI_FORMAT_R32_UINT, 0);
        context->DrawIndexed(indexCount, startIndex, baseVertex);
        return readRgba8(target.texture.get());
    }

    Target target;
    ComRef<ID3D11PixelShader> shader;
};

// Some drivers (Mesa's llvmpipe among them) check every fetch whatever the context asked for;
// others read whatever memory lies past the buffer unless the context has robust access.
TEST_F(OutOfRangeDrawTest, TheDeviceHasRobustBufferAccessWhereTheDriverOffersIt) {
    if (!driverOffers("GL_KHR_robustness") && !driverOffers("GL_ARB_robustness")) {
        GTEST_SKIP() << "the driver offers no robust contexts";
    }
    GLint flags = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    EXPECT_NE(flags & GL_CONTEXT_FLAG_ROBUST_ACCESS_BIT, 0);
}

TEST_F(OutOfRangeDrawTest, ReadsPastTheBuffersReturnZeros) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        UINT indexCount;
        UINT startIndex;
        INT baseVertex;
        bool drawsApexTriangle;  // otherwise every triangle is degenerate and the target stays clear
    };
    const std::vector<Vertex> corners{kBottomLeft, kBottomRight};
    const std::vector<Vertex> zerosThenCorners{kZeros, kBottomLeft, kBottomRight};
    const Case cases[] = {
        {"vertex index one past the vertex buffer", corners, {0, 1, 2}, 3, 0, 0, true},
        {"vertex index far past the vertex buffer", corners, {0, 1, 0x00FFFFFF}, 3, 0, 0, true},
        {"base vertex moves an index past the vertex buffer", corners, {0, 1, 0}, 3, 0, 2, false},
        {"base vertex moves the last index past the vertex buffer", zerosThenCorners, {0, 1, 2}, 3, 0, 1, true},
        {"index count past the index buffer", zerosThenCorners, {1, 2}, 3, 0, 0, true},
        {"index count far past the index buffer", zerosThenCorners, {1, 2}, 3000, 0, 0, true},
        {"start index past the index buffer", zerosThenCorners, {1, 2, 1}, 3, 3, 0, false},
        {"start index far past the index buffer", zerosThenCorners, {1, 2, 1}, 3, 0x10000000, 0, false},
    };
    for (const Case& test : cases) {
        const std::vector<Rgba8> pixels =
            drawIndexed(test.vertices, test.indices, test.indexCount, test.startIndex, test.baseVertex);
        for (UINT row = 0; row < kSize; ++row) {
            for (UINT column = 0; column < kSize; ++column) {
                const Expected expected =
                    test.drawsApexTriangle ? expectedApexTriangle(column, row) : Expected{true, kClearBlue};
                if (!expected.decided) continue;
                const Rgba8 actual = pixels[row * kSize + column];
                EXPECT_EQ(actual.r, expected.colour.r) << test.name << " at (" << column << ", " << row << ")";
                EXPECT_NEAR(actual.g, expected.colour.g, 2) << test.name << " at (" << column << ", " << row << ")";
                EXPECT_NEAR(actual.b, expected.colour.b, 2) << test.name << " at (" << column << ", " << row << ")";
            }
        }
    }
}

}  // namespace
}  // namespace d3d11_test
