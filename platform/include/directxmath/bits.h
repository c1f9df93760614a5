// Vectors as four 32-bit lanes: integer and byte constants, bitwise operations, lane masks
// from comparisons (all ones for true, zero for false), selection by mask, permutes and swizzles.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "directxmath/convert.h"

namespace DirectX {

// Carries integer bit patterns in vectors whose lanes are stored as floats, copying the bits
// across rather than converting the numbers. The bitwise functions and the integer equality tests
// run one small operation per lane through detail::laneWise, and most float comparisons run a
// predicate through detail::laneMask. Both comparison kinds yield whole-lane masks, which
// XMVectorSelect then uses to merge two vectors without branching. Separately, a comparison can be
// condensed into a 32-bit record that the XMComparison functions decode. Nothing here keeps state:
// the functions read their arguments and return a new value.
constexpr std::uint32_t XM_SELECT_0 = 0x00000000;
constexpr std::uint32_t XM_SELECT_1 = 0xFFFFFFFF;

// The numbering is relied on by XMVectorPermute: bit 2 tells which vector, the low two bits which
// component. XM_PERMUTE_1Z is 6, binary 110, so vector 1, component 2.
constexpr std::uint32_t XM_PERMUTE_0X = 0;
constexpr std::uint32_t XM_PERMUTE_0Y = 1;
constexpr std::uint32_t XM_PERMUTE_0Z = 2;
constexpr std::uint32_t XM_PERMUTE_0W = 3;
constexpr std::uint32_t XM_PERMUTE_1X = 4;
constexpr std::uint32_t XM_PERMUTE_1Y = 5;
constexpr std::uint32_t XM_PERMUTE_1Z = 6;
constexpr std::uint32_t XM_PERMUTE_1W = 7;

constexpr std::uint32_t XM_SWIZZLE_X = 0;
constexpr std::uint32_t XM_SWIZZLE_Y = 1;
constexpr std::uint32_t XM_SWIZZLE_Z = 2;
constexpr std::uint32_t XM_SWIZZLE_W = 3;

// Comparison records of the *R functions: bit 7 when every lane compared true, bit 5 when none did.
constexpr std::uint32_t XM_CRMASK_CR6 = 0x000000F0;
constexpr std::uint32_t XM_CRMASK_CR6TRUE = 0x00000080;
constexpr std::uint32_t XM_CRMASK_CR6FALSE = 0x00000020;
// Shares bit 5 with the "none true" result, so a bounds record must use that bit to say that no
// lane lies outside. A record built from an "is inside" predicate would read the other way round.
constexpr std::uint32_t XM_CRMASK_CR6BOUNDS = XM_CRMASK_CR6FALSE;

constexpr bool XMComparisonAllTrue(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6TRUE) == XM_CRMASK_CR6TRUE;
}
// One true lane is enough to keep bit 5 clear, so the test is for the absence of "none true", not
// for bit 7.
constexpr bool XMComparisonAnyTrue(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6FALSE) != XM_CRMASK_CR6FALSE;
}
constexpr bool XMComparisonAllFalse(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6FALSE) == XM_CRMASK_CR6FALSE;
}
constexpr bool XMComparisonAnyFalse(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6TRUE) != XM_CRMASK_CR6TRUE;
}
// Both bits are clear only when some lanes passed and others failed; two true lanes out of four
// give the record 0.
constexpr bool XMComparisonMixed(std::uint32_t record) noexcept { return (record & XM_CRMASK_CR6) == 0; }
constexpr bool XMComparisonAllInBounds(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6BOUNDS) == XM_CRMASK_CR6BOUNDS;
}
constexpr bool XMComparisonAnyOutOfBounds(std::uint32_t record) noexcept {
    return (record & XM_CRMASK_CR6BOUNDS) != XM_CRMASK_CR6BOUNDS;
}

// Vector constants written as integers or bytes.
struct alignas(16) XMVECTORU32 {
    // The integer array has to stay the first member, because brace initialisation of a union
    // fills the first one; the conversion operator then hands out the same 16 bytes as a vector.
    union {
        std::uint32_t u[4];
        XMVECTOR v;
    };
    operator XMVECTOR() const noexcept { return v; }
};

