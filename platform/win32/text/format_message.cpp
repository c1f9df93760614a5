// FormatMessage: a message from the system's table or the caller's string, its inserts filled
// from a va_list or an array of pointer-sized values, its line breaks kept, dropped or wrapped.
#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "common/wide_string.h"
#include "win32/text/system_errors.h"
#include "win32/text/system_messages.h"

namespace platform::win32 {
namespace {

// One %n!spec! of a message: which insert and how to write it.
struct Conversion {
    enum class Kind { WideText, NarrowText, WideCharacter, NarrowCharacter, Integer, WideInteger, Pointer };
    Kind kind = Kind::WideText;
    std::wstring flagsAndWidth;  // what comes before the length and type: "-08", ".3"...
    wchar_t type = L's';
};

// Reads a printf conversion as FormatMessage takes it; nothing for one it does not take
// (floating point, and widths given by arguments).
std::optional<Conversion> parseConversion(const std::wstring& spec, bool wideCall) {
    Conversion conversion;
    std::size_t index = 0;
    while (index < spec.size() && std::wcschr(L"-+ #0123456789.", spec[index])) ++index;
    conversion.flagsAndWidth = spec.substr(0, index);
    std::wstring length;
    while (index < spec.size() && std::wcschr(L"hlLI3264", spec[index])) length += spec[index++];
    if (index + 1 != spec.size()) return std::nullopt;
    conversion.type = spec[index];
    using Kind = Conversion::Kind;
    const bool wide = length == L"l" || length == L"w" || (length.empty() && wideCall);
    const bool narrow = length == L"h" || (length.empty() && !wideCall);
    switch (conversion.type) {
    case L's':
    case L'S':
        if (!wide && !narrow) return std::nullopt;
        conversion.kind = (conversion.type == L's') == wide ? Kind::WideText : Kind::NarrowText;
        return conversion;
    case L'c':
    case L'C':
        conversion.kind = (conversion.type == L'c') == wide ? Kind::WideCharacter : Kind::NarrowCharacter;
        return conversion;
    case L'd': case L'i': case L'u': case L'x': case L'X': case L'o':
        if (length == L"I64" || length == L"ll") {
            conversion.kind = Kind::WideInteger;
        } else if (length.empty() || length == L"l" || length == L"h" || length == L"I32") {
            conversion.kind = Kind::Integer;
        } else {
            return std::nullopt;
        }
        return conversion;
    case L'p':
        conversion.kind = Kind::Pointer;
        return conversion;
    default:
        return std::nullopt;
    }
}

std::wstring printed(const std::wstring& format, ...) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), arguments);
        va_end(arguments);
        if (written >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(written));
        if (buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 4);
    }
}

// One insert's argument: a pointer-sized value, as an argument array holds it, or what a
// va_list yields for its conversion.
struct Argument {
    ULONGLONG value = 0;
};

std::wstring formatArgument(const Conversion& conversion, Argument argument) {
    using Kind = Conversion::Kind;
    const std::wstring prefix = L"%" + conversion.flagsAndWidth;
    switch (conversion.kind) {
    case Kind::WideText: {
        const auto* text = reinterpret_cast<const wchar_t*>(argument.value);
        return printed(prefix + L"ls", text ? text : L"(null)");
    }
    case Kind::NarrowText: {
        const auto* text = reinterpret_cast<const char*>(argument.value);
        return printed(prefix + L"ls", wideFromUtf8(text ? text : "(null)").c_str());
    }
    case Kind::WideCharacter:
        return printed(prefix + L"lc", static_cast<wint_t>(static_cast<wchar_t>(argument.value)));
    case Kind::NarrowCharacter:
        return printed(prefix + L"lc", static_cast<wint_t>(static_cast<unsigned char>(argument.value)));
    case Kind::Integer:
        return printed(prefix + conversion.type, static_cast<int>(argument.value));
    case Kind::WideInteger:
        return printed(prefix + L"ll" + conversion.type, static_cast<long long>(argument.value));
    case Kind::Pointer:
        return printed(prefix + L"p", reinterpret_cast<void*>(argument.value));
    }
    return {};
}

