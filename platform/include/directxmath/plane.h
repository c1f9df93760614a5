// Planes as (a, b, c, d): the points p with a*p.x + b*p.y + c*p.z + d = 0, (a, b, c) the normal.
#pragma once

#include <cmath>
#include <limits>

#include "directxmath/matrix.h"
#include "directxmath/vector_comparison.h"

namespace DirectX {

inline XMVECTOR XM_CALLCONV XMPlaneDot(FXMVECTOR plane, FXMVECTOR v) noexcept { return XMVector4Dot(plane, v); }

// The plane's value at the point (x, y, z): its signed distance when the plane is normalized.
inline XMVECTOR XM_CALLCONV XMPlaneDotCoord(FXMVECTOR plane, FXMVECTOR point) noexcept {
    return XMVector4Dot(plane, XMVectorSetW(point, 1.0f));
}

// The normals' dot product: the direction (x, y, z, 0) against the plane.
inline XMVECTOR XM_CALLCONV XMPlaneDotNormal(FXMVECTOR plane, FXMVECTOR normal) noexcept {
    return XMVector3Dot(plane, normal);
}

// Scales all four coefficients so that the normal has unit length; a plane with a zero normal
// stays zero.
inline XMVECTOR XM_CALLCONV XMPlaneNormalize(FXMVECTOR plane) noexcept {
    const float length = XMVectorGetX(XMVector3Length(plane));
    if (length == 0.0f) return XMVectorZero();
    return XMVectorScale(plane, 1.0f / length);
}
inline XMVECTOR XM_CALLCONV XMPlaneNormalizeEst(FXMVECTOR plane) noexcept { return XMPlaneNormalize(plane); }

inline XMVECTOR XM_CALLCONV XMPlaneFromPointNormal(FXMVECTOR point, FXMVECTOR normal) noexcept {
    return XMVectorSetW(normal, -XMVectorGetX(XMVector3Dot(point, normal)));
}

// The normalized plane through three points, its normal (p2 - p1) x (p3 - p1).
inline XMVECTOR XM_CALLCONV XMPlaneFromPoints(FXMVECTOR point1, FXMVECTOR point2, FXMVECTOR point3) noexcept {
    const XMVECTOR normal =
        XMVector3Normalize(XMVector3Cross(XMVectorSubtract(point2, point1), XMVectorSubtract(point3, point1)));
    return XMPlaneFromPointNormal(point1, normal);
}

// The plane times a matrix; to move a plane by a transformation, pass the transformation's
// inverse transpose.
inline XMVECTOR XM_CALLCONV XMPlaneTransform(FXMVECTOR plane, FXMMATRIX m) noexcept {
    return XMVector4Transform(plane, m);
}

// Where the line through two points meets the plane; NaN in every component when the line is
// parallel to it.
inline XMVECTOR XM_CALLCONV XMPlaneIntersectLine(FXMVECTOR plane, FXMVECTOR linePoint1,
                                                 FXMVECTOR linePoint2) noexcept {
    const XMVECTOR direction = XMVectorSubtract(linePoint2, linePoint1);
    const float denominator = XMVectorGetX(XMVector3Dot(plane, direction));
    if (std::fabs(denominator) <= std::numeric_limits<float>::epsilon())
        return XMVectorReplicate(std::numeric_limits<float>::quiet_NaN());
    const float t = -XMVectorGetX(XMPlaneDotCoord(plane, linePoint1)) / denominator;
    return XMVectorAdd(linePoint1, XMVectorScale(direction, t));
}

// The line where two planes meet, as two points on it; NaN in both when they are parallel.
inline void XM_CALLCONV XMPlaneIntersectPlane(XMVECTOR* linePoint1, XMVECTOR* linePoint2, FXMVECTOR plane1,
                                              FXMVECTOR plane2) noexcept {
    const XMVECTOR direction = XMVector3Cross(plane1, plane2);
    const float lengthSq = XMVectorGetX(XMVector3LengthSq(direction));
    if (lengthSq <= std::numeric_limits<float>::epsilon()) {
        *linePoint1 = *linePoint2 = XMVectorReplicate(std::numeric_limits<float>::quiet_NaN());
        return;
    }
    // The point of the line nearest the origin: (d2 n1 - d1 n2) x direction / |direction|^2.
    const XMVECTOR combination = XMVectorSubtract(XMVectorScale(plane1, XMVectorGetW(plane2)),
                                                  XMVectorScale(plane2, XMVectorGetW(plane1)));
    const XMVECTOR point = XMVectorScale(XMVector3Cross(combination, direction), 1.0f / lengthSq);
    *linePoint1 = XMVectorSetW(point, 0.0f);
    *linePoint2 = XMVectorSetW(XMVectorAdd(point, direction), 0.0f);
}

inline bool XM_CALLCONV XMPlaneEqual(FXMVECTOR p1, FXMVECTOR p2) noexcept { return XMVector4Equal(p1, p2); }
inline bool XM_CALLCONV XMPlaneNearEqual(FXMVECTOR p1, FXMVECTOR p2, FXMVECTOR epsilon) noexcept {
    return XMVector4NearEqual(XMPlaneNormalize(p1), XMPlaneNormalize(p2), epsilon);
}
inline bool XM_CALLCONV XMPlaneNotEqual(FXMVECTOR p1, FXMVECTOR p2) noexcept { return XMVector4NotEqual(p1, p2); }
inline bool XM_CALLCONV XMPlaneIsNaN(FXMVECTOR plane) noexcept { return XMVector4IsNaN(plane); }
inline bool XM_CALLCONV XMPlaneIsInfinite(FXMVECTOR plane) noexcept { return XMVector4IsInfinite(plane); }

// Mirrors points in the plane: p - 2 (n . p + d) n for the normalized plane.
inline XMMATRIX XM_CALLCONV XMMatrixReflect(FXMVECTOR reflectionPlane) noexcept {
    const XMVECTOR plane = XMPlaneNormalize(reflectionPlane);
    const float* n = plane.vector4_f32;
    XMMATRIX m;
    for (int row = 0; row < 4; ++row) {
        const float scale = row < 3 ? n[row] : n[3];
        for (int column = 0; column < 3; ++column)
            m.r[row].vector4_f32[column] = (row == column ? 1.0f : 0.0f) - 2.0f * scale * n[column];
        m.r[row].vector4_f32[3] = row == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// Flattens geometry onto the plane as seen from the light: a point light where the light's w is
// 1, a direction where it is 0. M = (P . L) I - P^T L for the normalized plane P.
inline XMMATRIX XM_CALLCONV XMMatrixShadow(FXMVECTOR shadowPlane, FXMVECTOR lightPosition) noexcept {
    const XMVECTOR plane = XMPlaneNormalize(shadowPlane);
    const float dot = XMVectorGetX(XMVector4Dot(plane, lightPosition));
    XMMATRIX m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.r[row].vector4_f32[column] =
                (row == column ? dot : 0.0f) - plane.vector4_f32[row] * lightPosition.vector4_f32[column];
    return m;
}

}  // namespace DirectX
