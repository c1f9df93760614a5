// CompareString and its relatives: a word sort in the manner of Windows' default one. Strings
// are weighed level by level: first by base character (symbols, then digits, then letters, by
// code point, ignoring case and accents), then by accents, then by case (lower before upper),
// and last by the hyphens and apostrophes a word sort sets aside.
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "common/wide_string.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

constexpr DWORD kCompareFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_DIGITSASNUMBERS |
                                LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC | SORT_STRINGSORT |
                                NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH | NORM_LINGUISTIC_CASING;

// The unaccented, narrow-width letter a Latin-1 or full-width character is a form of.
wchar_t baseOf(wchar_t c) {
    static const wchar_t latin1[] = L"AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7 && c != 0xC6 && c != 0xE6 && c != 0xDE && c != 0xFE &&
        c != 0xDF) {
        return latin1[c - 0xC0];
    }
    if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<wchar_t>(c - 0xFF01 + 0x21);
    return c;
}

bool isCombiningMark(wchar_t c) { return c >= 0x300 && c <= 0x36F; }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isLetter(wchar_t c) { return isAlphabetic(c); }

struct Weights {
    std::vector<std::uint64_t> primary;
    std::vector<std::uint32_t> secondary;  // accent or width marks, one per primary weight
    std::vector<std::uint32_t> tertiary;   // case, one per primary weight
    std::wstring setAside;                 // hyphens and apostrophes of a word sort
};

Weights weigh(std::wstring_view text, DWORD flags) {
    Weights weights;
    const bool wordSort = !(flags & SORT_STRINGSORT);
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t c = text[index];
        if (isCombiningMark(c)) {
            if (!weights.secondary.empty()) weights.secondary.back() += c;
            continue;
        }
        if (wordSort && (c == L'-' || c == L'\'' || c == 0x2010 || c == 0x2019)) {
            weights.setAside += c;
            continue;
        }
        const wchar_t base = baseOf(c);
        const std::uint64_t kind = isDigit(base) ? 1 : isLetter(base) ? 2 : 0;
        if ((flags & NORM_IGNORESYMBOLS) && kind == 0) continue;
        if ((flags & SORT_DIGITSASNUMBERS) && kind == 1) {
            // A run of digits weighs as its number: by length without leading zeros, then digits.
            std::size_t end = index;
            while (end < text.size() && isDigit(text[end])) ++end;
            std::size_t first = index;
            while (first + 1 < end && text[first] == L'0') ++first;
            weights.primary.push_back((std::uint64_t{1} << 60) | (end - first));
            weights.secondary.push_back(0);
            weights.tertiary.push_back(0);
            for (std::size_t digit = first; digit < end; ++digit) {
                weights.primary.push_back((std::uint64_t{1} << 56) | static_cast<std::uint64_t>(text[digit]));
                weights.secondary.push_back(0);
                weights.tertiary.push_back(0);
            }
            index = end - 1;
            continue;
        }
        weights.primary.push_back((kind << 56) | static_cast<std::uint32_t>(upperCase(base)));
        // The accent is what the upper-case form has beyond its base letter, so case stays out of it.
        const wchar_t folded = upperCase(c);
        weights.secondary.push_back(folded == upperCase(base) ? 0 : folded);
        weights.tertiary.push_back(lowerCase(c) != c ? 1 : 0);
    }
    return weights;
}

template <typename Value>
int compareSequences(const std::vector<Value>& a, const std::vector<Value>& b) {
    for (std::size_t index = 0; index < a.size() && index < b.size(); ++index) {
        if (a[index] != b[index]) return a[index] < b[index] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int compare(std::wstring_view a, std::wstring_view b, DWORD flags) {
    const Weights first = weigh(a, flags);
    const Weights second = weigh(b, flags);
    if (const int order = compareSequences(first.primary, second.primary)) return order;
    if (!(flags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC))) {
        if (const int order = compareSequences(first.secondary, second.secondary)) return order;
    }
    if (!(flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE))) {
        if (const int order = compareSequences(first.tertiary, second.tertiary)) return order;
    }
    return first.setAside.compare(second.setAside) < 0 ? -1 : first.setAside == second.setAside ? 0 : 1;
}

std::wstring_view viewOf(LPCWSTR text, int count) {
    return count < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<std::size_t>(count));
}

