// The bounding volumes' tests, each volume reduced to a sphere or a convex hexahedron.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "directxcollision/convex.h"

namespace DirectX {
namespace collision_detail {

inline XMVECTOR load(const XMFLOAT3& value) { return XMLoadFloat3(&value); }
inline XMVECTOR load(const XMFLOAT4& value) { return XMLoadFloat4(&value); }

inline Shape shapeOf(const BoundingBox& box) {
    XMVECTOR corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = XMVectorSet(box.Center.x + kCornerSigns[i][0] * box.Extents.x,
                                 box.Center.y + kCornerSigns[i][1] * box.Extents.y,
                                 box.Center.z + kCornerSigns[i][2] * box.Extents.z, 0.0f);
    return hexahedron(corners);
}

inline Shape shapeOf(const BoundingOrientedBox& box) {
    XMVECTOR corners[8];
    const XMVECTOR rotation = load(box.Orientation);
    for (int i = 0; i < 8; ++i) {
        const XMVECTOR local = XMVectorSet(kCornerSigns[i][0] * box.Extents.x, kCornerSigns[i][1] * box.Extents.y,
                                           kCornerSigns[i][2] * box.Extents.z, 0.0f);
        corners[i] = XMVectorAdd(XMVector3Rotate(local, rotation), load(box.Center));
    }
    return hexahedron(corners);
}

// The frustum's outward planes in its own space: near, far, right, left, top, bottom.
inline void localPlanes(const BoundingFrustum& fr, XMVECTOR (&planes)[6]) {
    planes[0] = XMVectorSet(0, 0, -1, fr.Near);
    planes[1] = XMVectorSet(0, 0, 1, -fr.Far);
    planes[2] = XMPlaneNormalize(XMVectorSet(1, 0, -fr.RightSlope, 0));
    planes[3] = XMPlaneNormalize(XMVectorSet(-1, 0, fr.LeftSlope, 0));
    planes[4] = XMPlaneNormalize(XMVectorSet(0, 1, -fr.TopSlope, 0));
    planes[5] = XMPlaneNormalize(XMVectorSet(0, -1, fr.BottomSlope, 0));
}

inline void worldPlanes(const BoundingFrustum& fr, XMVECTOR (&planes)[6]) {
    localPlanes(fr, planes);
    const XMVECTOR rotation = load(fr.Orientation);
    const XMVECTOR origin = load(fr.Origin);
    for (XMVECTOR& plane : planes) {
        const XMVECTOR normal = XMVector3Rotate(XMVectorSetW(plane, 0.0f), rotation);
        plane = XMVectorSetW(normal, XMVectorGetW(plane) - dot3(normal, origin));
    }
}

// Corners: the near plane's four (kCornerSigns' +z face), then the far plane's.
inline Shape shapeOf(const BoundingFrustum& fr) {
    XMVECTOR corners[8];
    const XMVECTOR rotation = load(fr.Orientation);
    for (int i = 0; i < 8; ++i) {
        const float z = kCornerSigns[i][2] > 0 ? fr.Near : fr.Far;
        const float x = (kCornerSigns[i][0] > 0 ? fr.RightSlope : fr.LeftSlope) * z;
        const float y = (kCornerSigns[i][1] > 0 ? fr.TopSlope : fr.BottomSlope) * z;
        corners[i] = XMVectorAdd(XMVector3Rotate(XMVectorSet(x, y, z, 0), rotation), load(fr.Origin));
    }
    Shape shape = hexahedron(corners);
    // The planes are known exactly, even where a face shrinks to a point (a near plane at 0).
    XMVECTOR planes[6];
    worldPlanes(fr, planes);
    const int faceOfPlane[6] = {0, 1, 5, 4, 3, 2};  // near +z face, far -z face, right +x, left -x, top +y, bottom -y
    for (int p = 0; p < 6; ++p) shape.normals[faceOfPlane[p]] = XMVectorSetW(planes[p], 0.0f);
    return shape;
}

inline void storeCorners(const Shape& shape, XMFLOAT3* corners) {
    for (int i = 0; i < 8; ++i) XMStoreFloat3(&corners[i], shape.points[i]);
}

inline ContainmentType hullContains(const Shape& outer, const Shape& inner) {
    bool all = true;
    for (int i = 0; i < inner.pointCount && all; ++i) all = containsPoint(outer, inner.points[i]);
    if (all) return CONTAINS;
    return overlap(outer, inner) ? INTERSECTS : DISJOINT;
}

inline ContainmentType hullContainsSphere(const Shape& hull, const BoundingSphere& sh) {
    const XMVECTOR center = load(sh.Center);
    if (distance(hull, center) > sh.Radius) return DISJOINT;
    if (!containsPoint(hull, center)) return INTERSECTS;
    for (int f = 0; f < 6; ++f)
        if (faceDistance(hull, f, center) > -sh.Radius) return INTERSECTS;
    return CONTAINS;
}

inline ContainmentType sphereContainsPoints(const BoundingSphere& sh, const XMVECTOR* points, int count,
                                            bool overlapping) {
    const XMVECTOR center = load(sh.Center);
    bool all = true;
    for (int i = 0; i < count && all; ++i)
        all = XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(points[i], center))) <= sh.Radius * sh.Radius;
    return all ? CONTAINS : overlapping ? INTERSECTS : DISJOINT;
}