struct alignas(16) XMVECTORI32 {
    union {
        std::int32_t i[4];
        XMVECTOR v;
    };
    operator XMVECTOR() const noexcept { return v; }
};

struct alignas(16) XMVECTORU8 {
    union {
        // Four consecutive bytes share a lane: u[0] to u[3] form x, u[4] to u[7] form y. On a
        // little-endian machine the first byte of each group is the lane's least significant.
        std::uint8_t u[16];
        XMVECTOR v;
    };
    operator XMVECTOR() const noexcept { return v; }
};

namespace detail {

inline std::uint32_t laneBits(float value) noexcept {
    std::uint32_t bits;
    // memcpy keeps the bit pattern, where a cast would convert the number and a pointer cast would
    // break the aliasing rules. 1.0f gives 0x3F800000, not 1.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float laneFloat(std::uint32_t bits) noexcept {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline std::uint32_t laneBits(FXMVECTOR v, int lane) noexcept { return laneBits(v.vector4_f32[lane]); }

template <typename Operation>
inline XMVECTOR XM_CALLCONV laneWise(FXMVECTOR a, FXMVECTOR b, Operation operation) noexcept {
    XMVECTOR result;
    for (int i = 0; i < 4; ++i)
        result.vector4_f32[i] = laneFloat(operation(laneBits(a, i), laneBits(b, i)));
    return result;
}

// The predicate sees float values, but the result holds bit masks. An all-ones lane is a NaN when
// read as a float, so test masks with the integer functions: XMVectorEqual of a true mask with
// itself gives false.
template <typename Predicate>
inline XMVECTOR XM_CALLCONV laneMask(FXMVECTOR a, FXMVECTOR b, Predicate predicate) noexcept {
    XMVECTOR result;
    for (int i = 0; i < 4; ++i)
        result.vector4_f32[i] = laneFloat(predicate(a.vector4_f32[i], b.vector4_f32[i]) ? XM_SELECT_1 : XM_SELECT_0);
    return result;
}

// True when the predicate holds for the first count lanes.
template <typename Predicate>
inline bool XM_CALLCONV allLanes(FXMVECTOR a, FXMVECTOR b, int count, Predicate predicate) noexcept {
    // Stops at the first failing lane. The count must not exceed 4, and a count of 0 returns true.
    for (int i = 0; i < count; ++i)
        if (!predicate(a.vector4_f32[i], b.vector4_f32[i])) return false;
    return true;
}

// The comparison record of the first count lanes.
template <typename Predicate>
inline std::uint32_t XM_CALLCONV comparisonRecord(FXMVECTOR a, FXMVECTOR b, int count, Predicate predicate) noexcept {
    // Both flags start true and each lane can only clear one of them, so with at least one lane
    // they never end up both set. For three lanes giving true, false, true the record is 0; for
    // three true it is 0x80. A count of 0 would set both bits, 0xA0.
    bool all = true;
    bool none = true;
    for (int i = 0; i < count; ++i) {
        const bool holds = predicate(a.vector4_f32[i], b.vector4_f32[i]);
        all = all && holds;
        none = none && !holds;
    }
    return (all ? XM_CRMASK_CR6TRUE : 0u) | (none ? XM_CRMASK_CR6FALSE : 0u);
}

}  // namespace detail

inline XMVECTOR XM_CALLCONV XMVectorSetInt(std::uint32_t x, std::uint32_t y, std::uint32_t z,
                                           std::uint32_t w) noexcept {
    return XMVectorSet(detail::laneFloat(x), detail::laneFloat(y), detail::laneFloat(z), detail::laneFloat(w));
}
inline XMVECTOR XM_CALLCONV XMVectorReplicateInt(std::uint32_t value) noexcept {
    return XMVectorSetInt(value, value, value, value);
}
inline XMVECTOR XM_CALLCONV XMVectorTrueInt() noexcept { return XMVectorReplicateInt(XM_SELECT_1); }
inline XMVECTOR XM_CALLCONV XMVectorFalseInt() noexcept { return XMVectorZero(); }

inline std::uint32_t XM_CALLCONV XMVectorGetIntX(FXMVECTOR v) noexcept { return detail::laneBits(v, 0); }
inline std::uint32_t XM_CALLCONV XMVectorGetIntY(FXMVECTOR v) noexcept { return detail::laneBits(v, 1); }
inline std::uint32_t XM_CALLCONV XMVectorGetIntZ(FXMVECTOR v) noexcept { return detail::laneBits(v, 2); }
inline std::uint32_t XM_CALLCONV XMVectorGetIntW(FXMVECTOR v) noexcept { return detail::laneBits(v, 3); }

inline XMVECTOR XM_CALLCONV XMVectorAndInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x & y; });
}
// Operand order matters, as only b is complemented: 1100 and 1010 in binary give 0100.
inline XMVECTOR XM_CALLCONV XMVectorAndCInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x & ~y; });
}
inline XMVECTOR XM_CALLCONV XMVectorOrInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x | y; });
}
// With a zero vector as one operand this is the bitwise complement of the other, which inverts a
// mask.
inline XMVECTOR XM_CALLCONV XMVectorNorInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return ~(x | y); });
}
inline XMVECTOR XM_CALLCONV XMVectorXorInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x ^ y; });
}
// Compares bit patterns, unlike XMVectorEqual: 0.0f and -0.0f differ here, while two NaNs with
// identical bits are equal.
inline XMVECTOR XM_CALLCONV XMVectorEqualInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x == y ? XM_SELECT_1 : XM_SELECT_0; });
}
inline XMVECTOR XM_CALLCONV XMVectorNotEqualInt(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneWise(a, b, [](std::uint32_t x, std::uint32_t y) { return x != y ? XM_SELECT_1 : XM_SELECT_0; });
}

