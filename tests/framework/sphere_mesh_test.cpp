/*
 * Checks the unit sphere that SphereMesh makes by pushing the six faces of a cube out to length 1.
 * Each face is a grid of resolution² cells with two triangles per cell and unshared vertices, and
 * has its own full texture square. The tests cover counts, normals and winding at several
 * resolutions, then trace single vertices at low ones.
 */
#include "sphere_mesh.h"

#include <cmath>

#include "mesh_checks.h"

using namespace mesh_checks;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;

TEST(SphereMesh, UnitLengthPositionsEqualNormalsAndFaceOutwards) {
    const struct {
        int resolution;
        // 6 faces * resolution² cells * 6 vertices: resolution 20 gives 6 * 400 * 6 = 14400.
        std::size_t vertices;
    } cases[] = {{1, 36}, {2, 144}, {20, 14400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        const MeshData mesh = SphereMesh::generate(c.resolution);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        expectSequentialIndices(mesh);
        for (const MeshVertex& vertex : mesh.vertices) {
            ASSERT_NEAR(length(vertex.position), 1.0f, 1e-5f);
            expectNear(vertex.normal, vertex.position, 0.0f);
        }
        forEachTriangle(mesh, [](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
            // The sphere is centred on the origin, so the direction to a triangle's centroid
            // points outwards and can stand in for its normal in the winding check.
            const XMFLOAT3 centre((a.position.x + b.position.x + c.position.x) / 3,
                                  (a.position.y + b.position.y + c.position.y) / 3,
                                  (a.position.z + b.position.z + c.position.z) / 3);
            ASSERT_TRUE(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, centre));
        });
    }
}

TEST(SphereMesh, ResolutionOneMapsEachFaceCornerOntoTheSphere) {
    const MeshData mesh = SphereMesh::generate(1);
    // A cube corner (±1, ±1, ±1) has length √3, so each of its coordinates becomes ±1/√3.
    const float third = 1.0f / std::sqrt(3.0f);
    // The first face is z = -1, walked from (-1, 1) along +x and -y.
    expectNear(mesh.vertices[0].position, XMFLOAT3(-third, -third, -third), 1e-6f);
    expectNear(mesh.vertices[1].position, XMFLOAT3(third, third, -third), 1e-6f);
    expectNear(mesh.vertices[2].position, XMFLOAT3(-third, third, -third), 1e-6f);
    expectNear(mesh.vertices[4].position, XMFLOAT3(third, -third, -third), 1e-6f);
    // On this face u grows with x and v grows downwards. Vertices 3 and 5 repeat the coordinates
    // of 0 and 1, the diagonal shared by the two triangles.
    const XMFLOAT2 textures[] = {{0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 6; ++i) expectNear(mesh.vertices[i].texture, textures[i], 0.0f);
}

// At resolution 2 a cell is one unit wide on the two-unit cube face. The edge midpoint has length
// √2, hence 1/√2 in x and z, and lies halfway down the texture.
TEST(SphereMesh, FirstVertexAndEdgeMidpoint) {
    const int resolution = 2;
    const MeshData mesh = SphereMesh::generate(resolution);
    // The first vertex is the mapped (-1, 1 - p, -1); with p = 1 that is (-1, 0, -1).
    const float halfRoot = 1.0f / std::sqrt(2.0f);
    expectNear(mesh.vertices[0].position, XMFLOAT3(-halfRoot, 0, -halfRoot), 1e-6f);
    expectNear(mesh.vertices[0].texture, XMFLOAT2(0, 0.5f), 0.0f);
    // The third vertex is the unmoved start corner of the first face, the cube corner (-1, 1, -1).
    const float third = 1.0f / std::sqrt(3.0f);
    expectNear(mesh.vertices[2].position, XMFLOAT3(-third, third, -third), 1e-6f);
}

TEST(SphereMesh, EveryFaceCoversTheWholeTexture) {
    const int resolution = 3;
    const MeshData mesh = SphereMesh::generate(resolution);
    // Faces are stored one after another, so face 1 at resolution 3 takes vertices 54 to 107.
    const std::size_t perFace = 6 * resolution * resolution;
    for (std::size_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // Starting from the opposite ends lets the first vertex of the face replace both values
        // where needed.
        float lowest = 1.0f, highest = 0.0f;
        for (std::size_t i = face * perFace; i < (face + 1) * perFace; ++i) {
            const XMFLOAT2& t = mesh.vertices[i].texture;
            lowest = std::min({lowest, t.x, t.y});
            highest = std::max({highest, t.x, t.y});
        }
        EXPECT_EQ(lowest, 0.0f);
        EXPECT_NEAR(highest, 1.0f, 1e-6f);
    }
}