inline PlaneIntersectionType pointsAgainstPlane(const XMVECTOR* points, int count, FXMVECTOR plane) {
    bool front = false, back = false;
    for (int i = 0; i < count; ++i) {
        const float d = XMVectorGetX(XMPlaneDotCoord(plane, points[i]));
        front = front || d > 0.0f;
        back = back || d < 0.0f;
    }
    return front && back ? INTERSECTING : front ? FRONT : BACK;
}

inline ContainmentType pointsContainedBy(const XMVECTOR* points, int count, const XMVECTOR (&planes)[6]) {
    bool inside = true;
    for (const XMVECTOR& plane : planes) {
        const PlaneIntersectionType side = pointsAgainstPlane(points, count, plane);
        if (side == FRONT) return DISJOINT;
        if (side == INTERSECTING) inside = false;
    }
    return inside ? CONTAINS : INTERSECTS;
}

// The largest scale of the matrix's rotation part, as a sphere's radius grows under it.
inline float largestScale(FXMMATRIX m) {
    float largest = 0.0f;
    for (int row = 0; row < 3; ++row) largest = std::max(largest, XMVectorGetX(XMVector3LengthSq(m.r[row])));
    return std::sqrt(largest);
}

// A rotation and uniform scale taken apart from an affine matrix.
inline XMVECTOR rotationOf(FXMMATRIX m, float scale) {
    const float inverse = scale > 0.0f ? 1.0f / scale : 0.0f;
    XMMATRIX rotation = m;
    for (int row = 0; row < 3; ++row) rotation.r[row] = XMVectorScale(m.r[row], inverse);
    rotation.r[3] = XMVectorSet(0, 0, 0, 1);
    return XMQuaternionNormalize(XMQuaternionRotationMatrix(rotation));
}

}  // namespace collision_detail

