// Vector arithmetic: component-wise operations and their operators, the 2D/3D/4D dot,
// length and normalisation families (which replicate their scalar result into all four
// components), the 3D cross product, and transformation of vectors by a matrix.
#pragma once

#include <cmath>
#include <limits>

#include "directxmath/convert.h"

namespace DirectX {

namespace detail {

// Computes on XMVECTOR values one float at a time, returning new vectors by value. Basic
// arithmetic passes a lambda to a shared component loop, and the operators forward to those named
// functions. Dot products feed the squared lengths, these feed the lengths, and the normalisers
// pass a length to one common divider. The transforms treat a vector as a row and sum the matrix
// rows scaled by its components.
template <typename Operation>
inline XMVECTOR XM_CALLCONV componentWise(FXMVECTOR a, FXMVECTOR b, Operation operation) noexcept {
    XMVECTOR result;
    for (int i = 0; i < 4; ++i)
        result.vector4_f32[i] = operation(a.vector4_f32[i], b.vector4_f32[i]);
    return result;
}

// Shared by the Normalize family: scale every component (w included) by 1 / length,
// giving zero for a zero-length vector and NaN for an infinitely long one.
inline XMVECTOR XM_CALLCONV divideByLength(FXMVECTOR v, float length) noexcept {
    // Needed to avoid 0 / 0. Components so small that their squares underflow to zero also arrive
    // here with length 0 and give the zero vector.
    if (length == 0.0f)
        return XMVectorZero();
    // A finite vector can land here too: a component of 1e20 overflows float when squared, so its
    // computed length is infinite. A NaN length passes both tests and spreads through the division
    // below.
    if (std::isinf(length))
        return XMVectorReplicate(std::numeric_limits<float>::quiet_NaN());
    return XMVectorSet(v.vector4_f32[0] / length, v.vector4_f32[1] / length,
                       v.vector4_f32[2] / length, v.vector4_f32[3] / length);
}

} // namespace detail

inline XMVECTOR XM_CALLCONV XMVectorAdd(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x + y; });
}
inline XMVECTOR XM_CALLCONV XMVectorSubtract(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x - y; });
}
inline XMVECTOR XM_CALLCONV XMVectorMultiply(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x * y; });
}
// Divisors are not checked, so a zero component in b gives an infinity or NaN in that component
// alone.
inline XMVECTOR XM_CALLCONV XMVectorDivide(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x / y; });
}
// Scales w along with x, y and z, which matters when w carries a meaning of its own.
inline XMVECTOR XM_CALLCONV XMVectorScale(FXMVECTOR v, float scale) noexcept {
    return XMVectorMultiply(v, XMVectorReplicate(scale));
}
inline XMVECTOR XM_CALLCONV XMVectorNegate(FXMVECTOR v) noexcept {
    return XMVectorSet(-v.vector4_f32[0], -v.vector4_f32[1], -v.vector4_f32[2], -v.vector4_f32[3]);
}

// v0 + t * (v1 - v0): t = 0 gives v0, t = 1 gives v1.
inline XMVECTOR XM_CALLCONV XMVectorLerp(FXMVECTOR v0, FXMVECTOR v1, float t) noexcept {
    // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5 gives 8.
    return XMVectorAdd(v0, XMVectorScale(XMVectorSubtract(v1, v0), t));
}

// Reads x and y only; whatever z and w hold has no effect on the result.
inline XMVECTOR XM_CALLCONV XMVector2Dot(FXMVECTOR a, FXMVECTOR b) noexcept {
    return XMVectorReplicate(a.vector4_f32[0] * b.vector4_f32[0] + a.vector4_f32[1] * b.vector4_f32[1]);
}
inline XMVECTOR XM_CALLCONV XMVector2LengthSq(FXMVECTOR v) noexcept { return XMVector2Dot(v, v); }
inline XMVECTOR XM_CALLCONV XMVector2Length(FXMVECTOR v) noexcept {
    // Reading x is enough because the dot product puts the same value in all four components.
    return XMVectorReplicate(std::sqrt(XMVectorGetX(XMVector2LengthSq(v))));
}
// The length comes from x and y, yet z and w are divided by it as well: (3, 4, 10, 0) has length 5
// and becomes (0.6, 0.8, 2, 0).
inline XMVECTOR XM_CALLCONV XMVector2Normalize(FXMVECTOR v) noexcept {
    return detail::divideByLength(v, XMVectorGetX(XMVector2Length(v)));
}

