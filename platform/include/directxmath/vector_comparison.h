// Whole-vector comparisons of the first two, three or four components: Equal, Greater,
// GreaterOrEqual, Less, LessOrEqual, NearEqual and InBounds hold when every compared component
// does; NotEqual, IsNaN and IsInfinite when any does. The *R forms return a comparison record.
#pragma once

#include "directxmath/bits.h"
#include "directxmath/comparison.h"

namespace DirectX {

namespace detail {
inline bool equalLanes(float x, float y) noexcept { return x == y; }
inline bool greaterLanes(float x, float y) noexcept { return x > y; }
inline bool greaterOrEqualLanes(float x, float y) noexcept { return x >= y; }
inline bool lessLanes(float x, float y) noexcept { return x < y; }
inline bool lessOrEqualLanes(float x, float y) noexcept { return x <= y; }
inline bool inBoundsLanes(float x, float b) noexcept { return x <= b && x >= -b; }
inline bool equalBits(float x, float y) noexcept { return laneBits(x) == laneBits(y); }
}  // namespace detail

inline bool XM_CALLCONV XMVector2Equal(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::equalLanes);
}
inline std::uint32_t XM_CALLCONV XMVector2EqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 2, detail::equalLanes);
}
inline bool XM_CALLCONV XMVector2EqualInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::equalBits);
}
inline std::uint32_t XM_CALLCONV XMVector2EqualIntR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 2, detail::equalBits);
}
inline bool XM_CALLCONV XMVector2NotEqualInt(FXMVECTOR a, FXMVECTOR b) noexcept { return !XMVector2EqualInt(a, b); }
inline bool XM_CALLCONV XMVector2NearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) noexcept {
    for (int i = 0; i < 2; ++i)
        if (!(std::fabs(a.vector4_f32[i] - b.vector4_f32[i]) <= epsilon.vector4_f32[i])) return false;
    return true;
}
inline bool XM_CALLCONV XMVector2NotEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    for (int i = 0; i < 2; ++i)
        if (a.vector4_f32[i] != b.vector4_f32[i]) return true;
    return false;
}
inline bool XM_CALLCONV XMVector2Greater(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::greaterLanes);
}
inline bool XM_CALLCONV XMVector2GreaterOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector2Less(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::lessLanes);
}
inline bool XM_CALLCONV XMVector2LessOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 2, detail::lessOrEqualLanes);
}
inline std::uint32_t XM_CALLCONV XMVector2GreaterR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 2, detail::greaterLanes);
}
inline std::uint32_t XM_CALLCONV XMVector2GreaterOrEqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 2, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector2InBounds(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return detail::allLanes(v, bounds, 2, detail::inBoundsLanes);
}
inline std::uint32_t XM_CALLCONV XMVector2InBoundsR(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return XMVector2InBounds(v, bounds) ? XM_CRMASK_CR6BOUNDS : 0u;
}
inline bool XM_CALLCONV XMVector2IsNaN(FXMVECTOR v) noexcept {
    for (int i = 0; i < 2; ++i)
        if (std::isnan(v.vector4_f32[i])) return true;
    return false;
}
inline bool XM_CALLCONV XMVector2IsInfinite(FXMVECTOR v) noexcept {
    for (int i = 0; i < 2; ++i)
        if (std::isinf(v.vector4_f32[i])) return true;
    return false;
}

inline std::uint32_t XM_CALLCONV XMVector3EqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 3, detail::equalLanes);
}
inline bool XM_CALLCONV XMVector3EqualInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 3, detail::equalBits);
}
inline std::uint32_t XM_CALLCONV XMVector3EqualIntR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 3, detail::equalBits);
}
inline bool XM_CALLCONV XMVector3NotEqualInt(FXMVECTOR a, FXMVECTOR b) noexcept { return !XMVector3EqualInt(a, b); }
inline bool XM_CALLCONV XMVector3NotEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    for (int i = 0; i < 3; ++i)
        if (a.vector4_f32[i] != b.vector4_f32[i]) return true;
    return false;
}
inline bool XM_CALLCONV XMVector3Greater(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 3, detail::greaterLanes);
}
inline bool XM_CALLCONV XMVector3GreaterOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 3, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector3Less(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 3, detail::lessLanes);
}
inline bool XM_CALLCONV XMVector3LessOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 3, detail::lessOrEqualLanes);
}
inline std::uint32_t XM_CALLCONV XMVector3GreaterR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 3, detail::greaterLanes);
}
inline std::uint32_t XM_CALLCONV XMVector3GreaterOrEqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 3, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector3InBounds(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return detail::allLanes(v, bounds, 3, detail::inBoundsLanes);
}
inline std::uint32_t XM_CALLCONV XMVector3InBoundsR(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return XMVector3InBounds(v, bounds) ? XM_CRMASK_CR6BOUNDS : 0u;
}
inline bool XM_CALLCONV XMVector3IsInfinite(FXMVECTOR v) noexcept {
    for (int i = 0; i < 3; ++i)
        if (std::isinf(v.vector4_f32[i])) return true;
    return false;
}

inline bool XM_CALLCONV XMVector4Equal(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::equalLanes);
}
inline std::uint32_t XM_CALLCONV XMVector4EqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 4, detail::equalLanes);
}
inline bool XM_CALLCONV XMVector4EqualInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::equalBits);
}
inline std::uint32_t XM_CALLCONV XMVector4EqualIntR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 4, detail::equalBits);
}
inline bool XM_CALLCONV XMVector4NotEqualInt(FXMVECTOR a, FXMVECTOR b) noexcept { return !XMVector4EqualInt(a, b); }
inline bool XM_CALLCONV XMVector4NearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) noexcept {
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a.vector4_f32[i] - b.vector4_f32[i]) <= epsilon.vector4_f32[i])) return false;
    return true;
}
inline bool XM_CALLCONV XMVector4NotEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    for (int i = 0; i < 4; ++i)
        if (a.vector4_f32[i] != b.vector4_f32[i]) return true;
    return false;
}
inline bool XM_CALLCONV XMVector4Greater(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::greaterLanes);
}
inline bool XM_CALLCONV XMVector4GreaterOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector4Less(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::lessLanes);
}
inline bool XM_CALLCONV XMVector4LessOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::allLanes(a, b, 4, detail::lessOrEqualLanes);
}
inline std::uint32_t XM_CALLCONV XMVector4GreaterR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 4, detail::greaterLanes);
}
inline std::uint32_t XM_CALLCONV XMVector4GreaterOrEqualR(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::comparisonRecord(a, b, 4, detail::greaterOrEqualLanes);
}
inline bool XM_CALLCONV XMVector4InBounds(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return detail::allLanes(v, bounds, 4, detail::inBoundsLanes);
}
inline std::uint32_t XM_CALLCONV XMVector4InBoundsR(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    return XMVector4InBounds(v, bounds) ? XM_CRMASK_CR6BOUNDS : 0u;
}
inline bool XM_CALLCONV XMVector4IsNaN(FXMVECTOR v) noexcept {
    for (int i = 0; i < 4; ++i)
        if (std::isnan(v.vector4_f32[i])) return true;
    return false;
}
inline bool XM_CALLCONV XMVector4IsInfinite(FXMVECTOR v) noexcept {
    for (int i = 0; i < 4; ++i)
        if (std::isinf(v.vector4_f32[i])) return true;
    return false;
}

}  // namespace DirectX
