// Matrix operations and builders. Every builder produces a matrix for row vectors
// (v * M) in a left-handed space; projections map view depth to [0, 1].
#pragma once

#include <cmath>

#include "directxmath/vector.h"

namespace DirectX {

inline XMMATRIX XM_CALLCONV XMMatrixSet(float m00, float m01, float m02, float m03,
                                        float m10, float m11, float m12, float m13,
                                        float m20, float m21, float m22, float m23,
                                        float m30, float m31, float m32, float m33) noexcept {
    return XMMATRIX(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

inline XMMATRIX XM_CALLCONV XMMatrixIdentity() noexcept {
    return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f,
                    0.0f, 1.0f, 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// a * b: a vector transformed by the result is transformed by a first, then by b.
inline XMMATRIX XM_CALLCONV XMMatrixMultiply(FXMMATRIX a, CXMMATRIX b) noexcept {
    XMMATRIX result;
    for (int row = 0; row < 4; ++row)
        result.r[row] = XMVector4Transform(a.r[row], b);
    return result;
}

inline XMMATRIX XM_CALLCONV XMMatrixTranspose(FXMMATRIX m) noexcept {
    XMMATRIX result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.r[row].vector4_f32[column] = m.r[column].vector4_f32[row];
    return result;
}

namespace detail {

// The 2x2 determinants of the top two rows (upper) and the bottom two rows (lower),
// for each pair of columns; the Laplace expansion of a 4x4 determinant and its
// adjugate are built from these twelve numbers.
struct RowPairMinors {
    float upper[6];
    float lower[6];
};

inline RowPairMinors XM_CALLCONV rowPairMinors(FXMMATRIX matrix) noexcept {
    const float(&a)[4] = matrix.r[0].vector4_f32;
    const float(&b)[4] = matrix.r[1].vector4_f32;
    const float(&c)[4] = matrix.r[2].vector4_f32;
    const float(&d)[4] = matrix.r[3].vector4_f32;
    return RowPairMinors{
        {a[0] * b[1] - b[0] * a[1], a[0] * b[2] - b[0] * a[2], a[0] * b[3] - b[0] * a[3],
         a[1] * b[2] - b[1] * a[2], a[1] * b[3] - b[1] * a[3], a[2] * b[3] - b[2] * a[3]},
        {c[0] * d[1] - d[0] * c[1], c[0] * d[2] - d[0] * c[2], c[0] * d[3] - d[0] * c[3],
         c[1] * d[2] - d[1] * c[2], c[1] * d[3] - d[1] * c[3], c[2] * d[3] - d[2] * c[3]}};
}

inline float determinantFromMinors(const RowPairMinors& minors) noexcept {
    const float* s = minors.upper;
    const float* t = minors.lower;
    return s[0] * t[5] - s[1] * t[4] + s[2] * t[3] + s[3] * t[2] - s[4] * t[1] + s[5] * t[0];
}

} // namespace detail

// Returns the determinant replicated into all four components.
inline XMVECTOR XM_CALLCONV XMMatrixDeterminant(FXMMATRIX m) noexcept {
    return XMVectorReplicate(detail::determinantFromMinors(detail::rowPairMinors(m)));
}

// The adjugate divided by the determinant; a singular matrix gives infinite (or NaN)
// elements. The determinant, replicated, is written to *determinant when it is not null.
inline XMMATRIX XM_CALLCONV XMMatrixInverse(XMVECTOR* determinant, FXMMATRIX matrix) noexcept {
    const detail::RowPairMinors minors = detail::rowPairMinors(matrix);
    const float det = detail::determinantFromMinors(minors);
    if (determinant)
        *determinant = XMVectorReplicate(det);

    const float(&a)[4] = matrix.r[0].vector4_f32;
    const float(&b)[4] = matrix.r[1].vector4_f32;
    const float(&c)[4] = matrix.r[2].vector4_f32;
    const float(&d)[4] = matrix.r[3].vector4_f32;
    const float* s = minors.upper;
    const float* t = minors.lower;
    const XMMATRIX adjugate(
        b[1] * t[5] - b[2] * t[4] + b[3] * t[3], -a[1] * t[5] + a[2] * t[4] - a[3] * t[3],
        d[1] * s[5] - d[2] * s[4] + d[3] * s[3], -c[1] * s[5] + c[2] * s[4] - c[3] * s[3],

        -b[0] * t[5] + b[2] * t[2] - b[3] * t[1], a[0] * t[5] - a[2] * t[2] + a[3] * t[1],
        -d[0] * s[5] + d[2] * s[2] - d[3] * s[1], c[0] * s[5] - c[2] * s[2] + c[3] * s[1],

        b[0] * t[4] - b[1] * t[2] + b[3] * t[0], -a[0] * t[4] + a[1] * t[2] - a[3] * t[0],
        d[0] * s[4] - d[1] * s[2] + d[3] * s[0], -c[0] * s[4] + c[1] * s[2] - c[3] * s[0],

        -b[0] * t[3] + b[1] * t[1] - b[2] * t[0], a[0] * t[3] - a[1] * t[1] + a[2] * t[0],
        -d[0] * s[3] + d[1] * s[1] - d[2] * s[0], c[0] * s[3] - c[1] * s[1] + c[2] * s[0]);
    return adjugate * (1.0f / det);
}

inline XMMATRIX XM_CALLCONV XMMatrixTranslation(float x, float y, float z) noexcept {
    return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f,
                    0.0f, 1.0f, 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f, 0.0f,
                    x, y, z, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixTranslationFromVector(FXMVECTOR offset) noexcept {
    return XMMatrixTranslation(offset.vector4_f32[0], offset.vector4_f32[1], offset.vector4_f32[2]);
}

inline XMMATRIX XM_CALLCONV XMMatrixScaling(float x, float y, float z) noexcept {
    return XMMATRIX(x, 0.0f, 0.0f, 0.0f,
                    0.0f, y, 0.0f, 0.0f,
                    0.0f, 0.0f, z, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixScalingFromVector(FXMVECTOR scale) noexcept {
    return XMMatrixScaling(scale.vector4_f32[0], scale.vector4_f32[1], scale.vector4_f32[2]);
}

// Rotations are clockwise when looking along the axis towards the origin.
inline XMMATRIX XM_CALLCONV XMMatrixRotationX(float angle) noexcept {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f,
                    0.0f, c, s, 0.0f,
                    0.0f, -s, c, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixRotationY(float angle) noexcept {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return XMMATRIX(c, 0.0f, -s, 0.0f,
                    0.0f, 1.0f, 0.0f, 0.0f,
                    s, 0.0f, c, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixRotationZ(float angle) noexcept {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return XMMATRIX(c, s, 0.0f, 0.0f,
                    -s, c, 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// Roll about z first, then pitch about x, then yaw about y: the closed form of
// RotationZ(roll) * RotationX(pitch) * RotationY(yaw).
inline XMMATRIX XM_CALLCONV XMMatrixRotationRollPitchYaw(float pitch, float yaw, float roll) noexcept {
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sr = std::sin(roll), cr = std::cos(roll);
    return XMMATRIX(cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy, 0.0f,
                    cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy, 0.0f,
                    cp * sy, -sp, cp * cy, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// angles = (pitch, yaw, roll, unused).
inline XMMATRIX XM_CALLCONV XMMatrixRotationRollPitchYawFromVector(FXMVECTOR angles) noexcept {
    return XMMatrixRotationRollPitchYaw(angles.vector4_f32[0], angles.vector4_f32[1], angles.vector4_f32[2]);
}

// Rotation about a unit-length axis through the origin.
inline XMMATRIX XM_CALLCONV XMMatrixRotationNormal(FXMVECTOR normalAxis, float angle) noexcept {
    const float x = normalAxis.vector4_f32[0];
    const float y = normalAxis.vector4_f32[1];
    const float z = normalAxis.vector4_f32[2];
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float t = 1.0f - c;
    return XMMATRIX(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f,
                    t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0.0f,
                    t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixRotationAxis(FXMVECTOR axis, float angle) noexcept {
    return XMMatrixRotationNormal(XMVector3Normalize(axis), angle);
}

// Vertical field of view in radians; width scale is the height scale over the aspect ratio.
inline XMMATRIX XM_CALLCONV XMMatrixPerspectiveFovLH(float fovAngleY, float aspectRatio, float nearZ,
                                                     float farZ) noexcept {
    const float halfAngle = 0.5f * fovAngleY;
    const float height = std::cos(halfAngle) / std::sin(halfAngle);
    const float width = height / aspectRatio;
    const float range = farZ / (farZ - nearZ);
    return XMMATRIX(width, 0.0f, 0.0f, 0.0f,
                    0.0f, height, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 1.0f,
                    0.0f, 0.0f, -range * nearZ, 0.0f);
}

// View width and height are measured on the near plane.
inline XMMATRIX XM_CALLCONV XMMatrixPerspectiveLH(float viewWidth, float viewHeight, float nearZ,
                                                  float farZ) noexcept {
    const float twoNearZ = nearZ + nearZ;
    const float range = farZ / (farZ - nearZ);
    return XMMATRIX(twoNearZ / viewWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, twoNearZ / viewHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 1.0f,
                    0.0f, 0.0f, -range * nearZ, 0.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixOrthographicLH(float viewWidth, float viewHeight, float nearZ,
                                                   float farZ) noexcept {
    const float range = 1.0f / (farZ - nearZ);
    return XMMATRIX(2.0f / viewWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, 2.0f / viewHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 0.0f,
                    0.0f, 0.0f, -range * nearZ, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixOrthographicOffCenterLH(float viewLeft, float viewRight, float viewBottom,
                                                            float viewTop, float nearZ, float farZ) noexcept {
    const float reciprocalWidth = 1.0f / (viewRight - viewLeft);
    const float reciprocalHeight = 1.0f / (viewTop - viewBottom);
    const float range = 1.0f / (farZ - nearZ);
    return XMMATRIX(reciprocalWidth + reciprocalWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, reciprocalHeight + reciprocalHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 0.0f,
                    -(viewLeft + viewRight) * reciprocalWidth, -(viewTop + viewBottom) * reciprocalHeight,
                    -range * nearZ, 1.0f);
}

// A view matrix whose z axis is the normalised direction, x axis the normalised
// up x z, and y axis z x x; the eye moves to the origin.
inline XMMATRIX XM_CALLCONV XMMatrixLookToLH(FXMVECTOR eyePosition, FXMVECTOR eyeDirection,
                                             FXMVECTOR upDirection) noexcept {
    const XMVECTOR zAxis = XMVector3Normalize(eyeDirection);
    const XMVECTOR xAxis = XMVector3Normalize(XMVector3Cross(upDirection, zAxis));
    const XMVECTOR yAxis = XMVector3Cross(zAxis, xAxis);
    const XMVECTOR negativeEye = XMVectorNegate(eyePosition);
    const XMMATRIX axesAndOffsets(XMVectorSetW(xAxis, XMVectorGetX(XMVector3Dot(xAxis, negativeEye))),
                                  XMVectorSetW(yAxis, XMVectorGetX(XMVector3Dot(yAxis, negativeEye))),
                                  XMVectorSetW(zAxis, XMVectorGetX(XMVector3Dot(zAxis, negativeEye))),
                                  XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f));
    return XMMatrixTranspose(axesAndOffsets);
}

inline XMMATRIX XM_CALLCONV XMMatrixLookAtLH(FXMVECTOR eyePosition, FXMVECTOR focusPosition,
                                             FXMVECTOR upDirection) noexcept {
    return XMMatrixLookToLH(eyePosition, XMVectorSubtract(focusPosition, eyePosition), upDirection);
}

inline XMMATRIX XMMATRIX::operator-() const noexcept {
    return XMMATRIX(XMVectorNegate(r[0]), XMVectorNegate(r[1]), XMVectorNegate(r[2]), XMVectorNegate(r[3]));
}

inline XMMATRIX& XM_CALLCONV XMMATRIX::operator+=(FXMMATRIX m) noexcept {
    for (int row = 0; row < 4; ++row)
        r[row] = XMVectorAdd(r[row], m.r[row]);
    return *this;
}

inline XMMATRIX& XM_CALLCONV XMMATRIX::operator-=(FXMMATRIX m) noexcept {
    for (int row = 0; row < 4; ++row)
        r[row] = XMVectorSubtract(r[row], m.r[row]);
    return *this;
}

inline XMMATRIX& XM_CALLCONV XMMATRIX::operator*=(FXMMATRIX m) noexcept {
    *this = XMMatrixMultiply(*this, m);
    return *this;
}

inline XMMATRIX& XMMATRIX::operator*=(float s) noexcept {
    for (int row = 0; row < 4; ++row)
        r[row] = XMVectorScale(r[row], s);
    return *this;
}

inline XMMATRIX& XMMATRIX::operator/=(float s) noexcept {
    for (int row = 0; row < 4; ++row)
        r[row] = XMVectorDivide(r[row], XMVectorReplicate(s));
    return *this;
}

inline XMMATRIX XM_CALLCONV XMMATRIX::operator+(FXMMATRIX m) const noexcept { return XMMATRIX(*this) += m; }
inline XMMATRIX XM_CALLCONV XMMATRIX::operator-(FXMMATRIX m) const noexcept { return XMMATRIX(*this) -= m; }
inline XMMATRIX XM_CALLCONV XMMATRIX::operator*(FXMMATRIX m) const noexcept { return XMMatrixMultiply(*this, m); }
inline XMMATRIX XMMATRIX::operator*(float s) const noexcept { return XMMATRIX(*this) *= s; }
inline XMMATRIX XMMATRIX::operator/(float s) const noexcept { return XMMATRIX(*this) /= s; }
inline XMMATRIX XM_CALLCONV operator*(float s, FXMMATRIX m) noexcept { return m * s; }

} // namespace DirectX