inline XMVECTOR XM_CALLCONV XMVector3Dot(FXMVECTOR a, FXMVECTOR b) noexcept {
    return XMVectorReplicate(a.vector4_f32[0] * b.vector4_f32[0] + a.vector4_f32[1] * b.vector4_f32[1] +
                             a.vector4_f32[2] * b.vector4_f32[2]);
}
inline XMVECTOR XM_CALLCONV XMVector3LengthSq(FXMVECTOR v) noexcept { return XMVector3Dot(v, v); }
inline XMVECTOR XM_CALLCONV XMVector3Length(FXMVECTOR v) noexcept {
    return XMVectorReplicate(std::sqrt(XMVectorGetX(XMVector3LengthSq(v))));
}
// Ignores w when measuring but still divides it, so a point stored with w = 1 does not generally
// keep that 1.
inline XMVECTOR XM_CALLCONV XMVector3Normalize(FXMVECTOR v) noexcept {
    return detail::divideByLength(v, XMVectorGetX(XMVector3Length(v)));
}

// The w of the result is 0 whatever the inputs' w.
inline XMVECTOR XM_CALLCONV XMVector3Cross(FXMVECTOR a, FXMVECTOR b) noexcept {
    const float* u = a.vector4_f32;
    const float* v = b.vector4_f32;
    // Order matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the arguments flips
    // the sign. Parallel inputs give zero, which a later normalise leaves as zero.
    return XMVectorSet(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0], 0.0f);
}

inline XMVECTOR XM_CALLCONV XMVector4Dot(FXMVECTOR a, FXMVECTOR b) noexcept {
    return XMVectorReplicate(a.vector4_f32[0] * b.vector4_f32[0] + a.vector4_f32[1] * b.vector4_f32[1] +
                             a.vector4_f32[2] * b.vector4_f32[2] + a.vector4_f32[3] * b.vector4_f32[3]);
}
inline XMVECTOR XM_CALLCONV XMVector4LengthSq(FXMVECTOR v) noexcept { return XMVector4Dot(v, v); }
inline XMVECTOR XM_CALLCONV XMVector4Length(FXMVECTOR v) noexcept {
    return XMVectorReplicate(std::sqrt(XMVectorGetX(XMVector4LengthSq(v))));
}
// Here w counts towards the length, as XMQuaternionNormalize requires; a zero quaternion therefore
// comes back as zero, not as the identity.
inline XMVECTOR XM_CALLCONV XMVector4Normalize(FXMVECTOR v) noexcept {
    return detail::divideByLength(v, XMVectorGetX(XMVector4Length(v)));
}

// x * r0 + y * r1 + z * r2 + r3: the point (x, y, z, 1) times m, w left undivided.
inline XMVECTOR XM_CALLCONV XMVector3Transform(FXMVECTOR v, FXMMATRIX m) noexcept {
    // Starting from the translation row stands for an implied w of 1, so the w stored in v is
    // never read.
    XMVECTOR result = m.r[3];
    for (int row = 2; row >= 0; --row)
        result = XMVectorAdd(result, XMVectorScale(m.r[row], v.vector4_f32[row]));
    return result;
}

