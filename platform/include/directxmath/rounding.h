// Component-wise rounding, fused arithmetic and the reciprocal square root.
#pragma once

#include <cmath>

#include "directxmath/vector.h"

namespace DirectX {

namespace detail {
template <typename Operation>
inline XMVECTOR XM_CALLCONV eachComponent(FXMVECTOR v, Operation operation) noexcept {
    return XMVectorSet(operation(v.vector4_f32[0]), operation(v.vector4_f32[1]), operation(v.vector4_f32[2]),
                       operation(v.vector4_f32[3]));
}
}  // namespace detail

inline XMVECTOR XM_CALLCONV XMVectorFloor(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return std::floor(x); });
}
inline XMVECTOR XM_CALLCONV XMVectorCeiling(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return std::ceil(x); });
}
// To the nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4).
inline XMVECTOR XM_CALLCONV XMVectorRound(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return std::nearbyint(x); });
}
// Towards zero.
inline XMVECTOR XM_CALLCONV XMVectorTruncate(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return std::trunc(x); });
}

// v1 * v2 + v3.
inline XMVECTOR XM_CALLCONV XMVectorMultiplyAdd(FXMVECTOR v1, FXMVECTOR v2, FXMVECTOR v3) noexcept {
    return XMVectorAdd(XMVectorMultiply(v1, v2), v3);
}
// v3 - v1 * v2.
inline XMVECTOR XM_CALLCONV XMVectorNegativeMultiplySubtract(FXMVECTOR v1, FXMVECTOR v2, FXMVECTOR v3) noexcept {
    return XMVectorSubtract(v3, XMVectorMultiply(v1, v2));
}

inline XMVECTOR XM_CALLCONV XMVectorReciprocalSqrt(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return 1.0f / std::sqrt(x); });
}
inline XMVECTOR XM_CALLCONV XMVectorReciprocalEst(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return 1.0f / x; });
}
inline XMVECTOR XM_CALLCONV XMVectorReciprocalSqrtEst(FXMVECTOR v) noexcept { return XMVectorReciprocalSqrt(v); }
inline XMVECTOR XM_CALLCONV XMVectorSqrtEst(FXMVECTOR v) noexcept {
    return detail::eachComponent(v, [](float x) { return std::sqrt(x); });
}

inline XMVECTOR XM_CALLCONV XMVector3ReciprocalLength(FXMVECTOR v) noexcept {
    return XMVectorReplicate(1.0f / std::sqrt(XMVectorGetX(XMVector3LengthSq(v))));
}
inline XMVECTOR XM_CALLCONV XMVector4ReciprocalLength(FXMVECTOR v) noexcept {
    return XMVectorReplicate(1.0f / std::sqrt(XMVectorGetX(XMVector4LengthSq(v))));
}

}  // namespace DirectX
