// MultiByteToWideChar and WideCharToMultiByte: sizes, terminators, invalid input and flags.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(CodePagesTest, ConversionsCountWhatTheyWriteAndWhatTheyNeed) {
    const char* utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";  // "Grüße € 😀"
    const std::wstring wide = L"Gr\u00FC\u00DFe \u20AC \U0001F600";
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0), static_cast<int>(wide.size() + 1));
    wchar_t buffer[32];
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, buffer, 32), static_cast<int>(wide.size() + 1));
    EXPECT_EQ(std::wstring(buffer), wide);
    // A counted conversion writes no terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, utf8, 2, buffer, 32), 2);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer, 3), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    char narrow[32];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr),
              static_cast<int>(std::strlen(utf8) + 1));
    ASSERT_GT(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, narrow, 32, nullptr, nullptr), 0);
    EXPECT_STREQ(narrow, utf8);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, narrow, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(CodePagesTest, InvalidInputIsReplacedOrRefused) {
    const struct {
        const char* bytes;
        const wchar_t* lenient;
    } cases[] = {
        {"a\xFF" "b", L"a\uFFFD" "b"},
        {"\xC0\xAF", L"\uFFFD"},               // an overlong '/'
        {"\xED\xA0\x80", L"\uFFFD"},           // a surrogate
        {"\xE2\x82", L"\uFFFD"},               // cut short
        {"\xF4\x90\x80\x80", L"\uFFFD"},       // past U+10FFFF
    };
    for (const auto& c : cases) {
        wchar_t buffer[8] = {};
        const int length = MultiByteToWideChar(CP_UTF8, 0, c.bytes, -1, buffer, 8);
        EXPECT_EQ(std::wstring(buffer), c.lenient) << c.bytes;
        EXPECT_EQ(length, static_cast<int>(std::wcslen(c.lenient) + 1));
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes, -1, buffer, 8), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
    const wchar_t surrogate[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    char narrow[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, surrogate, -1, narrow, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, surrogate, -1, narrow, 8, nullptr, nullptr), 5);
    EXPECT_STREQ(narrow, "a\xEF\xBF\xBD");
}

TEST(CodePagesTest, ArgumentsAndFlagsAreChecked) {
    wchar_t wide[8];
    char narrow[8];
    BOOL usedDefault = FALSE;
    const struct {
        const char* what;
        int result;
        DWORD error;
    } calls[] = {
        {"empty input", MultiByteToWideChar(CP_UTF8, 0, "x", 0, wide, 8), ERROR_INVALID_PARAMETER},
        {"null input", MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, wide, 8), ERROR_INVALID_PARAMETER},
        {"unknown code page", MultiByteToWideChar(12345, 0, "x", -1, wide, 8), ERROR_INVALID_PARAMETER},
        {"flags UTF-8 refuses", MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "x", -1, wide, 8), ERROR_INVALID_FLAGS},
        {"a default character for UTF-8",
         WideCharToMultiByte(CP_UTF8, 0, L"x", -1, narrow, 8, "?", nullptr), ERROR_INVALID_PARAMETER},
        {"used-default flag for UTF-8",
         WideCharToMultiByte(CP_UTF8, 0, L"x", -1, narrow, 8, nullptr, &usedDefault), ERROR_INVALID_PARAMETER},
        {"flags UTF-8 refuses on the way back",
         WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, L"x", -1, narrow, 8, nullptr, nullptr), ERROR_INVALID_FLAGS},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(call.result, 0) << call.what;
    }
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "x", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));

    // A single-byte code page uses the default character for what it cannot hold.
    ASSERT_EQ(WideCharToMultiByte(20127, 0, L"a\u00E9", -1, narrow, 8, "#", &usedDefault), 3);
    EXPECT_STREQ(narrow, "a#");
    EXPECT_TRUE(usedDefault);
    ASSERT_EQ(MultiByteToWideChar(28591, 0, "\xE9", 1, wide, 8), 1);
    EXPECT_EQ(wide[0], L'\u00E9');
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

TEST(CodePagesTest, TheAnsiPageTakesTheFlagsWrittenForSingleBytePages) {
    // What Windows programs pass for CP_ACP converts as UTF-8 here, the flags changing nothing.
    wchar_t wide[8] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a\xC3\xA9", -1, wide, 8), 3);
    EXPECT_STREQ(wide, L"a\u00E9");
    char narrow[8] = {};
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, L"a\u00E9", -1, narrow, 8, "?", &usedDefault), 4);
    EXPECT_STREQ(narrow, "a\xC3\xA9");
    EXPECT_FALSE(usedDefault) << "every character has a UTF-8 form";
    ASSERT_EQ(WideCharToMultiByte(CP_OEMCP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, L"b", -1, narrow, 8, nullptr, nullptr), 2);
    EXPECT_STREQ(narrow, "b");
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0x00010000, L"b", -1, narrow, 8, nullptr, nullptr), 0) << "no such flag";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

}  // namespace