// ---- BoundingSphere ----
inline void XM_CALLCONV BoundingSphere::Transform(BoundingSphere& Out, FXMMATRIX M) const noexcept {
    XMStoreFloat3(&Out.Center, XMVector3Transform(collision_detail::load(Center), M));
    Out.Radius = Radius * collision_detail::largestScale(M);
}
inline void XM_CALLCONV BoundingSphere::Transform(BoundingSphere& Out, float Scale, FXMVECTOR Rotation,
                                                  FXMVECTOR Translation) const noexcept {
    const XMVECTOR center = XMVector3Rotate(XMVectorScale(collision_detail::load(Center), Scale), Rotation);
    XMStoreFloat3(&Out.Center, XMVectorAdd(center, Translation));
    Out.Radius = Radius * Scale;
}
inline ContainmentType XM_CALLCONV BoundingSphere::Contains(FXMVECTOR Point) const noexcept {
    return XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(Point, collision_detail::load(Center)))) <=
                   Radius * Radius
               ? CONTAINS
               : DISJOINT;
}
inline ContainmentType XM_CALLCONV BoundingSphere::Contains(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept {
    const XMVECTOR points[3] = {V0, V1, V2};
    return collision_detail::sphereContainsPoints(*this, points, 3, Intersects(V0, V1, V2));
}
inline ContainmentType BoundingSphere::Contains(const BoundingSphere& sh) const noexcept {
    const float gap = XMVectorGetX(
        XMVector3Length(XMVectorSubtract(collision_detail::load(sh.Center), collision_detail::load(Center))));
    if (gap > Radius + sh.Radius) return DISJOINT;
    return gap + sh.Radius <= Radius ? CONTAINS : INTERSECTS;
}
#define TESSERA_SPHERE_AGAINST_HULL(Type)                                                          \
    inline ContainmentType BoundingSphere::Contains(const Type& volume) const noexcept {           \
        const collision_detail::Shape hull = collision_detail::shapeOf(volume);                    \
        return collision_detail::sphereContainsPoints(*this, hull.points, 8, Intersects(volume));  \
    }                                                                                              \
    inline bool BoundingSphere::Intersects(const Type& volume) const noexcept {                    \
        return collision_detail::distance(collision_detail::shapeOf(volume),                       \
                                          collision_detail::load(Center)) <= Radius;               \
    }
TESSERA_SPHERE_AGAINST_HULL(BoundingBox)
TESSERA_SPHERE_AGAINST_HULL(BoundingOrientedBox)
TESSERA_SPHERE_AGAINST_HULL(BoundingFrustum)
#undef TESSERA_SPHERE_AGAINST_HULL
inline bool BoundingSphere::Intersects(const BoundingSphere& sh) const noexcept { return Contains(sh) != DISJOINT; }
inline bool XM_CALLCONV BoundingSphere::Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept {
    const XMVECTOR center = collision_detail::load(Center);
    const XMVECTOR closest = collision_detail::closestOnTriangle(center, V0, V1, V2);
    return XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(closest, center))) <= Radius * Radius;
}
inline PlaneIntersectionType XM_CALLCONV BoundingSphere::Intersects(FXMVECTOR Plane) const noexcept {
    const float d = XMVectorGetX(XMPlaneDotCoord(Plane, collision_detail::load(Center)));
    return d > Radius ? FRONT : d < -Radius ? BACK : INTERSECTING;
}
inline bool XM_CALLCONV BoundingSphere::Intersects(FXMVECTOR Origin, FXMVECTOR Direction, float& Dist) const noexcept {
    const XMVECTOR offset = XMVectorSubtract(Origin, collision_detail::load(Center));
    const float a = collision_detail::dot3(Direction, Direction);
    const float b = collision_detail::dot3(offset, Direction);
    const float c = collision_detail::dot3(offset, offset) - Radius * Radius;
    if (c <= 0.0f) return Dist = 0.0f, true;
    const float discriminant = b * b - a * c;
    if (a <= 0.0f || discriminant < 0.0f || b > 0.0f) return false;
    Dist = (-b - std::sqrt(discriminant)) / a;
    return true;
}
inline ContainmentType XM_CALLCONV BoundingSphere::ContainedBy(FXMVECTOR Plane0, FXMVECTOR Plane1, FXMVECTOR Plane2,
                                                               GXMVECTOR Plane3, HXMVECTOR Plane4,
                                                               HXMVECTOR Plane5) const noexcept {
    const XMVECTOR planes[6] = {Plane0, Plane1, Plane2, Plane3, Plane4, Plane5};
    bool inside = true;
    for (const XMVECTOR& plane : planes) {
        const PlaneIntersectionType side = Intersects(plane);
        if (side == FRONT) return DISJOINT;
        if (side == INTERSECTING) inside = false;
    }
    return inside ? CONTAINS : INTERSECTS;
}
inline void BoundingSphere::CreateMerged(BoundingSphere& Out, const BoundingSphere& S1,
                                         const BoundingSphere& S2) noexcept {
    const XMVECTOR c1 = collision_detail::load(S1.Center);
    const XMVECTOR c2 = collision_detail::load(S2.Center);
    const float gap = XMVectorGetX(XMVector3Length(XMVectorSubtract(c2, c1)));
    if (gap + S2.Radius <= S1.Radius) return void(Out = S1);
    if (gap + S1.Radius <= S2.Radius) return void(Out = S2);
    const float radius = (gap + S1.Radius + S2.Radius) * 0.5f;
    const XMVECTOR center =
        XMVectorAdd(c1, XMVectorScale(XMVectorSubtract(c2, c1), gap > 0.0f ? (radius - S1.Radius) / gap : 0.0f));
    XMStoreFloat3(&Out.Center, center);
    Out.Radius = radius;
}
inline void BoundingSphere::CreateFromBoundingBox(BoundingSphere& Out, const BoundingBox& box) noexcept {
    Out.Center = box.Center;
    Out.Radius = XMVectorGetX(XMVector3Length(collision_detail::load(box.Extents)));
}
inline void BoundingSphere::CreateFromBoundingBox(BoundingSphere& Out, const BoundingOrientedBox& box) noexcept {
    Out.Center = box.Center;
    Out.Radius = XMVectorGetX(XMVector3Length(collision_detail::load(box.Extents)));
}
// Starts from the widest pair of axis extremes and grows the sphere to take in every point.
inline void BoundingSphere::CreateFromPoints(BoundingSphere& Out, size_t Count, const XMFLOAT3* pPoints,
                                             size_t Stride) noexcept {
    const auto point = [&](size_t i) {
        return XMLoadFloat3(reinterpret_cast<const XMFLOAT3*>(reinterpret_cast<const unsigned char*>(pPoints) +
                                                              i * Stride));
    };
    if (Count == 0 || pPoints == nullptr) return void(Out = BoundingSphere(XMFLOAT3(0, 0, 0), 0.0f));
    XMVECTOR low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) low[axis] = high[axis] = point(0);
    for (size_t i = 1; i < Count; ++i) {
        const XMVECTOR p = point(i);
        for (int axis = 0; axis < 3; ++axis) {
            if (XMVectorGetByIndex(p, axis) < XMVectorGetByIndex(low[axis], axis)) low[axis] = p;
            if (XMVectorGetByIndex(p, axis) > XMVectorGetByIndex(high[axis], axis)) high[axis] = p;
        }
    }
    int widest = 0;
    float widestSq = -1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float sq = XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(high[axis], low[axis])));
        if (sq > widestSq) widestSq = sq, widest = axis;
    }
    XMVECTOR center = XMVectorScale(XMVectorAdd(low[widest], high[widest]), 0.5f);
    float radius = std::sqrt(widestSq) * 0.5f;
    for (size_t i = 0; i < Count; ++i) {
        const XMVECTOR toPoint = XMVectorSubtract(point(i), center);
        const float gap = XMVectorGetX(XMVector3Length(toPoint));
        if (gap <= radius) continue;
        const float grown = (radius + gap) * 0.5f;
        center = XMVectorAdd(center, XMVectorScale(toPoint, (grown - radius) / gap));
        radius = grown;
    }
    XMStoreFloat3(&Out.Center, center);
    Out.Radius = radius;
}
inline void BoundingSphere::CreateFromFrustum(BoundingSphere& Out, const BoundingFrustum& fr) noexcept {
    XMFLOAT3 corners[8];
    fr.GetCorners(corners);
    CreateFromPoints(Out, 8, corners, sizeof(XMFLOAT3));
}

