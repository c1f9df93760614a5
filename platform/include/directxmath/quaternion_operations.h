// Quaternion measures, inverse, interpolation and conversion from a rotation matrix.
#pragma once

#include <cmath>

#include "directxmath/quaternion.h"
#include "directxmath/vector_comparison.h"

namespace DirectX {

inline XMVECTOR XM_CALLCONV XMQuaternionDot(FXMVECTOR q1, FXMVECTOR q2) noexcept { return XMVector4Dot(q1, q2); }
inline XMVECTOR XM_CALLCONV XMQuaternionLengthSq(FXMVECTOR q) noexcept { return XMVector4LengthSq(q); }
inline XMVECTOR XM_CALLCONV XMQuaternionLength(FXMVECTOR q) noexcept { return XMVector4Length(q); }
inline XMVECTOR XM_CALLCONV XMQuaternionReciprocalLength(FXMVECTOR q) noexcept {
    return XMVector4ReciprocalLength(q);
}
inline XMVECTOR XM_CALLCONV XMQuaternionNormalizeEst(FXMVECTOR q) noexcept { return XMVector4Normalize(q); }

inline bool XM_CALLCONV XMQuaternionEqual(FXMVECTOR q1, FXMVECTOR q2) noexcept { return XMVector4Equal(q1, q2); }
inline bool XM_CALLCONV XMQuaternionNotEqual(FXMVECTOR q1, FXMVECTOR q2) noexcept {
    return XMVector4NotEqual(q1, q2);
}
inline bool XM_CALLCONV XMQuaternionIsNaN(FXMVECTOR q) noexcept { return XMVector4IsNaN(q); }
inline bool XM_CALLCONV XMQuaternionIsInfinite(FXMVECTOR q) noexcept { return XMVector4IsInfinite(q); }
inline bool XM_CALLCONV XMQuaternionIsIdentity(FXMVECTOR q) noexcept {
    return XMVector4Equal(q, XMQuaternionIdentity());
}

// The conjugate over the squared length, so that q * inverse(q) is the identity; zero for a
// quaternion too short to invert.
inline XMVECTOR XM_CALLCONV XMQuaternionInverse(FXMVECTOR q) noexcept {
    const float lengthSq = XMVectorGetX(XMQuaternionLengthSq(q));
    if (lengthSq <= 1.192092896e-7f) return XMVectorZero();
    return XMVectorScale(XMQuaternionConjugate(q), 1.0f / lengthSq);
}

// The unit axis and the angle of a unit quaternion.
inline void XM_CALLCONV XMQuaternionToAxisAngle(XMVECTOR* axis, float* angle, FXMVECTOR q) noexcept {
    *axis = q;
    *angle = 2.0f * std::acos(std::fmax(-1.0f, std::fmin(1.0f, XMVectorGetW(q))));
}

// Spherical interpolation along the shorter arc between two unit quaternions; nearly equal
// quaternions interpolate linearly, where the arc's sine would lose precision.
inline XMVECTOR XM_CALLCONV XMQuaternionSlerp(FXMVECTOR q0, FXMVECTOR q1, float t) noexcept {
    float cosine = XMVectorGetX(XMQuaternionDot(q0, q1));
    XMVECTOR end = q1;
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = XMVectorNegate(q1);
    }
    float weight0 = 1.0f - t;
    float weight1 = t;
    if (cosine < 1.0f - 1e-6f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        weight0 = std::sin(weight0 * angle) / sine;
        weight1 = std::sin(weight1 * angle) / sine;
    }
    return XMVectorAdd(XMVectorScale(q0, weight0), XMVectorScale(end, weight1));
}
inline XMVECTOR XM_CALLCONV XMQuaternionSlerpV(FXMVECTOR q0, FXMVECTOR q1, FXMVECTOR t) noexcept {
    return XMQuaternionSlerp(q0, q1, XMVectorGetX(t));
}

// The unit quaternion of a rotation matrix (row vectors), inverse of XMMatrixRotationQuaternion.
// The largest of w, x, y, z is found first so the division is by a well-sized value.
inline XMVECTOR XM_CALLCONV XMQuaternionRotationMatrix(FXMMATRIX matrix) noexcept {
    auto m = [&](int row, int column) { return matrix.r[row].vector4_f32[column]; };
    const float trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        return XMVectorSet((m(1, 2) - m(2, 1)) / s, (m(2, 0) - m(0, 2)) / s, (m(0, 1) - m(1, 0)) / s, 0.25f * s);
    }
    if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        const float s = 2.0f * std::sqrt(1.0f + m(0, 0) - m(1, 1) - m(2, 2));
        return XMVectorSet(0.25f * s, (m(0, 1) + m(1, 0)) / s, (m(0, 2) + m(2, 0)) / s, (m(1, 2) - m(2, 1)) / s);
    }
    if (m(1, 1) > m(2, 2)) {
        const float s = 2.0f * std::sqrt(1.0f + m(1, 1) - m(0, 0) - m(2, 2));
        return XMVectorSet((m(0, 1) + m(1, 0)) / s, 0.25f * s, (m(1, 2) + m(2, 1)) / s, (m(2, 0) - m(0, 2)) / s);
    }
    const float s = 2.0f * std::sqrt(1.0f + m(2, 2) - m(0, 0) - m(1, 1));
    return XMVectorSet((m(0, 2) + m(2, 0)) / s, (m(1, 2) + m(2, 1)) / s, 0.25f * s, (m(0, 1) - m(1, 0)) / s);
}

inline XMVECTOR XM_CALLCONV XMVector3InverseRotate(FXMVECTOR v, FXMVECTOR q) noexcept {
    return XMVector3Rotate(v, XMQuaternionConjugate(q));
}

}  // namespace DirectX
