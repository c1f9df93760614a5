// DirectXCollision: bounding spheres, axis-aligned and oriented boxes and view frustums, with
// containment and intersection tests between them, against points, triangles, planes and rays.
// Planes are (a, b, c, d) with a unit normal; the six planes a volume is tested against with
// ContainedBy face outwards, so a point in front of any of them is outside.
#pragma once

#include <DirectXMath.h>

#include <cstddef>

#include "directxcollision/convex.h"

namespace DirectX {

enum ContainmentType { DISJOINT = 0, INTERSECTS = 1, CONTAINS = 2 };
enum PlaneIntersectionType { FRONT = 0, INTERSECTING = 1, BACK = 2 };

struct BoundingBox;
struct BoundingOrientedBox;
struct BoundingFrustum;

struct BoundingSphere {
    XMFLOAT3 Center;
    float Radius;

    BoundingSphere() noexcept : Center(0, 0, 0), Radius(1.0f) {}
    constexpr BoundingSphere(const XMFLOAT3& center, float radius) noexcept : Center(center), Radius(radius) {}

    void XM_CALLCONV Transform(BoundingSphere& Out, FXMMATRIX M) const noexcept;
    void XM_CALLCONV Transform(BoundingSphere& Out, float Scale, FXMVECTOR Rotation,
                               FXMVECTOR Translation) const noexcept;