// ---- The hexahedral volumes ----
#define TESSERA_HULL_IMPLEMENTATION(Type)                                                                           \
    inline ContainmentType XM_CALLCONV Type::Contains(FXMVECTOR Point) const noexcept {                             \
        return collision_detail::containsPoint(collision_detail::shapeOf(*this), Point) ? CONTAINS : DISJOINT;      \
    }                                                                                                               \
    inline ContainmentType XM_CALLCONV Type::Contains(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept {    \
        return collision_detail::hullContains(collision_detail::shapeOf(*this),                                     \
                                              collision_detail::triangle(V0, V1, V2));                              \
    }                                                                                                               \
    inline ContainmentType Type::Contains(const BoundingSphere& sh) const noexcept {                                \
        return collision_detail::hullContainsSphere(collision_detail::shapeOf(*this), sh);                          \
    }                                                                                                               \
    inline ContainmentType Type::Contains(const BoundingBox& box) const noexcept {                                  \
        return collision_detail::hullContains(collision_detail::shapeOf(*this), collision_detail::shapeOf(box));    \
    }                                                                                                               \
    inline ContainmentType Type::Contains(const BoundingOrientedBox& box) const noexcept {                          \
        return collision_detail::hullContains(collision_detail::shapeOf(*this), collision_detail::shapeOf(box));    \
    }                                                                                                               \
    inline ContainmentType Type::Contains(const BoundingFrustum& fr) const noexcept {                               \
        return collision_detail::hullContains(collision_detail::shapeOf(*this), collision_detail::shapeOf(fr));     \
    }                                                                                                               \
    inline bool Type::Intersects(const BoundingSphere& sh) const noexcept { return sh.Intersects(*this); }          \
    inline bool Type::Intersects(const BoundingBox& box) const noexcept {                                           \
        return collision_detail::overlap(collision_detail::shapeOf(*this), collision_detail::shapeOf(box));         \
    }                                                                                                               \
    inline bool Type::Intersects(const BoundingOrientedBox& box) const noexcept {                                   \
        return collision_detail::overlap(collision_detail::shapeOf(*this), collision_detail::shapeOf(box));         \
    }                                                                                                               \
    inline bool Type::Intersects(const BoundingFrustum& fr) const noexcept {                                        \
        return collision_detail::overlap(collision_detail::shapeOf(*this), collision_detail::shapeOf(fr));          \
    }                                                                                                               \
    inline bool XM_CALLCONV Type::Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2) const noexcept {             \
        return collision_detail::overlap(collision_detail::shapeOf(*this), collision_detail::triangle(V0, V1, V2)); \
    }                                                                                                               \
    inline PlaneIntersectionType XM_CALLCONV Type::Intersects(FXMVECTOR Plane) const noexcept {                     \
        return collision_detail::pointsAgainstPlane(collision_detail::shapeOf(*this).points, 8, Plane);             \
    }                                                                                                               \
    inline bool XM_CALLCONV Type::Intersects(FXMVECTOR Origin, FXMVECTOR Direction, float& Dist) const noexcept {   \
        return collision_detail::rayHits(collision_detail::shapeOf(*this), Origin, Direction, Dist);                \
    }                                                                                                               \
    inline ContainmentType XM_CALLCONV Type::ContainedBy(FXMVECTOR Plane0, FXMVECTOR Plane1, FXMVECTOR Plane2,      \
                                                         GXMVECTOR Plane3, HXMVECTOR Plane4, HXMVECTOR Plane5)      \
        const noexcept {                                                                                            \
        const XMVECTOR planes[6] = {Plane0, Plane1, Plane2, Plane3, Plane4, Plane5};                                \
        return collision_detail::pointsContainedBy(collision_detail::shapeOf(*this).points, 8, planes);             \
    }                                                                                                               \
    inline void Type::GetCorners(XMFLOAT3* Corners) const noexcept {                                                \
        collision_detail::storeCorners(collision_detail::shapeOf(*this), Corners);                                  \
    }