Argument readArgument(va_list* arguments, const Conversion& conversion) {
    using Kind = Conversion::Kind;
    switch (conversion.kind) {
    case Kind::Integer:
    case Kind::WideCharacter:
    case Kind::NarrowCharacter: return {static_cast<ULONGLONG>(static_cast<unsigned>(va_arg(*arguments, int)))};
    case Kind::WideInteger: return {static_cast<ULONGLONG>(va_arg(*arguments, long long))};
    default: return {reinterpret_cast<ULONGLONG>(va_arg(*arguments, void*))};
    }
}

struct Insert {
    std::size_t start;  // where the insert's text goes in the expanded message
    int number;
    Conversion conversion;
};

// Expanded text, each character marked when it belongs to a line break that %n wrote.
struct Text {
    std::wstring characters;
    std::vector<bool> hardBreak;

    void add(wchar_t c, bool hard = false) {
        characters += c;
        hardBreak.push_back(hard);
    }
    void add(const std::wstring& text) {
        for (const wchar_t c : text) add(c);
    }
    void add(const Text& text, std::size_t from, std::size_t to) {
        characters.append(text.characters, from, to - from);
        hardBreak.insert(hardBreak.end(), text.hardBreak.begin() + from, text.hardBreak.begin() + to);
    }
    std::size_t size() const { return characters.size(); }
};

struct Expansion {
    Text text;
    bool failed = false;
};

// Expands escapes and inserts; arguments are read in insert-number order, since a va_list can
// only be walked forwards.
Expansion expand(const std::wstring& message, bool ignoreInserts, va_list* arguments, bool argumentArray,
                 bool wideCall) {
    Expansion expansion;
    std::vector<Insert> inserts;
    std::vector<std::optional<Conversion>> conversions(100);
    for (std::size_t index = 0; index < message.size(); ++index) {
        const wchar_t c = message[index];
        if (c != L'%' || index + 1 >= message.size()) {
            expansion.text.add(c);
            continue;
        }
        const wchar_t next = message[++index];
        if (next == L'0') return expansion;  // the message ends here, without a line ending
        if (next == L'n') {
            expansion.text.add(L'\r', true);
            expansion.text.add(L'\n', true);
        } else if (next >= L'1' && next <= L'9') {
            const std::size_t insertStart = index - 1;
            int number = next - L'0';
            if (index + 1 < message.size() && message[index + 1] >= L'0' && message[index + 1] <= L'9') {
                number = number * 10 + (message[++index] - L'0');
            }
            std::wstring spec = L"s";
            const std::size_t specStart = index + 1;
            if (specStart < message.size() && message[specStart] == L'!') {
                const std::size_t specEnd = message.find(L'!', specStart + 1);
                if (specEnd == std::wstring::npos) {
                    expansion.failed = true;
                    return expansion;
                }
                spec = message.substr(specStart + 1, specEnd - specStart - 1);
                index = specEnd;
            }
            // Ignored inserts pass through as they were written.
            if (ignoreInserts) {
                expansion.text.add(message.substr(insertStart, index + 1 - insertStart));
                continue;
            }
            const std::optional<Conversion> conversion = parseConversion(spec, wideCall);
            if (!conversion || !arguments) {
                expansion.failed = true;
                return expansion;
            }
            if (!conversions[number]) conversions[number] = conversion;
            inserts.push_back({expansion.text.size(), number, *conversion});
        } else {
            // %%, "% ", "%.", "%!" and any other character stand for that character.
            expansion.text.add(next);
        }
    }
    if (inserts.empty()) return expansion;

    int highest = 0;
    for (const Insert& insert : inserts) highest = std::max(highest, insert.number);
    std::vector<Argument> values(static_cast<std::size_t>(highest) + 1);
    for (int number = 1; number <= highest; ++number) {
        if (argumentArray) {
            values[number] = {static_cast<ULONGLONG>(reinterpret_cast<const DWORD_PTR*>(arguments)[number - 1])};
        } else {
            // An insert the message never names is taken as pointer-sized.
            Conversion pointerSized;
            pointerSized.kind = Conversion::Kind::Pointer;
            values[number] = readArgument(arguments, conversions[number].value_or(pointerSized));
        }
    }
    Text filled;
    std::size_t copied = 0;
    for (const Insert& insert : inserts) {
        filled.add(expansion.text, copied, insert.start);
        filled.add(formatArgument(insert.conversion, values[insert.number]));
        copied = insert.start;
    }
    filled.add(expansion.text, copied, expansion.text.size());
    expansion.text = std::move(filled);
    return expansion;
}