    ContainmentType XM_CALLCONV Contains(FXMVECTOR Point) const noexcept;
    ContainmentType XM_CALLCONV Contains(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept;
    ContainmentType Contains(const BoundingSphere& sh) const noexcept;
    ContainmentType Contains(const BoundingBox& box) const noexcept;
    ContainmentType Contains(const BoundingOrientedBox& box) const noexcept;
    ContainmentType Contains(const BoundingFrustum& fr) const noexcept;

    bool Intersects(const BoundingSphere& sh) const noexcept;
    bool Intersects(const BoundingBox& box) const noexcept;
    bool Intersects(const BoundingOrientedBox& box) const noexcept;
    bool Intersects(const BoundingFrustum& fr) const noexcept;
    bool XM_CALLCONV Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept;
    PlaneIntersectionType XM_CALLCONV Intersects(FXMVECTOR Plane) const noexcept;
    bool XM_CALLCONV Intersects(FXMVECTOR Origin, FXMVECTOR Direction, float& Dist) const noexcept;

    ContainmentType XM_CALLCONV ContainedBy(FXMVECTOR Plane0, FXMVECTOR Plane1, FXMVECTOR Plane2, GXMVECTOR Plane3,
                                            HXMVECTOR Plane4, HXMVECTOR Plane5) const noexcept;

    static void CreateMerged(BoundingSphere& Out, const BoundingSphere& S1, const BoundingSphere& S2) noexcept;
    static void CreateFromBoundingBox(BoundingSphere& Out, const BoundingBox& box) noexcept;
    static void CreateFromBoundingBox(BoundingSphere& Out, const BoundingOrientedBox& box) noexcept;
    static void CreateFromPoints(BoundingSphere& Out, size_t Count, const XMFLOAT3* pPoints, size_t Stride) noexcept;
    static void CreateFromFrustum(BoundingSphere& Out, const BoundingFrustum& fr) noexcept;
};

// The shared test set of the three hexahedral volumes.
#define TESSERA_HULL_TESTS(Type)                                                                                   \
    ContainmentType XM_CALLCONV Contains(FXMVECTOR Point) const noexcept;                                           \
    ContainmentType XM_CALLCONV Contains(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept;                  \
    ContainmentType Contains(const BoundingSphere& sh) const noexcept;                                              \
    ContainmentType Contains(const BoundingBox& box) const noexcept;                                                \
    ContainmentType Contains(const BoundingOrientedBox& box) const noexcept;                                        \
    ContainmentType Contains(const BoundingFrustum& fr) const noexcept;                                             \
    bool Intersects(const BoundingSphere& sh) const noexcept;                                                       \
    bool Intersects(const BoundingBox& box) const noexcept;                                                         \
    bool Intersects(const BoundingOrientedBox& box) const noexcept;                                                 \
    bool Intersects(const BoundingFrustum& fr) const noexcept;                                                      \
    bool XM_CALLCONV Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept;                           \
    PlaneIntersectionType XM_CALLCONV Intersects(FXMVECTOR Plane) const noexcept;                                   \
    bool XM_CALLCONV Intersects(FXMVECTOR Origin, FXMVECTOR Direction, float& Dist) const noexcept;                 \
    ContainmentType XM_CALLCONV ContainedBy(FXMVECTOR Plane0, FXMVECTOR Plane1, FXMVECTOR Plane2, GXMVECTOR Plane3, \
                                            HXMVECTOR Plane4, HXMVECTOR Plane5) const noexcept;                     \
    void GetCorners(XMFLOAT3* Corners) const noexcept;                                                              \
    void XM_CALLCONV Transform(Type& Out, FXMMATRIX M) const noexcept;                                              \
    void XM_CALLCONV Transform(Type& Out, float Scale, FXMVECTOR Rotation, FXMVECTOR Translation) const noexcept

struct BoundingBox {
    static constexpr size_t CORNER_COUNT = 8;
    XMFLOAT3 Center;
    XMFLOAT3 Extents;

    BoundingBox() noexcept : Center(0, 0, 0), Extents(1.f, 1.f, 1.f) {}
    constexpr BoundingBox(const XMFLOAT3& center, const XMFLOAT3& extents) noexcept
        : Center(center), Extents(extents) {}

    TESSERA_HULL_TESTS(BoundingBox);

    static void CreateMerged(BoundingBox& Out, const BoundingBox& b1, const BoundingBox& b2) noexcept;
    static void CreateFromSphere(BoundingBox& Out, const BoundingSphere& sh) noexcept;
    static void XM_CALLCONV CreateFromPoints(BoundingBox& Out, FXMVECTOR pt1, FXMVECTOR pt2) noexcept;
    static void CreateFromPoints(BoundingBox& Out, size_t Count, const XMFLOAT3* pPoints, size_t Stride) noexcept;
};

struct BoundingOrientedBox {
    static constexpr size_t CORNER_COUNT = 8;
    XMFLOAT3 Center;
    XMFLOAT3 Extents;
    XMFLOAT4 Orientation;  // a unit quaternion rotating the box's axes into place

    BoundingOrientedBox() noexcept : Center(0, 0, 0), Extents(1.f, 1.f, 1.f), Orientation(0, 0, 0, 1.f) {}
    constexpr BoundingOrientedBox(const XMFLOAT3& center, const XMFLOAT3& extents, const XMFLOAT4& orientation) noexcept
        : Center(center), Extents(extents), Orientation(orientation) {}

    TESSERA_HULL_TESTS(BoundingOrientedBox);

    static void CreateFromBoundingBox(BoundingOrientedBox& Out, const BoundingBox& box) noexcept;
};

// A frustum with its apex at Origin looking along +z of its Orientation: the planes x = RightSlope
// z, x = LeftSlope z, y = TopSlope z and y = BottomSlope z bound it, between z = Near and z = Far.
struct BoundingFrustum {
    static constexpr size_t CORNER_COUNT = 8;
    XMFLOAT3 Origin;
    XMFLOAT4 Orientation;
    float RightSlope;
    float LeftSlope;
    float TopSlope;
    float BottomSlope;
    float Near, Far;

    BoundingFrustum() noexcept
        : Origin(0, 0, 0), Orientation(0, 0, 0, 1.f), RightSlope(1.f), LeftSlope(-1.f), TopSlope(1.f),
          BottomSlope(-1.f), Near(0), Far(1.f) {}
    constexpr BoundingFrustum(const XMFLOAT3& origin, const XMFLOAT4& orientation, float rightSlope, float leftSlope,
                              float topSlope, float bottomSlope, float nearPlane, float farPlane) noexcept
        : Origin(origin), Orientation(orientation), RightSlope(rightSlope), LeftSlope(leftSlope), TopSlope(topSlope),
          BottomSlope(bottomSlope), Near(nearPlane), Far(farPlane) {}
    BoundingFrustum(CXMMATRIX Projection, bool rhcoords = false) noexcept {
        CreateFromMatrix(*this, Projection, rhcoords);
    }

    TESSERA_HULL_TESTS(BoundingFrustum);

    // The six outward planes, in world space.
    void GetPlanes(XMVECTOR* NearPlane, XMVECTOR* FarPlane, XMVECTOR* RightPlane, XMVECTOR* LeftPlane,
                   XMVECTOR* TopPlane, XMVECTOR* BottomPlane) const noexcept;

    // The view-space frustum of a perspective projection; rhcoords for a right-handed one.
    static void XM_CALLCONV CreateFromMatrix(BoundingFrustum& Out, FXMMATRIX Projection,
                                             bool rhcoords = false) noexcept;
};

#undef TESSERA_HULL_TESTS

namespace TriangleTests {
// Where the ray from Origin along Direction meets the triangle, at Dist >= 0.
bool XM_CALLCONV Intersects(FXMVECTOR Origin, FXMVECTOR Direction, FXMVECTOR V0, GXMVECTOR V1, HXMVECTOR V2,
                            float& Dist) noexcept;
bool XM_CALLCONV Intersects(FXMVECTOR A0, FXMVECTOR A1, FXMVECTOR A2, GXMVECTOR B0, HXMVECTOR B1,
                            HXMVECTOR B2) noexcept;
PlaneIntersectionType XM_CALLCONV Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2, GXMVECTOR Plane) noexcept;
ContainmentType XM_CALLCONV ContainedBy(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2, GXMVECTOR Plane0,
                                        HXMVECTOR Plane1, HXMVECTOR Plane2, CXMVECTOR Plane3, CXMVECTOR Plane4,
                                        CXMVECTOR Plane5) noexcept;
}  // namespace TriangleTests

}  // namespace DirectX

#include "directxcollision/volumes.h"