TESSERA_HULL_IMPLEMENTATION(BoundingBox)
TESSERA_HULL_IMPLEMENTATION(BoundingOrientedBox)
TESSERA_HULL_IMPLEMENTATION(BoundingFrustum)
#undef TESSERA_HULL_IMPLEMENTATION

// The box around the transformed corners.
inline void XM_CALLCONV BoundingBox::Transform(BoundingBox& Out, FXMMATRIX M) const noexcept {
    const collision_detail::Shape hull = collision_detail::shapeOf(*this);
    XMVECTOR points[8];
    for (int i = 0; i < 8; ++i) points[i] = XMVector3Transform(hull.points[i], M);
    XMVECTOR low = points[0], high = points[0];
    for (const XMVECTOR& p : points) low = XMVectorMin(low, p), high = XMVectorMax(high, p);
    CreateFromPoints(Out, low, high);
}
inline void XM_CALLCONV BoundingBox::Transform(BoundingBox& Out, float Scale, FXMVECTOR Rotation,
                                               FXMVECTOR Translation) const noexcept {
    Transform(Out, XMMatrixScaling(Scale, Scale, Scale) * XMMatrixRotationQuaternion(Rotation) *
                       XMMatrixTranslationFromVector(Translation));
}
inline void BoundingBox::CreateMerged(BoundingBox& Out, const BoundingBox& b1, const BoundingBox& b2) noexcept {
    const XMVECTOR c1 = collision_detail::load(b1.Center), e1 = collision_detail::load(b1.Extents);
    const XMVECTOR c2 = collision_detail::load(b2.Center), e2 = collision_detail::load(b2.Extents);
    CreateFromPoints(Out, XMVectorMin(XMVectorSubtract(c1, e1), XMVectorSubtract(c2, e2)),
                     XMVectorMax(XMVectorAdd(c1, e1), XMVectorAdd(c2, e2)));
}
inline void BoundingBox::CreateFromSphere(BoundingBox& Out, const BoundingSphere& sh) noexcept {
    Out.Center = sh.Center;
    Out.Extents = XMFLOAT3(sh.Radius, sh.Radius, sh.Radius);
}
inline void XM_CALLCONV BoundingBox::CreateFromPoints(BoundingBox& Out, FXMVECTOR pt1, FXMVECTOR pt2) noexcept {
    const XMVECTOR low = XMVectorMin(pt1, pt2), high = XMVectorMax(pt1, pt2);
    XMStoreFloat3(&Out.Center, XMVectorScale(XMVectorAdd(low, high), 0.5f));
    XMStoreFloat3(&Out.Extents, XMVectorScale(XMVectorSubtract(high, low), 0.5f));
}
inline void BoundingBox::CreateFromPoints(BoundingBox& Out, size_t Count, const XMFLOAT3* pPoints,
                                          size_t Stride) noexcept {
    if (Count == 0 || pPoints == nullptr) return void(Out = BoundingBox(XMFLOAT3(0, 0, 0), XMFLOAT3(0, 0, 0)));
    const auto point = [&](size_t i) {
        return XMLoadFloat3(reinterpret_cast<const XMFLOAT3*>(reinterpret_cast<const unsigned char*>(pPoints) +
                                                              i * Stride));
    };
    XMVECTOR low = point(0), high = low;
    for (size_t i = 1; i < Count; ++i) low = XMVectorMin(low, point(i)), high = XMVectorMax(high, point(i));
    CreateFromPoints(Out, low, high);
}