// The low byte of the flags: 0 keeps the message's line breaks, FORMAT_MESSAGE_MAX_WIDTH_MASK
// keeps only those of %n, and any other width wraps lines at spaces to at most that many.
std::wstring shaped(const Text& text, DWORD width) {
    const std::wstring& characters = text.characters;
    if (width == 0) return characters;
    std::wstring joined;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (characters.compare(index, 2, L"\r\n") == 0 && !text.hardBreak[index]) {
            if (index + 2 < characters.size()) joined += L' ';
            ++index;
        } else {
            joined += characters[index];
        }
    }
    if (width == FORMAT_MESSAGE_MAX_WIDTH_MASK) return joined;
    std::wstring wrapped;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::wstring::npos;
    for (std::size_t index = 0; index < joined.size(); ++index) {
        wrapped += joined[index];
        if (joined[index] == L'\n') {
            lineStart = wrapped.size();
            lastSpace = std::wstring::npos;
        } else if (joined[index] == L' ') {
            lastSpace = wrapped.size() - 1;
        }
        if (wrapped.size() - lineStart > width && lastSpace != std::wstring::npos) {
            wrapped.replace(lastSpace, 1, L"\r\n");
            lineStart = lastSpace + 2;
            lastSpace = std::wstring::npos;
        }
    }
    return wrapped;
}

// The whole text FormatMessage produces, or nothing with the last error set.
std::optional<std::wstring> formatted(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId,
                                      va_list* arguments, bool wideCall) {
    std::wstring message;
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        if (!source) return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
        message = wideCall ? std::wstring(static_cast<LPCWSTR>(source)) : wideFromUtf8(static_cast<LPCSTR>(source));
    } else if (flags & (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE)) {
        // The layer's modules carry no message tables of their own.
        if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM)) return failWith(ERROR_RESOURCE_TYPE_NOT_FOUND, std::nullopt);
        const WORD primary = PRIMARYLANGID(languageId);
        if (primary != LANG_NEUTRAL && primary != LANG_ENGLISH) {
            return failWith(ERROR_RESOURCE_LANG_NOT_FOUND, std::nullopt);
        }
        const char* text = systemMessage(messageId);
        if (!text) return failWith(ERROR_MR_MID_NOT_FOUND, std::nullopt);
        message = wideFromUtf8(text) + L"\r\n";
    } else {
        return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
    }
    const Expansion expansion = expand(message, (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0, arguments,
                                       (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) != 0, wideCall);
    if (expansion.failed) return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
    return shaped(expansion.text, flags & FORMAT_MESSAGE_MAX_WIDTH_MASK);
}

template <typename Character>
DWORD deliver(const std::basic_string<Character>& text, DWORD flags, Character* buffer, DWORD size) {
    if (!buffer) return failWith(ERROR_INVALID_PARAMETER, DWORD{0});
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        const std::size_t count = std::max<std::size_t>(text.size() + 1, size);
        auto* block = static_cast<Character*>(LocalAlloc(LMEM_FIXED, count * sizeof(Character)));
        if (!block) return 0;
        std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(Character));
        *reinterpret_cast<Character**>(buffer) = block;
    } else {
        if (text.size() + 1 > size) return failWith(ERROR_INSUFFICIENT_BUFFER, DWORD{0});
        std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Character));
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(text.size());
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                            va_list* arguments) {
    const std::optional<std::wstring> text = formatted(flags, source, messageId, languageId, arguments, true);
    return text ? deliver(*text, flags, buffer, size) : 0;
}

DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                            va_list* arguments) {
    const std::optional<std::wstring> text = formatted(flags, source, messageId, languageId, arguments, false);
    return text ? deliver(platform::utf8FromWide(text->c_str()), flags, buffer, size) : 0;
}
