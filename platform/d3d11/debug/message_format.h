// Compile-time agreement between a catalogued printf format and the arguments a call site
// passes: a message whose %u meets a pointer, or whose %s meets a number, does not build.
#pragma once

#include <cstddef>
#include <type_traits>

namespace platform::d3d11::message_format {

// What a conversion reads from the variadic arguments, after the default promotions.
enum class Kind { Int, Wide, Double, String, Pointer, Unsupported };

template <typename T>
constexpr Kind kindOf() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return Kind::String;
    } else if constexpr (std::is_pointer_v<U>) {
        return Kind::Pointer;
    } else if constexpr (std::is_floating_point_v<U>) {
        return Kind::Double;
    } else if constexpr (std::is_integral_v<U> || (std::is_enum_v<U> && std::is_convertible_v<U, long long>)) {
        // Unscoped enumerations promote like their underlying type; scoped ones do not pass
        // through an ellipsis at all.
        return sizeof(U) <= sizeof(int) ? Kind::Int : Kind::Wide;
    } else {
        return Kind::Unsupported;
    }
}

constexpr bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The kind a conversion takes with its length modifier, or Unsupported for one this layer does
// not write. `at` is left after the conversion character.
constexpr Kind conversionKind(const char* format, std::size_t& at) {
    int longs = 0;
    bool sized = false;
    for (;; ++at) {
        const char c = format[at];
        if (c == 'l') {
            ++longs;
        } else if (c == 'z' || c == 'j' || c == 't') {
            sized = true;
        } else if (c != 'h') {
            break;
        }
    }
    const char conversion = format[at++];
    switch (conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        return longs > 0 || sized ? Kind::Wide : Kind::Int;
    case 'f': case 'g': case 'e': case 'G': case 'E': case 'a':
        return Kind::Double;
    case 's':
        return longs == 0 && !sized ? Kind::String : Kind::Unsupported;
    case 'p':
        return Kind::Pointer;
    default:
        return Kind::Unsupported;
    }
}

// True when the format's conversions take exactly these kinds, in order.
constexpr bool accepts(const char* format, const Kind* kinds, std::size_t count) {
    std::size_t next = 0;
    for (std::size_t at = 0; format[at] != '\0';) {
        if (format[at++] != '%') continue;
        if (format[at] == '%') {
            ++at;
            continue;
        }
        while (isFlag(format[at])) ++at;
        if (format[at] == '*') {
            if (next >= count || kinds[next++] != Kind::Int) return false;
            ++at;
        }
        while (isDigit(format[at])) ++at;
        if (format[at] == '.') {
            ++at;
            if (format[at] == '*') {
                if (next >= count || kinds[next++] != Kind::Int) return false;
                ++at;
            }
            while (isDigit(format[at])) ++at;
        }
        const Kind wanted = conversionKind(format, at);
        if (wanted == Kind::Unsupported || next >= count) return false;
        const Kind given = kinds[next++];
        // A string may be printed by %p as well; every other conversion takes its own kind.
        if (given != wanted && !(wanted == Kind::Pointer && given == Kind::String)) return false;
    }
    return next == count;
}

template <typename... Args>
constexpr bool acceptsArguments(const char* format) {
    constexpr Kind kinds[sizeof...(Args) + 1] = {kindOf<Args>()..., Kind::Unsupported};
    return accepts(format, kinds, sizeof...(Args));
}

}  // namespace platform::d3d11::message_format
