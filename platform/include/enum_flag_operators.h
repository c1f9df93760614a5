// DEFINE_ENUM_FLAG_OPERATORS(E): the bitwise operators for an enumeration used as a set of flags,
// computed on its underlying type so that flags combine without casts.
#pragma once

#include <type_traits>

#define DEFINE_ENUM_FLAG_OPERATORS(ENUMTYPE)                                                              \
    extern "C++" {                                                                                        \
    inline constexpr ENUMTYPE operator|(ENUMTYPE a, ENUMTYPE b) noexcept {                                \
        using Bits = std::underlying_type_t<ENUMTYPE>;                                                    \
        return ENUMTYPE(static_cast<Bits>(a) | static_cast<Bits>(b));                                     \
    }                                                                                                     \
    inline ENUMTYPE& operator|=(ENUMTYPE& a, ENUMTYPE b) noexcept { return a = a | b; }                   \
    inline constexpr ENUMTYPE operator&(ENUMTYPE a, ENUMTYPE b) noexcept {                                \
        using Bits = std::underlying_type_t<ENUMTYPE>;                                                    \
        return ENUMTYPE(static_cast<Bits>(a) & static_cast<Bits>(b));                                     \
    }                                                                                                     \
    inline ENUMTYPE& operator&=(ENUMTYPE& a, ENUMTYPE b) noexcept { return a = a & b; }                   \
    inline constexpr ENUMTYPE operator~(ENUMTYPE a) noexcept {                                            \
        using Bits = std::underlying_type_t<ENUMTYPE>;                                                    \
        return ENUMTYPE(~static_cast<Bits>(a));                                                           \
    }                                                                                                     \
    inline constexpr ENUMTYPE operator^(ENUMTYPE a, ENUMTYPE b) noexcept {                                \
        using Bits = std::underlying_type_t<ENUMTYPE>;                                                    \
        return ENUMTYPE(static_cast<Bits>(a) ^ static_cast<Bits>(b));                                     \
    }                                                                                                     \
    inline ENUMTYPE& operator^=(ENUMTYPE& a, ENUMTYPE b) noexcept { return a = a ^ b; }                   \
    }