// Oriented boxes and frustums take a rotation, a uniform scale and a translation.
inline void XM_CALLCONV BoundingOrientedBox::Transform(BoundingOrientedBox& Out, FXMMATRIX M) const noexcept {
    const float scale = std::sqrt(XMVectorGetX(XMVector3LengthSq(M.r[0])));
    Transform(Out, scale, collision_detail::rotationOf(M, scale), M.r[3]);
}
inline void XM_CALLCONV BoundingOrientedBox::Transform(BoundingOrientedBox& Out, float Scale, FXMVECTOR Rotation,
                                                       FXMVECTOR Translation) const noexcept {
    const XMVECTOR center = XMVector3Rotate(XMVectorScale(collision_detail::load(Center), Scale), Rotation);
    XMStoreFloat3(&Out.Center, XMVectorAdd(center, Translation));
    XMStoreFloat3(&Out.Extents, XMVectorScale(collision_detail::load(Extents), Scale));
    XMStoreFloat4(&Out.Orientation, XMQuaternionMultiply(collision_detail::load(Orientation), Rotation));
}
inline void BoundingOrientedBox::CreateFromBoundingBox(BoundingOrientedBox& Out, const BoundingBox& box) noexcept {
    Out = BoundingOrientedBox(box.Center, box.Extents, XMFLOAT4(0, 0, 0, 1));
}

