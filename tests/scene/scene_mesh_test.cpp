#include <cmath>
#include <cstring>

#include "cylinder_meshs.h"
#include "disk_mesh.h"
#include "mesh_checks.h"
#include "plane_mesh.h"
#include "plane_quad_mesh.h"
#include "sphere_mesh.h"
#include "tessellation_sphere_mesh.h"
#include "tree_point_mesh.h"

using namespace mesh_checks;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;

namespace {

bool sameVertices(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(MeshVertex)) == 0;
}

const float quarterCos = static_cast<float>(std::cos(3.14159265358979 / 2));

}  // namespace

TEST(TessellationSphereMesh, ControlPointsAreTheSphere) {
    for (int resolution : {1, 2, 5}) {
        SCOPED_TRACE(resolution);
        const MeshData patches = TessellationSphereMesh::generate(resolution);
        const MeshData sphere = SphereMesh::generate(resolution);
        EXPECT_TRUE(sameVertices(patches.vertices, sphere.vertices));
        EXPECT_EQ(patches.indices, sphere.indices);
    }
    EXPECT_EQ(TessellationSphereMesh::generate(2).vertices.size(), 144u);
}

TEST(TreePointMesh, ThreePointsOnTheGround) {
    const MeshData mesh = TreePointMesh::generate();
    const XMFLOAT3 positions[] = {{1, -1, 50}, {50, -1, 100}, {100, -1, 50}};
    const XMFLOAT2 textures[] = {{0, 1}, {0, 0}, {1, 0}};
    ASSERT_EQ(mesh.vertices.size(), 3u);
    expectSequentialIndices(mesh);
    for (int i = 0; i < 3; ++i) {
        expectNear(mesh.vertices[i].position, positions[i], 0.0f);
        expectNear(mesh.vertices[i].texture, textures[i], 0.0f);
        expectNear(mesh.vertices[i].normal, XMFLOAT3(0, 0, -1), 0.0f);
    }
}

TEST(CylinderMeshs, CountsAreFourVerticesAndSixIndicesPerCell) {
    const struct {
        int slices, stacks;
        std::size_t vertices, indices;
    } cases[] = {{4, 1, 16, 24}, {40, 40, 6400, 9600}, {3, 7, 84, 126}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slices << "x" << c.stacks);
        const MeshData mesh = CylinderMeshs::generate(c.slices, c.stacks);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.indices);
    }
}

TEST(CylinderMeshs, FirstCellOfFourSlicesAndOneStack) {
    const MeshData mesh = CylinderMeshs::generate(4, 1);
    const struct {
        XMFLOAT3 position;
        XMFLOAT2 texture;
    } expected[] = {
        {{1, 0, 0}, {0, 0}},
        {{quarterCos, 0, 1}, {0.25f, 0}},
        {{quarterCos, 4, 1}, {0.25f, 1}},
        {{1, 4, 0}, {0, 1}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectNear(mesh.vertices[i].position, expected[i].position, 1e-6f);
        expectNear(mesh.vertices[i].texture, expected[i].texture, 0.0f);
    }
    EXPECT_EQ(std::vector<unsigned>(mesh.indices.begin(), mesh.indices.begin() + 6),
              (std::vector<unsigned>{0, 1, 2, 3, 0, 2}));
    // The second slice starts where the first one turned to.
    expectNear(mesh.vertices[4].position, XMFLOAT3(quarterCos, 0, 1), 1e-6f);
}

TEST(CylinderMeshs, RadialNormalsAndOutwardTriangles) {
    const MeshData mesh = CylinderMeshs::generate(12, 3);
    for (const MeshVertex& vertex : mesh.vertices) {
        ASSERT_EQ(vertex.normal.y, 0.0f);
        ASSERT_EQ(vertex.normal.x, vertex.position.x);
        ASSERT_EQ(vertex.normal.z, vertex.position.z);
        ASSERT_NEAR(length(vertex.normal), 1.0f, 1e-6f);
        ASSERT_GE(vertex.position.y, 0.0f);
        ASSERT_LE(vertex.position.y, 4.0f + 1e-5f);
    }
    forEachTriangle(mesh, [](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        const XMFLOAT3 outwards(a.normal.x + b.normal.x + c.normal.x, 0, a.normal.z + b.normal.z + c.normal.z);
        ASSERT_TRUE(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, outwards));
    });
}

TEST(DiskMesh, FirstSegmentOfResolutionFour) {
    const MeshData mesh = DiskMesh::generate(4);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    expectSequentialIndices(mesh);
    const struct {
        XMFLOAT3 position;
        XMFLOAT2 texture;
    } expected[] = {
        {{1, 1, 0}, {1.5f, 0.5f}},
        {{quarterCos, 1, 1}, {0.5f, 1.5f}},
        {{0, 1, 0}, {0.5f, 0.5f}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectNear(mesh.vertices[i].position, expected[i].position, 1e-6f);
        expectNear(mesh.vertices[i].texture, expected[i].texture, 1e-6f);
    }
}

TEST(DiskMesh, FacesUpAndClosesTheRimWithinRounding) {
    const MeshData mesh = DiskMesh::generate(20);
    for (const MeshVertex& vertex : mesh.vertices) expectNear(vertex.normal, XMFLOAT3(0, 1, 0), 0.0f);
    forEachTriangle(mesh, [](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        ASSERT_TRUE(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, XMFLOAT3(0, 1, 0)));
    });
    const MeshVertex& lastRim = mesh.vertices[mesh.vertices.size() - 2];
    expectNear(lastRim.position, mesh.vertices[0].position, 1e-5f);
}

// Every corner of the quad is a grid vertex, bit for bit, and both its triangles wind as the
// grid's do, so the filled quad and the filled grid give one picture.
TEST(PlaneQuadMesh, CornersAreGridVerticesWoundAsTheGrid) {
    const XMFLOAT3 up(0.0f, 1.0f, 0.0f);
    for (int resolution : {2, 3, 100}) {
        SCOPED_TRACE(resolution);
        const MeshData grid = PlaneMesh::generate(resolution);
        const MeshData quad = PlaneQuadMesh::generate(resolution);
        ASSERT_EQ(quad.vertices.size(), 6u);
        expectSequentialIndices(quad);
        for (const MeshVertex& corner : quad.vertices) {
            bool found = false;
            for (const MeshVertex& vertex : grid.vertices)
                found = found || std::memcmp(&vertex, &corner, sizeof(MeshVertex)) == 0;
            EXPECT_TRUE(found) << corner.position.x << ", " << corner.position.z;
        }
        const float size = static_cast<float>(resolution - 1);
        EXPECT_EQ(quad.vertices[1].position.x, size);
        EXPECT_EQ(quad.vertices[1].position.z, size);
        const bool gridWinding = windsCounterClockwiseSeenFrom(grid.vertices[0].position, grid.vertices[1].position,
                                                               grid.vertices[2].position, up);
        forEachTriangle(quad, [&](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
            EXPECT_EQ(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, up), gridWinding);
        });
    }
    EXPECT_TRUE(PlaneQuadMesh::generate(1).vertices.empty());
}
