// Component-wise selection and clamping, comparisons of 3D vectors, and scalar helpers.
#pragma once

#include <algorithm>
#include <cmath>

#include "directxmath/vector.h"

namespace DirectX {

inline float XM_CALLCONV XMVectorGetByIndex(FXMVECTOR v, size_t index) noexcept { return v.vector4_f32[index & 3]; }

inline XMVECTOR XM_CALLCONV XMVectorSetByIndex(FXMVECTOR v, float value, size_t index) noexcept {
    XMVECTOR result = v;
    result.vector4_f32[index & 3] = value;
    return result;
}

inline XMVECTOR XM_CALLCONV XMVectorMin(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x < y ? x : y; });
}

inline XMVECTOR XM_CALLCONV XMVectorMax(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::componentWise(a, b, [](float x, float y) { return x > y ? x : y; });
}

inline XMVECTOR XM_CALLCONV XMVectorClamp(FXMVECTOR v, FXMVECTOR low, FXMVECTOR high) noexcept {
    return XMVectorMin(XMVectorMax(v, low), high);
}

inline XMVECTOR XM_CALLCONV XMVectorSaturate(FXMVECTOR v) noexcept {
    return XMVectorClamp(v, XMVectorZero(), XMVectorSplatOne());
}

inline XMVECTOR XM_CALLCONV XMVectorAbs(FXMVECTOR v) noexcept {
    return detail::componentWise(v, v, [](float x, float) { return std::fabs(x); });
}

inline XMVECTOR XM_CALLCONV XMVectorSqrt(FXMVECTOR v) noexcept {
    return detail::componentWise(v, v, [](float x, float) { return std::sqrt(x); });
}

inline XMVECTOR XM_CALLCONV XMVectorReciprocal(FXMVECTOR v) noexcept {
    return detail::componentWise(v, v, [](float x, float) { return 1.0f / x; });
}

inline bool XM_CALLCONV XMVector3Equal(FXMVECTOR a, FXMVECTOR b) noexcept {
    return a.vector4_f32[0] == b.vector4_f32[0] && a.vector4_f32[1] == b.vector4_f32[1] &&
           a.vector4_f32[2] == b.vector4_f32[2];
}

// Equal within epsilon per component, epsilon given per component.
inline bool XM_CALLCONV XMVector3NearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) noexcept {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a.vector4_f32[i] - b.vector4_f32[i]) > epsilon.vector4_f32[i]) return false;
    }
    return true;
}

inline bool XM_CALLCONV XMVector3IsNaN(FXMVECTOR v) noexcept {
    return std::isnan(v.vector4_f32[0]) || std::isnan(v.vector4_f32[1]) || std::isnan(v.vector4_f32[2]);
}

inline void XMScalarSinCos(float* sine, float* cosine, float angle) noexcept {
    *sine = std::sin(angle);
    *cosine = std::cos(angle);
}

inline float XMScalarSin(float angle) noexcept { return std::sin(angle); }
inline float XMScalarCos(float angle) noexcept { return std::cos(angle); }

inline bool XMScalarNearEqual(float a, float b, float epsilon) noexcept { return std::fabs(a - b) <= epsilon; }

template <class T>
inline T XMMin(T a, T b) noexcept { return a < b ? a : b; }
template <class T>
inline T XMMax(T a, T b) noexcept { return a > b ? a : b; }

}  // namespace DirectX
