// GetLocaleInfo for English (United States) under its identifiers, lead bytes of the code pages
// the layer serves, and stepping through text by character.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

TEST(LocaleInfoTest, TheLayersLocaleAnswersUnderEveryNameForIt) {
    const struct {
        LCTYPE type;
        const char* text;
    } cases[] = {
        {LOCALE_ILANGUAGE, "0409"},          {LOCALE_SNAME, "en-US"},
        {LOCALE_SISO639LANGNAME, "en"},      {LOCALE_SISO3166CTRYNAME, "US"},
        {LOCALE_SENGLISHLANGUAGENAME, "English"}, {LOCALE_SDECIMAL, "."},
        {LOCALE_STHOUSAND, ","},             {LOCALE_IDEFAULTANSICODEPAGE, "65001"},
        {LOCALE_IDEFAULTCODEPAGE, "65001"},  {LOCALE_IDEFAULTLANGUAGE | LOCALE_NOUSEROVERRIDE, "0409"},
    };
    for (LCID locale : {LCID{0x0409}, LCID{LOCALE_USER_DEFAULT}, LCID{LOCALE_SYSTEM_DEFAULT}, LCID{LOCALE_NEUTRAL}}) {
        for (const auto& c : cases) {
            const int size = static_cast<int>(std::strlen(c.text) + 1);
            char narrow[16] = {};
            EXPECT_EQ(GetLocaleInfoA(locale, c.type, nullptr, 0), size) << c.text;
            ASSERT_EQ(GetLocaleInfoA(locale, c.type, narrow, sizeof(narrow)), size) << c.text;
            EXPECT_STREQ(narrow, c.text);
            wchar_t wide[16] = {};
            ASSERT_EQ(GetLocaleInfoW(locale, c.type, wide, 16), size) << c.text;
            EXPECT_EQ(std::wstring(wide), std::wstring(c.text, c.text + size - 1));
        }
    }
    wchar_t name[8];
    EXPECT_EQ(GetLocaleInfoEx(L"en-US", LOCALE_SNAME, name, 8), 6);
    EXPECT_EQ(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SNAME, name, 8), 6);

    // The code page read from the locale is one the conversions take.
    char codePage[8];
    ASSERT_GT(GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_IDEFAULTANSICODEPAGE, codePage, 8), 0);
    wchar_t converted[4];
    EXPECT_EQ(MultiByteToWideChar(static_cast<UINT>(std::stoul(codePage)), 0, "ok", -1, converted, 4), 3);
}

TEST(LocaleInfoTest, NumbersComeAsDwordsWhenAsked) {
    DWORD number = 0;
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&number), sizeof(number) / sizeof(WCHAR)),
              static_cast<int>(sizeof(number) / sizeof(WCHAR)));
    EXPECT_EQ(number, static_cast<DWORD>(CP_UTF8));
    EXPECT_EQ(GetLocaleInfoA(0x0409, LOCALE_ILANGUAGE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPSTR>(&number),
                             sizeof(number)),
              static_cast<int>(sizeof(number)));
    EXPECT_EQ(number, 0x0409u);
}

TEST(LocaleInfoTest, UnknownLocalesValuesAndShortBuffersFail) {
    char buffer[4];
    const struct {
        const char* call;
        LCID locale;
        LCTYPE type;
        int count;
        DWORD error;
    } cases[] = {
        {"another locale", 0x0411, LOCALE_SNAME, 4, ERROR_INVALID_PARAMETER},
        {"another sort order", MAKELCID(0x0409, 1), LOCALE_SNAME, 4, ERROR_INVALID_PARAMETER},
        {"an unknown value", 0x0409, 0x0FFF, 4, ERROR_INVALID_FLAGS},
        {"a text value as a number", 0x0409, LOCALE_SNAME | LOCALE_RETURN_NUMBER, 4, ERROR_INVALID_FLAGS},
        {"a buffer too small", 0x0409, LOCALE_SENGLISHLANGUAGENAME, 4, ERROR_INSUFFICIENT_BUFFER},
        {"a negative count", 0x0409, LOCALE_SNAME, -1, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetLocaleInfoA(c.locale, c.type, buffer, c.count), 0) << c.call;
        EXPECT_EQ(GetLastError(), c.error) << c.call;
    }
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoW(0x0409, LOCALE_SNAME, nullptr, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetLocaleInfoEx(L"ja-JP", LOCALE_SNAME, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LocaleInfoTest, ServedCodePagesHaveNoLeadBytes) {
    for (UINT codePage : {UINT{CP_ACP}, UINT{CP_OEMCP}, UINT{CP_UTF8}, UINT{20127}, UINT{28591}}) {
        for (int byte = 0; byte < 256; ++byte) {
            SetLastError(0);
            ASSERT_FALSE(IsDBCSLeadByteEx(codePage, static_cast<BYTE>(byte))) << codePage << " " << byte;
            ASSERT_EQ(GetLastError(), 0u);
        }
    }
    EXPECT_FALSE(IsDBCSLeadByte(0xE3));
    SetLastError(0);
    EXPECT_FALSE(IsDBCSLeadByteEx(932, 0x81));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LocaleInfoTest, CharNextAndCharPrevStepByCharacter) {
    // "a", "é" (two bytes), "€" (three), "😀" (four), a stray continuation byte, "z".
    const char narrow[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80z";
    const int starts[] = {0, 1, 3, 6, 10, 11, 12};
    const char* at = narrow;
    for (int i = 1; i < 7; ++i) {
        at = CharNextA(at);
        ASSERT_EQ(at - narrow, starts[i]);
        EXPECT_EQ(CharPrevA(narrow, at) - narrow, starts[i - 1]);
    }
    EXPECT_EQ(CharNextA(at), at) << "CharNext stays on the null";
    EXPECT_EQ(CharPrevA(narrow, narrow), narrow) << "CharPrev stays on the start";
    // A sequence cut short ends with its last continuation byte.
    const char cut[] = "\xE2\x82z";
    EXPECT_EQ(CharNextA(cut) - cut, 2);

    const wchar_t wide[] = L"a\U0001F600";
    EXPECT_EQ(CharNextW(wide), wide + 1);
    EXPECT_EQ(CharNextW(wide + 2), wide + 2);
    EXPECT_EQ(CharPrevW(wide, wide + 2), wide + 1);
    EXPECT_EQ(CharPrevW(wide, wide), wide);
}

}  // namespace
