// CompareString's word sort, lstrcmp(i), the character-case calls and the language macros.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(StringCompareTest, WordSortOrdersByLettersThenAccentsThenCase) {
    const struct {
        const wchar_t* first;
        const wchar_t* second;
        DWORD flags;
        int result;
    } cases[] = {
        {L"apple", L"apple", 0, CSTR_EQUAL},
        {L"apple", L"Banana", 0, CSTR_LESS_THAN},    // letters first, case second
        {L"a", L"A", 0, CSTR_LESS_THAN},             // lower before upper
        {L"a", L"A", NORM_IGNORECASE, CSTR_EQUAL},
        {L"Zebra", L"apple", 0, CSTR_GREATER_THAN},
        {L"resume", L"r\u00E9sum\u00E9", 0, CSTR_LESS_THAN},
        {L"resume", L"r\u00E9sum\u00E9", NORM_IGNORENONSPACE, CSTR_EQUAL},
        {L"r\u00E9sum\u00E9", L"rf", 0, CSTR_LESS_THAN},  // the accent weighs less than the letter after it
        {L"coop", L"co-op", 0, CSTR_LESS_THAN},      // the hyphen counts only last
        {L"co-op", L"cop", 0, CSTR_LESS_THAN},
        {L"co-op", L"cop", SORT_STRINGSORT, CSTR_LESS_THAN},
        {L"co-op", L"coop", SORT_STRINGSORT, CSTR_LESS_THAN},  // a symbol weighs less than a letter
        {L"1", L"a", 0, CSTR_LESS_THAN},             // digits before letters
        {L"_", L"1", 0, CSTR_LESS_THAN},             // symbols before digits
        {L"file10", L"file9", 0, CSTR_LESS_THAN},
        {L"file10", L"file9", SORT_DIGITSASNUMBERS, CSTR_GREATER_THAN},
        {L"a.b", L"ab", NORM_IGNORESYMBOLS, CSTR_EQUAL},
        {L"ab", L"abc", 0, CSTR_LESS_THAN},
        {L"\u00C4rger", L"\u00E4RGER", NORM_IGNORECASE, CSTR_EQUAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareStringW(LOCALE_USER_DEFAULT, c.flags, c.first, -1, c.second, -1), c.result)
            << (&c - cases);
        // The reverse order answers the other way.
        EXPECT_EQ(CompareStringEx(LOCALE_NAME_USER_DEFAULT, c.flags, c.second, -1, c.first, -1, nullptr, nullptr, 0),
                  4 - c.result)
            << (&c - cases);
    }
    EXPECT_EQ(CompareStringW(LOCALE_INVARIANT, 0, L"abcdef", 3, L"abcxyz", 3), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, "Stra\xC3\x9F" "e", -1, "STRA\xC3\x9F" "E", -1),
              CSTR_EQUAL);
    EXPECT_EQ(CompareStringW(0, 0, nullptr, -1, L"a", -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CompareStringW(0, 0x40000000, L"a", -1, L"a", -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
    EXPECT_EQ(CompareStringOrdinal(L"B", -1, L"a", -1, FALSE), CSTR_LESS_THAN);
    EXPECT_EQ(CompareStringOrdinal(L"B", -1, L"b", -1, TRUE), CSTR_EQUAL);
}

TEST(StringCompareTest, LstrcmpFamilyAndCharacterCase) {
    EXPECT_LT(lstrcmpW(L"apple", L"Banana"), 0);
    EXPECT_GT(lstrcmpW(L"B", L"a"), 0);
    EXPECT_EQ(lstrcmpiW(L"Hello", L"hELLO"), 0);
    EXPECT_LT(lstrcmpiA("abc", "ABD"), 0);
    EXPECT_LT(lstrcmpW(nullptr, L""), 0);
    EXPECT_EQ(lstrcmpW(nullptr, nullptr), 0);
    EXPECT_EQ(lstrlenW(L"four"), 4);
    EXPECT_EQ(lstrlenW(nullptr), 0);

    wchar_t text[] = L"Gr\u00FC\u00DFe, World";
    EXPECT_EQ(CharUpperW(text), text);
    EXPECT_EQ(std::wstring(text), L"GR\u00DC\u00DFE, WORLD");
    EXPECT_EQ(CharLowerBuffW(text, 3), 3u);
    EXPECT_EQ(std::wstring(text), L"gr\u00FC\u00DFE, WORLD");
    // A pointer below 64 Ki is a character by value.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(CharUpperW(reinterpret_cast<LPWSTR>(std::uintptr_t{L'q'}))),
              std::uintptr_t{L'Q'});
    char narrow[] = "Mixed \xC3\xA9";
    CharUpperA(narrow);
    EXPECT_STREQ(narrow, "MIXED \xC3\xA9");
    EXPECT_TRUE(IsCharAlphaW(L'\u00E9'));
    EXPECT_FALSE(IsCharAlphaW(L'1'));
    EXPECT_TRUE(IsCharAlphaNumericW(L'1'));
    EXPECT_TRUE(IsCharUpperW(L'\u00C9'));
    EXPECT_TRUE(IsCharLowerW(L'e'));

    EXPECT_EQ(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0x0409);
    EXPECT_EQ(PRIMARYLANGID(0x0809), LANG_ENGLISH);
    EXPECT_EQ(SUBLANGID(0x0809), SUBLANG_ENGLISH_UK);
    EXPECT_EQ(LOCALE_USER_DEFAULT, 0x0400u);
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
}

}  // namespace