int compareStrings(DWORD flags, LPCWSTR string1, int count1, LPCWSTR string2, int count2) {
    if (!string1 || !string2) return failWith(ERROR_INVALID_PARAMETER, 0);
    if (flags & ~kCompareFlags) return failWith(ERROR_INVALID_FLAGS, 0);
    return CSTR_EQUAL + compare(viewOf(string1, count1), viewOf(string2, count2), flags);
}

std::wstring wideOf(LPCSTR text, int count) {
    return decodeUtf8(count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count))).text;
}

// lstrcmp's order: a null string is less than any other, and the result is below, at or above 0.
int lstrcompare(LPCWSTR string1, LPCWSTR string2, DWORD flags) {
    if (!string1 || !string2) return string1 ? 1 : string2 ? -1 : 0;
    return compare(string1, string2, flags);
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

int WINAPI CompareStringW(LCID, DWORD flags, LPCWSTR string1, int count1, LPCWSTR string2, int count2) {
    return compareStrings(flags, string1, count1, string2, count2);
}

int WINAPI CompareStringA(LCID, DWORD flags, LPCSTR string1, int count1, LPCSTR string2, int count2) {
    if (!string1 || !string2) return failWith(ERROR_INVALID_PARAMETER, 0);
    const std::wstring wide1 = wideOf(string1, count1);
    const std::wstring wide2 = wideOf(string2, count2);
    return compareStrings(flags, wide1.c_str(), static_cast<int>(wide1.size()), wide2.c_str(),
                          static_cast<int>(wide2.size()));
}

int WINAPI CompareStringEx(LPCWSTR, DWORD flags, LPCWSTR string1, int count1, LPCWSTR string2, int count2,
                           LPNLSVERSIONINFO, LPVOID reserved, LPARAM parameter) {
    if (reserved || parameter) return failWith(ERROR_INVALID_PARAMETER, 0);
    return compareStrings(flags, string1, count1, string2, count2);
}

int WINAPI CompareStringOrdinal(LPCWSTR string1, int count1, LPCWSTR string2, int count2, BOOL ignoreCase) {
    if (!string1 || !string2) return failWith(ERROR_INVALID_PARAMETER, 0);
    std::wstring a(viewOf(string1, count1));
    std::wstring b(viewOf(string2, count2));
    if (ignoreCase) {
        for (wchar_t& c : a) c = platform::upperCase(c);
        for (wchar_t& c : b) c = platform::upperCase(c);
    }
    const int order = a.compare(b);
    return order < 0 ? CSTR_LESS_THAN : order == 0 ? CSTR_EQUAL : CSTR_GREATER_THAN;
}

int WINAPI lstrcmpW(LPCWSTR string1, LPCWSTR string2) { return lstrcompare(string1, string2, 0); }

int WINAPI lstrcmpiW(LPCWSTR string1, LPCWSTR string2) { return lstrcompare(string1, string2, NORM_IGNORECASE); }

int WINAPI lstrcmpA(LPCSTR string1, LPCSTR string2) {
    if (!string1 || !string2) return lstrcompare(string1 ? L"" : nullptr, string2 ? L"" : nullptr, 0);
    return lstrcompare(wideOf(string1, -1).c_str(), wideOf(string2, -1).c_str(), 0);
}

int WINAPI lstrcmpiA(LPCSTR string1, LPCSTR string2) {
    if (!string1 || !string2) return lstrcompare(string1 ? L"" : nullptr, string2 ? L"" : nullptr, 0);
    return lstrcompare(wideOf(string1, -1).c_str(), wideOf(string2, -1).c_str(), NORM_IGNORECASE);
}

int WINAPI lstrlenW(LPCWSTR string) { return string ? static_cast<int>(std::wcslen(string)) : 0; }

int WINAPI lstrlenA(LPCSTR string) { return string ? static_cast<int>(std::strlen(string)) : 0; }

LANGID WINAPI GetUserDefaultLangID() { return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); }

LANGID WINAPI GetSystemDefaultLangID() { return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); }

LCID WINAPI GetUserDefaultLCID() { return MAKELCID(GetUserDefaultLangID(), SORT_DEFAULT); }

LCID WINAPI GetSystemDefaultLCID() { return MAKELCID(GetSystemDefaultLangID(), SORT_DEFAULT); }