// Each lane from v1 where the control's bit is clear and from v2 where it is set.
inline XMVECTOR XM_CALLCONV XMVectorSelect(FXMVECTOR v1, FXMVECTOR v2, FXMVECTOR control) noexcept {
    // The merge works bit by bit, so a lane is taken whole only if its control is all ones or all
    // zeros. A control lane of 0x0000FFFF would join the upper half of v1's lane to the lower half
    // of v2's.
    return XMVectorOrInt(XMVectorAndCInt(v1, control), XMVectorAndInt(v2, control));
}
// Any non-zero index selects the second vector, not just 1. Indices 0, 1, 0, 1 make XMVectorSelect
// return v1.x, v2.y, v1.z, v2.w.
inline XMVECTOR XM_CALLCONV XMVectorSelectControl(std::uint32_t index0, std::uint32_t index1, std::uint32_t index2,
                                                  std::uint32_t index3) noexcept {
    return XMVectorSetInt(index0 ? XM_SELECT_1 : XM_SELECT_0, index1 ? XM_SELECT_1 : XM_SELECT_0,
                          index2 ? XM_SELECT_1 : XM_SELECT_0, index3 ? XM_SELECT_1 : XM_SELECT_0);
}

// Lane masks of the component-wise comparisons. NaN compares unequal to everything.
inline XMVECTOR XM_CALLCONV XMVectorEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x == y; });
}
inline XMVECTOR XM_CALLCONV XMVectorNotEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x != y; });
}
// The ordered comparisons are false when either side is NaN, so inverting the mask of
// XMVectorLessOrEqual is not a substitute for this one: NaN lanes would turn true.
inline XMVECTOR XM_CALLCONV XMVectorGreater(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x > y; });
}
inline XMVECTOR XM_CALLCONV XMVectorGreaterOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x >= y; });
}
inline XMVECTOR XM_CALLCONV XMVectorLess(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x < y; });
}
inline XMVECTOR XM_CALLCONV XMVectorLessOrEqual(FXMVECTOR a, FXMVECTOR b) noexcept {
    return detail::laneMask(a, b, [](float x, float y) { return x <= y; });
}
// Written as its own loop because laneMask passes just two operands. The tolerance is per lane and
// inclusive; a NaN difference, which two equal infinities also produce, counts as not near.
inline XMVECTOR XM_CALLCONV XMVectorNearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) noexcept {
    XMVECTOR result;
    for (int i = 0; i < 4; ++i)
        result.vector4_f32[i] = detail::laneFloat(
            std::fabs(a.vector4_f32[i] - b.vector4_f32[i]) <= epsilon.vector4_f32[i] ? XM_SELECT_1 : XM_SELECT_0);
    return result;
}
// -bounds <= v <= bounds in each lane.
inline XMVECTOR XM_CALLCONV XMVectorInBounds(FXMVECTOR v, FXMVECTOR bounds) noexcept {
    // Both limits are inclusive. A NaN lane fails, and a negative bound admits nothing: for b =
    // -1, x would have to be at most -1 and at least 1.
    return detail::laneMask(v, bounds, [](float x, float b) { return x <= b && x >= -b; });
}
inline XMVECTOR XM_CALLCONV XMVectorIsNaN(FXMVECTOR v) noexcept {
    // The vector is passed twice just to fit laneMask's two-operand form; the second value is
    // ignored.
    return detail::laneMask(v, v, [](float x, float) { return std::isnan(x); });
}
inline XMVECTOR XM_CALLCONV XMVectorIsInfinite(FXMVECTOR v) noexcept {
    return detail::laneMask(v, v, [](float x, float) { return std::isinf(x); });
}

