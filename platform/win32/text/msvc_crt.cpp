// The Microsoft C run-time extensions over the C library.
//
// fscanf_s walks its format one conversion at a time and hands each step, together with the
// literal text before it, to the C library's fscanf. Text fields are read with glibc's
// allocating "m" modifier, so a field longer than the caller's buffer is consumed whole and
// then rejected, as the Microsoft run time does, instead of being split or overflowing.
#include "msvc_crt.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

errno_t fopen_s(std::FILE** file, const char* filename, const char* mode) {
    if (!file) return EINVAL;
    *file = nullptr;
    if (!filename || !mode) return EINVAL;
    errno = 0;
    *file = std::fopen(filename, mode);
    if (*file) return 0;
    return errno != 0 ? errno : EINVAL;
}

void* _aligned_malloc(std::size_t size, std::size_t alignment) {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    // posix_memalign also needs a multiple of the pointer size.
    if (alignment < sizeof(void*)) alignment = sizeof(void*);
    void* block = nullptr;
    const int result = posix_memalign(&block, alignment, size == 0 ? 1 : size);
    if (result != 0) {
        errno = result;
        return nullptr;
    }
    return block;
}

void _aligned_free(void* block) { std::free(block); }

namespace {

// One conversion of a scanf format, as written between '%' and its conversion character.
struct Conversion {
    bool suppressed = false;
    std::string width;
    std::string length;
    char kind = 0;
    std::string scanset;  // for '[': everything after the '[' up to and including the ']'
};

class SecureScanner {
public:
    SecureScanner(std::FILE* stream, const char* format, va_list* arguments)
        : stream(stream), cursor(format), arguments(arguments) {}

    int run() {
        for (;;) {
            std::string literal = takeLiteral();
            if (*cursor == '\0') {
                const int result = scanLiteral(literal);
                return !anyCompleted && result == EOF ? EOF : assigned;
            }
            Conversion conversion;
            if (!parseConversion(conversion)) {
                errno = EINVAL;
                return EOF;
            }
            const Outcome outcome = scan(literal, conversion);
            if (outcome == Outcome::InputFailure) return anyCompleted ? assigned : EOF;
            if (outcome == Outcome::MatchingFailure) return assigned;
        }
    }

private:
    enum class Outcome { Completed, MatchingFailure, InputFailure };

    // Literal text up to the next real conversion; "%%" stays in it and matches a '%'.
    std::string takeLiteral() {
        std::string literal;
        while (*cursor != '\0') {
            if (cursor[0] == '%' && cursor[1] == '%') {
                literal += "%%";
                cursor += 2;
            } else if (cursor[0] == '%') {
                break;
            } else {
                literal += *cursor++;
            }
        }
        return literal;
    }

    bool parseConversion(Conversion& conversion) {
        ++cursor;  // the '%'
        if (*cursor == '*') {
            conversion.suppressed = true;
            ++cursor;
        }
        while (*cursor >= '0' && *cursor <= '9') conversion.width += *cursor++;
        while (*cursor != '\0' && std::strchr("hlLqjzt", *cursor) != nullptr) conversion.length += *cursor++;
        conversion.kind = *cursor;
        if (conversion.kind == '\0' || std::strchr("diouxXaAeEfFgGpnsc[", conversion.kind) == nullptr) return false;
        ++cursor;
        if (conversion.kind == '[') {
            const char* start = cursor;
            if (*cursor == '^') ++cursor;
            if (*cursor == ']') ++cursor;  // a leading ']' belongs to the set
            while (*cursor != '\0' && *cursor != ']') ++cursor;
            if (*cursor != ']') return false;
            ++cursor;
            conversion.scanset.assign(start, cursor);
        }
        return true;
    }

    std::string directive(const Conversion& conversion, bool allocate) const {
        std::string text = "%";
        if (conversion.suppressed) text += '*';
        text += conversion.width;
        if (allocate) text += 'm';
        text += conversion.length;
        text += conversion.kind;
        text += conversion.scanset;
        return text;
    }

    // Matches the literal text, then the conversion, and records how far the stream moved.
    Outcome scan(const std::string& literal, const Conversion& conversion) {
        if (conversion.kind == 'n') return storeCount(literal, conversion);
        if (conversion.suppressed) return step(literal + directive(conversion, false) + "%n", nullptr);
        if (conversion.kind == 's' || conversion.kind == 'c' || conversion.kind == '[') {
            const bool wide = conversion.length == "l";
            return wide ? scanText<wchar_t>(literal, conversion) : scanText<char>(literal, conversion);
        }
        void* target = va_arg(*arguments, void*);
        const Outcome outcome = step(literal + directive(conversion, false) + "%n", target);
        if (outcome == Outcome::Completed) ++assigned;
        return outcome;
    }

