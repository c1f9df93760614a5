// Character case and classes for the USER character calls.
#include <windows.h>

#include "common/wide_string.h"

namespace {

// A pointer whose high bits are zero carries one character instead of a string.
bool isCharacter(const void* text) { return (reinterpret_cast<std::uintptr_t>(text) >> 16) == 0; }

template <typename Map>
LPWSTR mapWide(LPWSTR text, Map map) {
    if (isCharacter(text)) {
        const auto c = static_cast<wchar_t>(reinterpret_cast<std::uintptr_t>(text));
        return reinterpret_cast<LPWSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(map(c))));
    }
    for (wchar_t* c = text; *c; ++c) *c = map(*c);
    return text;
}

template <typename Map>
DWORD mapWideCount(LPWSTR text, DWORD length, Map map) {
    if (!text) return 0;
    for (DWORD index = 0; index < length; ++index) text[index] = map(text[index]);
    return length;
}

template <typename Map>
LPSTR mapNarrow(LPSTR text, Map map) {
    const auto ascii = [&](char c) { return (c & 0x80) ? c : map(c); };
    if (isCharacter(text)) {
        const auto c = static_cast<char>(reinterpret_cast<std::uintptr_t>(text));
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<unsigned char>(ascii(c))));
    }
    for (char* c = text; *c; ++c) *c = ascii(*c);
    return text;
}

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool continuesSequence(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How many continuation bytes a UTF-8 lead byte announces.
int continuationsAfter(char byte) {
    const auto lead = static_cast<unsigned char>(byte);
    if (lead >= 0xF0 && lead < 0xF8) return 3;
    if (lead >= 0xE0) return lead < 0xF0 ? 2 : 0;
    return lead >= 0xC0 ? 1 : 0;
}

}  // namespace

LPWSTR WINAPI CharUpperW(LPWSTR text) { return mapWide(text, platform::upperCase); }

LPWSTR WINAPI CharLowerW(LPWSTR text) { return mapWide(text, platform::lowerCase); }

DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length) { return mapWideCount(text, length, platform::upperCase); }

DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length) { return mapWideCount(text, length, platform::lowerCase); }

LPSTR WINAPI CharUpperA(LPSTR text) { return mapNarrow(text, asciiUpper); }

LPSTR WINAPI CharLowerA(LPSTR text) { return mapNarrow(text, asciiLower); }

LPWSTR WINAPI CharNextW(LPCWSTR current) {
    if (current == nullptr) return nullptr;
    return const_cast<LPWSTR>(*current != 0 ? current + 1 : current);
}

LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current) {
    if (current == nullptr) return nullptr;
    return const_cast<LPWSTR>(start != nullptr && current > start ? current - 1 : current);
}

LPSTR WINAPI CharNextA(LPCSTR current) {
    if (current == nullptr) return nullptr;
    if (*current == 0) return const_cast<LPSTR>(current);
    const int continuations = continuationsAfter(*current);
    LPCSTR next = current + 1;
    for (int i = 0; i < continuations && continuesSequence(*next); ++i) ++next;
    return const_cast<LPSTR>(next);
}

LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current) {
    if (current == nullptr) return nullptr;
    if (start == nullptr || current <= start) return const_cast<LPSTR>(current);
    LPCSTR previous = current - 1;
    // A sequence is at most four bytes: step back over at most three continuation bytes.
    for (int i = 0; i < 3 && previous > start && continuesSequence(*previous); ++i) --previous;
    return const_cast<LPSTR>(CharNextA(previous) == current ? previous : current - 1);
}

BOOL WINAPI IsCharAlphaW(WCHAR character) { return platform::isAlphabetic(character) ? TRUE : FALSE; }

BOOL WINAPI IsCharAlphaNumericW(WCHAR character) {
    return IsCharAlphaW(character) || (character >= L'0' && character <= L'9');
}

BOOL WINAPI IsCharUpperW(WCHAR character) { return platform::lowerCase(character) != character; }

BOOL WINAPI IsCharLowerW(WCHAR character) { return platform::upperCase(character) != character; }
