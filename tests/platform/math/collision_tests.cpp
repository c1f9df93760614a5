// DirectXCollision against cases worked out by hand: containment and intersection between
// spheres, boxes, oriented boxes, frustums, triangles, planes and rays, and the constructors and
// transforms that make the volumes.
#include <DirectXCollision.h>

#include <cmath>

#include "math_expectations.h"

using namespace DirectX;

namespace {

XMVECTOR point(float x, float y, float z) { return XMVectorSet(x, y, z, 0.0f); }

const BoundingBox unitBox(XMFLOAT3(0, 0, 0), XMFLOAT3(1, 1, 1));

TEST(CollisionTest, SpheresAndBoxesAgainstEachOther) {
    struct Row {
        const char* name;
        BoundingSphere sphere;
        ContainmentType boxContainsSphere;
        ContainmentType sphereContainsBox;
    };
    const Row rows[] = {
        {"well inside", BoundingSphere(XMFLOAT3(0, 0, 0), 0.5f), CONTAINS, INTERSECTS},
        {"round the whole box", BoundingSphere(XMFLOAT3(0, 0, 0), 1.8f), INTERSECTS, CONTAINS},
        {"through a face", BoundingSphere(XMFLOAT3(1.5f, 0, 0), 1.0f), INTERSECTS, INTERSECTS},
        // Beyond every face plane's reach but within both planes' bands near an edge: disjoint.
        {"off an edge, not touching", BoundingSphere(XMFLOAT3(2, 2, 0), 1.3f), DISJOINT, DISJOINT},
        {"off an edge, touching", BoundingSphere(XMFLOAT3(2, 2, 0), 1.5f), INTERSECTS, INTERSECTS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unitBox.Contains(row.sphere), row.boxContainsSphere);
        EXPECT_EQ(row.sphere.Contains(unitBox), row.sphereContainsBox);
        EXPECT_EQ(unitBox.Intersects(row.sphere), row.boxContainsSphere != DISJOINT);
        EXPECT_EQ(row.sphere.Intersects(unitBox), row.boxContainsSphere != DISJOINT);
    }
    const BoundingSphere a(XMFLOAT3(0, 0, 0), 2.0f);
    EXPECT_EQ(a.Contains(BoundingSphere(XMFLOAT3(1, 0, 0), 1.0f)), CONTAINS);
    EXPECT_EQ(a.Contains(BoundingSphere(XMFLOAT3(2, 0, 0), 1.0f)), INTERSECTS);
    EXPECT_EQ(a.Contains(BoundingSphere(XMFLOAT3(3.5f, 0, 0), 1.0f)), DISJOINT);

    EXPECT_EQ(unitBox.Contains(BoundingBox(XMFLOAT3(0.5f, 0, 0), XMFLOAT3(0.5f, 0.5f, 0.5f))), CONTAINS);
    EXPECT_EQ(unitBox.Contains(BoundingBox(XMFLOAT3(1.5f, 0, 0), XMFLOAT3(1, 1, 1))), INTERSECTS);
    EXPECT_EQ(unitBox.Contains(BoundingBox(XMFLOAT3(3.5f, 0, 0), XMFLOAT3(1, 1, 1))), DISJOINT);
    EXPECT_TRUE(unitBox.Intersects(BoundingBox(XMFLOAT3(2, 0, 0), XMFLOAT3(1, 1, 1)))) << "touching faces";
    EXPECT_EQ(unitBox.Contains(point(1, 1, 1)), CONTAINS);
    EXPECT_EQ(unitBox.Contains(point(1.01f, 0, 0)), DISJOINT);

    XMFLOAT3 corners[BoundingBox::CORNER_COUNT];
    BoundingBox(XMFLOAT3(10, 0, 0), XMFLOAT3(1, 2, 3)).GetCorners(corners);
    expectVectorNear(XMLoadFloat3(&corners[0]), {9, -2, 3, 0});
    expectVectorNear(XMLoadFloat3(&corners[6]), {11, 2, -3, 0});
}

TEST(CollisionTest, RaysPlanesAndTriangles) {
    float distance = -1.0f;
    ASSERT_TRUE(unitBox.Intersects(point(-5, 0.5f, 0), point(1, 0, 0), distance));
    EXPECT_NEAR(distance, 4.0f, 1e-5f);
    ASSERT_TRUE(unitBox.Intersects(point(0, 0, 0), point(0, 1, 0), distance));
    EXPECT_EQ(distance, 0.0f) << "a ray from inside";
    EXPECT_FALSE(unitBox.Intersects(point(-5, 2, 0), point(1, 0, 0), distance));
    EXPECT_FALSE(unitBox.Intersects(point(5, 0, 0), point(1, 0, 0), distance)) << "pointing away";
    const BoundingSphere sphere(XMFLOAT3(0, 0, 10), 2.0f);
    ASSERT_TRUE(sphere.Intersects(point(0, 0, 0), point(0, 0, 1), distance));
    EXPECT_NEAR(distance, 8.0f, 1e-5f);
    EXPECT_FALSE(sphere.Intersects(point(0, 3, 0), point(0, 0, 1), distance));

    const XMVECTOR ground = XMVectorSet(0, 1, 0, 0);  // y = 0, facing up
    EXPECT_EQ(unitBox.Intersects(ground), INTERSECTING);
    EXPECT_EQ(unitBox.Intersects(XMVectorSet(0, 1, 0, 2)), FRONT);
    EXPECT_EQ(sphere.Intersects(XMVectorSet(0, 0, 1, -13)), BACK);

    const XMVECTOR v0 = point(0, 0, 5), v1 = point(2, 0, 5), v2 = point(0, 2, 5);
    ASSERT_TRUE(TriangleTests::Intersects(point(0.5f, 0.5f, 0), point(0, 0, 1), v0, v1, v2, distance));
    EXPECT_NEAR(distance, 5.0f, 1e-5f);
    EXPECT_FALSE(TriangleTests::Intersects(point(1.5f, 1.5f, 0), point(0, 0, 1), v0, v1, v2, distance));
    EXPECT_EQ(TriangleTests::Intersects(v0, v1, v2, XMVectorSet(0, 0, 1, -4)), FRONT);
    EXPECT_TRUE(TriangleTests::Intersects(v0, v1, v2, point(1, -1, 5), point(1, 1, 5), point(3, 0, 5)))
        << "coplanar and overlapping";
    EXPECT_FALSE(TriangleTests::Intersects(v0, v1, v2, point(1.5f, 1.5f, 5), point(3, 1.5f, 5), point(1.5f, 3, 5)))
        << "coplanar, past the hypotenuse";
    EXPECT_TRUE(BoundingSphere(XMFLOAT3(1, 1, 5.5f), 0.6f).Intersects(v0, v1, v2));
    EXPECT_FALSE(BoundingSphere(XMFLOAT3(2, 2, 5), 0.6f).Intersects(v0, v1, v2)) << "off the hypotenuse";
}

TEST(CollisionTest, OrientedBoxesTurnWithTheirOrientation) {
    XMFLOAT4 eighthTurn;
    XMStoreFloat4(&eighthTurn, XMQuaternionRotationNormal(XMVectorSet(0, 0, 1, 0), XM_PIDIV4));
    const BoundingOrientedBox diamond(XMFLOAT3(0, 0, 0), XMFLOAT3(1, 1, 1), eighthTurn);
    EXPECT_EQ(diamond.Contains(point(1.35f, 0, 0)), CONTAINS) << "a corner reaches sqrt 2 along x";
    EXPECT_EQ(diamond.Contains(point(0.9f, 0.9f, 0)), DISJOINT);
    EXPECT_TRUE(diamond.Intersects(BoundingBox(XMFLOAT3(2.3f, 0, 0), XMFLOAT3(1, 1, 1))));
    EXPECT_FALSE(diamond.Intersects(BoundingBox(XMFLOAT3(2, 2, 0), XMFLOAT3(0.5f, 0.5f, 0.5f))))
        << "in the notch beside a corner";
    EXPECT_FALSE(unitBox.Intersects(BoundingOrientedBox(XMFLOAT3(2, 2, 0), XMFLOAT3(0.5f, 0.5f, 0.5f), eighthTurn)));

    BoundingOrientedBox moved;
    diamond.Transform(moved, 2.0f, XMQuaternionRotationNormal(XMVectorSet(0, 0, 1, 0), XM_PIDIV4), point(5, 0, 0));
    EXPECT_NEAR(moved.Extents.x, 2.0f, 1e-5f);
    EXPECT_EQ(moved.Contains(point(5, 1.9f, 0)), CONTAINS) << "a quarter turn in all: axis-aligned again";
    EXPECT_EQ(moved.Contains(point(6.9f, 1.9f, 0)), CONTAINS);

    BoundingBox turned;
    unitBox.Transform(turned, XMMatrixRotationZ(XM_PIDIV4));
    EXPECT_NEAR(turned.Extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.Extents.z, 1.0f, 1e-5f);
}

TEST(CollisionTest, FrustumsFromProjectionsBoundWhatTheProjectionSees) {
    const BoundingFrustum frustum(XMMatrixPerspectiveFovLH(XM_PIDIV2, 1.0f, 1.0f, 10.0f));
    EXPECT_NEAR(frustum.RightSlope, 1.0f, 1e-5f);
    EXPECT_NEAR(frustum.BottomSlope, -1.0f, 1e-5f);
    EXPECT_NEAR(frustum.Near, 1.0f, 1e-4f);
    EXPECT_NEAR(frustum.Far, 10.0f, 1e-3f);
    const BoundingFrustum rightHanded(XMMatrixPerspectiveFovRH(XM_PIDIV2, 1.0f, 1.0f, 10.0f), true);
    EXPECT_NEAR(rightHanded.Far, 10.0f, 1e-3f);

    EXPECT_EQ(frustum.Contains(point(0, 0, 5)), CONTAINS);
    EXPECT_EQ(frustum.Contains(point(4.9f, -4.9f, 5)), CONTAINS);
    EXPECT_EQ(frustum.Contains(point(5.5f, 0, 5)), DISJOINT);
    EXPECT_EQ(frustum.Contains(point(0, 0, 0.5f)), DISJOINT) << "before the near plane";
    EXPECT_TRUE(frustum.Intersects(BoundingSphere(XMFLOAT3(0, 0, 12), 2.5f)));
    EXPECT_FALSE(frustum.Intersects(BoundingSphere(XMFLOAT3(0, 0, 12), 1.5f)));
    EXPECT_EQ(frustum.Contains(BoundingBox(XMFLOAT3(0, 0, 5), XMFLOAT3(1, 1, 1))), CONTAINS);
    EXPECT_EQ(frustum.Contains(BoundingBox(XMFLOAT3(5, 0, 5), XMFLOAT3(1, 1, 1))), INTERSECTS);
    EXPECT_EQ(frustum.Contains(BoundingBox(XMFLOAT3(0, 0, -5), XMFLOAT3(1, 1, 1))), DISJOINT);

    XMFLOAT3 corners[BoundingFrustum::CORNER_COUNT];
    frustum.GetCorners(corners);
    float farthest = 0.0f;
    for (const XMFLOAT3& corner : corners) farthest = std::max(farthest, corner.z);
    EXPECT_NEAR(farthest, 10.0f, 1e-3f);

    XMVECTOR planes[6];
    frustum.GetPlanes(&planes[0], &planes[1], &planes[2], &planes[3], &planes[4], &planes[5]);
    for (const XMVECTOR& plane : planes)
        EXPECT_LT(XMVectorGetX(XMPlaneDotCoord(plane, point(0, 0, 5))), 0.0f) << "outward: inside is behind";
    const auto containedBy = [&](const auto& volume) {
        return volume.ContainedBy(planes[0], planes[1], planes[2], planes[3], planes[4], planes[5]);
    };
    EXPECT_EQ(containedBy(BoundingBox(XMFLOAT3(0, 0, 5), XMFLOAT3(1, 1, 1))), CONTAINS);
    EXPECT_EQ(containedBy(BoundingSphere(XMFLOAT3(0, 0, 10), 1.0f)), INTERSECTS);
    EXPECT_EQ(containedBy(BoundingSphere(XMFLOAT3(0, 0, -3), 1.0f)), DISJOINT);

    // Moved 100 along x and turned to look along +x.
    BoundingFrustum moved;
    frustum.Transform(moved, XMMatrixRotationY(XM_PIDIV2) * XMMatrixTranslation(100, 0, 0));
    EXPECT_EQ(moved.Contains(point(105, 0, 0)), CONTAINS);
    EXPECT_EQ(moved.Contains(point(100, 0, 5)), DISJOINT);
}

TEST(CollisionTest, VolumesMadeFromPointsAndMerged) {
    const XMFLOAT3 points[] = {{1, 2, 3}, {-1, 0, 7}, {4, -2, 5}};
    BoundingBox box;
    BoundingBox::CreateFromPoints(box, 3, points, sizeof(XMFLOAT3));
    expectVectorNear(XMLoadFloat3(&box.Center), {1.5f, 0, 5, 0});
    expectVectorNear(XMLoadFloat3(&box.Extents), {2.5f, 2, 2, 0});
    BoundingSphere sphere;
    BoundingSphere::CreateFromPoints(sphere, 3, points, sizeof(XMFLOAT3));
    for (const XMFLOAT3& p : points) EXPECT_EQ(sphere.Contains(XMLoadFloat3(&p)), CONTAINS);

    BoundingSphere merged;
    BoundingSphere::CreateMerged(merged, BoundingSphere(XMFLOAT3(0, 0, 0), 1), BoundingSphere(XMFLOAT3(4, 0, 0), 1));
    expectVectorNear(XMLoadFloat3(&merged.Center), {2, 0, 0, 0});
    EXPECT_NEAR(merged.Radius, 3.0f, 1e-5f);
    BoundingBox mergedBox;
    BoundingBox::CreateMerged(mergedBox, unitBox, BoundingBox(XMFLOAT3(5, 0, 0), XMFLOAT3(1, 1, 1)));
    EXPECT_NEAR(mergedBox.Extents.x, 3.5f, 1e-5f) << "from -1 to 6";
    BoundingSphere aroundBox;
    BoundingSphere::CreateFromBoundingBox(aroundBox, unitBox);
    EXPECT_NEAR(aroundBox.Radius, std::sqrt(3.0f), 1e-5f);
    BoundingSphere scaled;
    BoundingSphere(XMFLOAT3(1, 0, 0), 1).Transform(scaled, XMMatrixScaling(2, 2, 2) * XMMatrixTranslation(0, 3, 0));
    expectVectorNear(XMLoadFloat3(&scaled.Center), {2, 3, 0, 0});
    EXPECT_NEAR(scaled.Radius, 2.0f, 1e-5f);
}

}  // namespace