// The point (x, y, z, 1) times m, then divided by the resulting w (so w becomes 1).
inline XMVECTOR XM_CALLCONV XMVector3TransformCoord(FXMVECTOR v, FXMMATRIX m) noexcept {
    const XMVECTOR result = XMVector3Transform(v, m);
    // Under the right-handed perspective matrices w is -z, so a point at z = 0 divides by zero.
    // The splat takes w before the division, so x, y, z and w share one divisor.
    return XMVectorDivide(result, XMVectorSplatW(result));
}

// The direction (x, y, z, 0) times m: rows 0 to 2 only, translation ignored.
inline XMVECTOR XM_CALLCONV XMVector3TransformNormal(FXMVECTOR v, FXMMATRIX m) noexcept {
    // Starting from zero leaves row 3 out. The result is not normalised again, so a matrix that
    // scales also changes the direction's length.
    XMVECTOR result = XMVectorZero();
    for (int row = 2; row >= 0; --row)
        result = XMVectorAdd(result, XMVectorScale(m.r[row], v.vector4_f32[row]));
    return result;
}

// Uses the vector's own w to weight row 3: w = 1 agrees with XMVector3Transform, w = 0 with
// XMVector3TransformNormal. There is no division by the resulting w.
inline XMVECTOR XM_CALLCONV XMVector4Transform(FXMVECTOR v, FXMMATRIX m) noexcept {
    XMVECTOR result = XMVectorZero();
    for (int row = 3; row >= 0; --row)
        result = XMVectorAdd(result, XMVectorScale(m.r[row], v.vector4_f32[row]));
    return result;
}

inline XMVECTOR XM_CALLCONV operator+(FXMVECTOR v) noexcept { return v; }
inline XMVECTOR XM_CALLCONV operator-(FXMVECTOR v) noexcept { return XMVectorNegate(v); }

inline XMVECTOR XM_CALLCONV operator+(FXMVECTOR a, FXMVECTOR b) noexcept { return XMVectorAdd(a, b); }
inline XMVECTOR XM_CALLCONV operator-(FXMVECTOR a, FXMVECTOR b) noexcept { return XMVectorSubtract(a, b); }
// Multiplies matching components, being neither a dot nor a cross product: (1, 2, 3, 4) * (2, 2,
// 2, 2) gives (2, 4, 6, 8).
inline XMVECTOR XM_CALLCONV operator*(FXMVECTOR a, FXMVECTOR b) noexcept { return XMVectorMultiply(a, b); }
inline XMVECTOR XM_CALLCONV operator/(FXMVECTOR a, FXMVECTOR b) noexcept { return XMVectorDivide(a, b); }
inline XMVECTOR XM_CALLCONV operator*(FXMVECTOR v, float s) noexcept { return XMVectorScale(v, s); }
inline XMVECTOR XM_CALLCONV operator*(float s, FXMVECTOR v) noexcept { return XMVectorScale(v, s); }
// Divides each component by s itself instead of multiplying by a rounded reciprocal; s = 0 is not
// caught.
inline XMVECTOR XM_CALLCONV operator/(FXMVECTOR v, float s) noexcept {
    return XMVectorDivide(v, XMVectorReplicate(s));
}

// The right-hand side is finished before the assignment, so a += a is well defined although b then
// refers to the vector being changed. The other compound forms work the same way.
inline XMVECTOR& XM_CALLCONV operator+=(XMVECTOR& a, FXMVECTOR b) noexcept { return a = a + b; }
inline XMVECTOR& XM_CALLCONV operator-=(XMVECTOR& a, FXMVECTOR b) noexcept { return a = a - b; }
inline XMVECTOR& XM_CALLCONV operator*=(XMVECTOR& a, FXMVECTOR b) noexcept { return a = a * b; }
inline XMVECTOR& XM_CALLCONV operator/=(XMVECTOR& a, FXMVECTOR b) noexcept { return a = a / b; }
inline XMVECTOR& operator*=(XMVECTOR& v, float s) noexcept { return v = v * s; }
inline XMVECTOR& operator/=(XMVECTOR& v, float s) noexcept { return v = v / s; }

} // namespace DirectX