inline XMVECTOR XM_CALLCONV XMVectorSwizzle(FXMVECTOR v, std::uint32_t e0, std::uint32_t e1, std::uint32_t e2,
                                            std::uint32_t e3) noexcept {
    // Masking with 3 keeps the array access in range, so an index of 5 wraps to 1 and reads y. The
    // template form below rejects such an index at compile time instead.
    return XMVectorSet(v.vector4_f32[e0 & 3], v.vector4_f32[e1 & 3], v.vector4_f32[e2 & 3], v.vector4_f32[e3 & 3]);
}
template <std::uint32_t E0, std::uint32_t E1, std::uint32_t E2, std::uint32_t E3>
inline XMVECTOR XM_CALLCONV XMVectorSwizzle(FXMVECTOR v) noexcept {
    static_assert(E0 < 4 && E1 < 4 && E2 < 4 && E3 < 4, "swizzle indices name x, y, z or w");
    return XMVectorSwizzle(v, E0, E1, E2, E3);
}

// Lanes 0-3 name v1's components, 4-7 v2's.
inline XMVECTOR XM_CALLCONV XMVectorPermute(FXMVECTOR v1, FXMVECTOR v2, std::uint32_t p0, std::uint32_t p1,
                                            std::uint32_t p2, std::uint32_t p3) noexcept {
    const float* sources[2] = {v1.vector4_f32, v2.vector4_f32};
    const std::uint32_t picks[4] = {p0 & 7, p1 & 7, p2 & 7, p3 & 7};
    XMVECTOR result;
    // The pick's upper bit chooses the source and its low two bits the lane: 6 gives 6 >> 2 = 1
    // and 6 & 3 = 2, which is v2.z. Indices above 7 have already wrapped, so 9 acts as 1, v1.y.
    for (int i = 0; i < 4; ++i) result.vector4_f32[i] = sources[picks[i] >> 2][picks[i] & 3];
    return result;
}
template <std::uint32_t P0, std::uint32_t P1, std::uint32_t P2, std::uint32_t P3>
inline XMVECTOR XM_CALLCONV XMVectorPermute(FXMVECTOR v1, FXMVECTOR v2) noexcept {
    static_assert(P0 < 8 && P1 < 8 && P2 < 8 && P3 < 8, "permute indices name a lane of either vector");
    return XMVectorPermute(v1, v2, P0, P1, P2, P3);
}

// Interleaves the lower halves, giving v1.x, v2.x, v1.y, v2.y; XMVectorMergeZW does the same for
// the upper halves.
inline XMVECTOR XM_CALLCONV XMVectorMergeXY(FXMVECTOR v1, FXMVECTOR v2) noexcept {
    return XMVectorPermute(v1, v2, XM_PERMUTE_0X, XM_PERMUTE_1X, XM_PERMUTE_0Y, XM_PERMUTE_1Y);
}
inline XMVECTOR XM_CALLCONV XMVectorMergeZW(FXMVECTOR v1, FXMVECTOR v2) noexcept {
    return XMVectorPermute(v1, v2, XM_PERMUTE_0Z, XM_PERMUTE_1Z, XM_PERMUTE_0W, XM_PERMUTE_1W);
}

}  // namespace DirectX