inline void XM_CALLCONV BoundingFrustum::Transform(BoundingFrustum& Out, FXMMATRIX M) const noexcept {
    const float scale = std::sqrt(XMVectorGetX(XMVector3LengthSq(M.r[0])));
    Transform(Out, scale, collision_detail::rotationOf(M, scale), M.r[3]);
}
inline void XM_CALLCONV BoundingFrustum::Transform(BoundingFrustum& Out, float Scale, FXMVECTOR Rotation,
                                                   FXMVECTOR Translation) const noexcept {
    const XMVECTOR origin = XMVector3Rotate(XMVectorScale(collision_detail::load(Origin), Scale), Rotation);
    Out = *this;
    XMStoreFloat3(&Out.Origin, XMVectorAdd(origin, Translation));
    XMStoreFloat4(&Out.Orientation, XMQuaternionMultiply(collision_detail::load(Orientation), Rotation));
    Out.Near = Near * Scale;
    Out.Far = Far * Scale;
}
inline void BoundingFrustum::GetPlanes(XMVECTOR* NearPlane, XMVECTOR* FarPlane, XMVECTOR* RightPlane,
                                       XMVECTOR* LeftPlane, XMVECTOR* TopPlane, XMVECTOR* BottomPlane) const noexcept {
    XMVECTOR planes[6];
    collision_detail::worldPlanes(*this, planes);
    XMVECTOR* outputs[6] = {NearPlane, FarPlane, RightPlane, LeftPlane, TopPlane, BottomPlane};
    for (int i = 0; i < 6; ++i)
        if (outputs[i] != nullptr) *outputs[i] = planes[i];
}
// The corners of clip space taken back through the projection: slopes from the far plane's
// corners, Near and Far from the depths of the clip space's 0 and 1.
inline void XM_CALLCONV BoundingFrustum::CreateFromMatrix(BoundingFrustum& Out, FXMMATRIX Projection,
                                                          bool rhcoords) noexcept {
    const XMMATRIX inverse = XMMatrixInverse(nullptr, Projection);
    const auto unproject = [&](float x, float y, float z) {
        const XMVECTOR p = XMVector4Transform(XMVectorSet(x, y, z, 1.0f), inverse);
        XMVECTOR point = XMVectorScale(p, 1.0f / XMVectorGetW(p));
        if (rhcoords) point = XMVectorSetZ(point, -XMVectorGetZ(point));
        return point;
    };
    const XMVECTOR rightTop = unproject(1, 1, 1), leftBottom = unproject(-1, -1, 1);
    Out.Origin = XMFLOAT3(0, 0, 0);
    Out.Orientation = XMFLOAT4(0, 0, 0, 1);
    Out.RightSlope = XMVectorGetX(rightTop) / XMVectorGetZ(rightTop);
    Out.TopSlope = XMVectorGetY(rightTop) / XMVectorGetZ(rightTop);
    Out.LeftSlope = XMVectorGetX(leftBottom) / XMVectorGetZ(leftBottom);
    Out.BottomSlope = XMVectorGetY(leftBottom) / XMVectorGetZ(leftBottom);
    Out.Near = XMVectorGetZ(unproject(0, 0, 0));
    Out.Far = XMVectorGetZ(unproject(0, 0, 1));
}

// ---- Triangles ----
namespace TriangleTests {
inline bool XM_CALLCONV Intersects(FXMVECTOR Origin, FXMVECTOR Direction, FXMVECTOR V0, GXMVECTOR V1, HXMVECTOR V2,
                                   float& Dist) noexcept {
    const XMVECTOR edge1 = XMVectorSubtract(V1, V0);
    const XMVECTOR edge2 = XMVectorSubtract(V2, V0);
    const XMVECTOR p = XMVector3Cross(Direction, edge2);
    const float determinant = collision_detail::dot3(edge1, p);
    if (std::fabs(determinant) < 1e-12f) return false;
    const float inverse = 1.0f / determinant;
    const XMVECTOR s = XMVectorSubtract(Origin, V0);
    const float u = collision_detail::dot3(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const XMVECTOR q = XMVector3Cross(s, edge1);
    const float v = collision_detail::dot3(Direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = collision_detail::dot3(edge2, q) * inverse;
    if (t < 0.0f) return false;
    Dist = t;
    return true;
}
inline bool XM_CALLCONV Intersects(FXMVECTOR A0, FXMVECTOR A1, FXMVECTOR A2, GXMVECTOR B0, HXMVECTOR B1,
                                   HXMVECTOR B2) noexcept {
    return collision_detail::overlap(collision_detail::triangle(A0, A1, A2), collision_detail::triangle(B0, B1, B2));
}
inline PlaneIntersectionType XM_CALLCONV Intersects(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2,
                                                    GXMVECTOR Plane) noexcept {
    const XMVECTOR points[3] = {V0, V1, V2};
    return collision_detail::pointsAgainstPlane(points, 3, Plane);
}
inline ContainmentType XM_CALLCONV ContainedBy(FXMVECTOR V0, FXMVECTOR V1, FXMVECTOR V2, GXMVECTOR Plane0,
                                               HXMVECTOR Plane1, HXMVECTOR Plane2, CXMVECTOR Plane3,
                                               CXMVECTOR Plane4, CXMVECTOR Plane5) noexcept {
    const XMVECTOR points[3] = {V0, V1, V2};
    const XMVECTOR planes[6] = {Plane0, Plane1, Plane2, Plane3, Plane4, Plane5};
    return collision_detail::pointsContainedBy(points, 3, planes);
}
}  // namespace TriangleTests

}  // namespace DirectX
