/*
 * Checks the flat grid that PlaneMesh builds in the xz plane: vertex counts, the exact layout of
 * one cell, winding, and texture coordinates at the far edge. Vertices are not shared between
 * triangles, so the indices simply count upwards.
 */
#include "plane_mesh.h"

#include "mesh_checks.h"

using namespace mesh_checks;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;

// The resolution counts grid points per side, so there are (resolution - 1)² cells: 1 gives none,
// 3 gives 4 * 6 = 24 vertices and 100 gives 9801 * 6 = 58806.
TEST(PlaneMesh, CountsAreSixVerticesPerCell) {
    const struct {
        int resolution;
        std::size_t vertices;
    } cases[] = {{1, 0}, {2, 6}, {3, 24}, {100, 58806}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        const MeshData mesh = PlaneMesh::generate(c.resolution);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        expectSequentialIndices(mesh);
    }
}

// Texture coordinates step by 1 / resolution, not by 1 / cells, so the far corner of this single
// cell is at 0.5.
TEST(PlaneMesh, ResolutionTwoIsOneCellWithHalfStepTexture) {
    const struct {
        XMFLOAT3 position;
        XMFLOAT2 texture;
    } expected[] = {
        {{0, 0, 0}, {0, 0}}, {{1, 0, 1}, {0.5f, 0.5f}}, {{0, 0, 1}, {0, 0.5f}},
        {{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {0.5f, 0}},    {{1, 0, 1}, {0.5f, 0.5f}},
    };
    const MeshData mesh = PlaneMesh::generate(2);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(mesh.vertices[i].position, expected[i].position, 0.0f);
        expectNear(mesh.vertices[i].texture, expected[i].texture, 0.0f);
        expectNear(mesh.vertices[i].normal, XMFLOAT3(0, 1, 0), 0.0f);
    }
}

TEST(PlaneMesh, FacesUpEverywhere) {
    forEachTriangle(PlaneMesh::generate(4), [](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        EXPECT_TRUE(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, XMFLOAT3(0, 1, 0)));
    });
}

TEST(PlaneMesh, ResolutionHundredStopsShortOfTheTextureEdge) {
    const MeshData mesh = PlaneMesh::generate(100);
    const MeshVertex& farCorner = mesh.vertices.back();
    expectNear(farCorner.position, XMFLOAT3(99, 0, 99), 0.0f);

    // The texture coordinate advances by float addition of 1/100, not by multiplying.
    float sumOfSteps = 0.0f;
    for (int i = 0; i < 99; ++i) sumOfSteps += 1.0f / 100.0f;
    EXPECT_EQ(farCorner.texture.x, sumOfSteps);
    EXPECT_EQ(farCorner.texture.y, sumOfSteps);
    // Rounding in the repeated additions leaves the sum below 0.99f, so the exact comparisons
    // above can tell adding from multiplying.
    EXPECT_LT(sumOfSteps, 0.99f);

    // The far corner must also hold the largest coordinate in the mesh, so no other vertex goes
    // past it.
    float largest = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices) largest = std::max({largest, vertex.texture.x, vertex.texture.y});
    EXPECT_EQ(largest, sumOfSteps);
}