    template <typename Char>
    Outcome scanText(const std::string& literal, const Conversion& conversion) {
        Char* buffer = va_arg(*arguments, Char*);
        const unsigned capacity = va_arg(*arguments, unsigned);
        std::basic_string<Char> field;
        const Outcome outcome = conversion.kind == 'c' ? readCharacters(literal, conversion, field)
                                                       : readString(literal, conversion, field);
        if (outcome != Outcome::Completed) return outcome;

        // %c stores exactly the characters read; %s and %[ add a terminator.
        const std::size_t needed = field.size() + (conversion.kind == 'c' ? 0 : 1);
        if (buffer == nullptr || needed > capacity) {
            if (buffer != nullptr && capacity > 0) buffer[0] = Char(0);
            return Outcome::MatchingFailure;
        }
        std::memcpy(buffer, field.c_str(), needed * sizeof(Char));
        ++assigned;
        return Outcome::Completed;
    }

    template <typename Char>
    Outcome readCharacters(const std::string& literal, const Conversion& conversion, std::basic_string<Char>& field) {
        const unsigned long count = conversion.width.empty() ? 1 : std::strtoul(conversion.width.c_str(), nullptr, 10);
        field.assign(count, Char(0));
        return step(literal + directive(conversion, false) + "%n", field.data());
    }

    template <typename Char>
    Outcome readString(const std::string& literal, const Conversion& conversion, std::basic_string<Char>& field) {
        Char* allocated = nullptr;
        const Outcome outcome = step(literal + directive(conversion, true) + "%n", &allocated);
        if (allocated != nullptr) {
            field.assign(allocated);
            std::free(allocated);
        }
        return outcome;
    }

    Outcome storeCount(const std::string& literal, const Conversion& conversion) {
        void* target = conversion.suppressed ? nullptr : va_arg(*arguments, void*);
        const Outcome outcome = step(literal + "%n", nullptr);
        if (outcome != Outcome::Completed || !target) return outcome;
        const std::string& length = conversion.length;
        if (length == "hh") *static_cast<signed char*>(target) = static_cast<signed char>(consumed);
        else if (length == "h") *static_cast<short*>(target) = static_cast<short>(consumed);
        else if (length == "l") *static_cast<long*>(target) = static_cast<long>(consumed);
        else if (length == "ll" || length == "q") *static_cast<long long*>(target) = consumed;
        else if (length == "j") *static_cast<std::intmax_t*>(target) = consumed;
        else if (length == "z") *static_cast<std::size_t*>(target) = static_cast<std::size_t>(consumed);
        else if (length == "t") *static_cast<std::ptrdiff_t*>(target) = static_cast<std::ptrdiff_t>(consumed);
        else *static_cast<int*>(target) = static_cast<int>(consumed);
        return Outcome::Completed;
    }

    // Runs one piece of format ending in "%n"; the count only arrives if everything before it matched.
    Outcome step(const std::string& piece, void* target) {
        int moved = -1;
        const int result = target ? std::fscanf(stream, piece.c_str(), target, &moved)
                                  : std::fscanf(stream, piece.c_str(), &moved);
        if (moved < 0) return result == EOF ? Outcome::InputFailure : Outcome::MatchingFailure;
        consumed += moved;
        anyCompleted = true;
        return Outcome::Completed;
    }

    int scanLiteral(const std::string& literal) {
        if (literal.empty()) return 0;
        int moved = -1;
        const int result = std::fscanf(stream, (literal + "%n").c_str(), &moved);
        if (moved >= 0) consumed += moved;
        return result;
    }

    std::FILE* stream;
    const char* cursor;
    va_list* arguments;
    int assigned = 0;
    long long consumed = 0;
    bool anyCompleted = false;
};

}  // namespace

int fscanf_s(std::FILE* stream, const char* format, ...) {
    if (!stream || !format) {
        errno = EINVAL;
        return EOF;
    }
    va_list arguments;
    va_start(arguments, format);
    int result;
    try {
        result = SecureScanner(stream, format, &arguments).run();
    } catch (...) {
        errno = ENOMEM;
        result = EOF;
    }
    va_end(arguments);
    return result;
}
