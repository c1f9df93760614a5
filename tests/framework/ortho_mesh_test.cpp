/*
 * Checks the four-corner rectangle that OrthoMesh builds from a pixel size and an offset: where
 * its edges fall, and how its corners are indexed, textured and wound.
 */
#include "ortho_mesh.h"

#include <algorithm>

#include "mesh_checks.h"

using namespace mesh_checks;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;

// Left and top come from halving with the remainder dropped, and the full size is then measured
// from there. Height 675 gives top 337 and bottom 337 - 675 = -338. The offset is added
// afterwards: width 200 at x 300 spans -100 + 300 = 200 to 400.
TEST(OrthoMesh, EdgesPutTheOddPixelRightOrBottom) {
    const struct {
        int width, height, xPosition, yPosition;
        float left, right, bottom, top;
    } cases[] = {
        {1200, 675, 0, 0, -600, 600, -338, 337},
        {200, 100, 300, -200, 200, 400, -250, -150},
        {5, 3, 0, 0, -2, 3, -2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const MeshData mesh = OrthoMesh::generate(c.width, c.height, c.xPosition, c.yPosition);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        const XMFLOAT3 expectedCorners[] = {
            {c.left, c.bottom, 0}, {c.left, c.top, 0}, {c.right, c.top, 0}, {c.right, c.bottom, 0}};
        for (int i = 0; i < 4; ++i) expectNear(mesh.vertices[i].position, expectedCorners[i], 0.0f);
    }
}

TEST(OrthoMesh, TwoTrianglesFacingTheViewerWithVDownwards) {
    const MeshData mesh = OrthoMesh::generate(200, 100, 0, 0);
    // Corners run bottom left, top left, top right, bottom right, and both triangles start at
    // corner 0.
    EXPECT_EQ(mesh.indices, (std::vector<unsigned>{0, 2, 1, 0, 3, 2}));
    const XMFLOAT2 textures[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        expectNear(mesh.vertices[i].texture, textures[i], 0.0f);
        expectNear(mesh.vertices[i].normal, XMFLOAT3(0, 0, -1), 0.0f);
    }
    forEachTriangle(mesh, [](const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
        EXPECT_TRUE(windsCounterClockwiseSeenFrom(a.position, b.position, c.position, XMFLOAT3(0, 0, -1)));
    });
}
