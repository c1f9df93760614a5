// The run time's string, printf, path and number functions: results, errno and what they leave
// in the destination, on the documented cases.
#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <climits>
#include <string>

namespace {

TEST(SecureStrings, CopiesAndAppendsCheckTheirDestination) {
    wchar_t wide[8];
    EXPECT_EQ(wcscpy_s(wide, L"seven77"), 0);
    EXPECT_STREQ(wide, L"seven77");
    EXPECT_EQ(wcscpy_s(wide, L"eight888"), ERANGE);
    EXPECT_STREQ(wide, L"");
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(wcscpy_s(wide, nullptr), EINVAL);
    EXPECT_EQ(wcscpy_s(nullptr, 8, L"x"), EINVAL);

    char narrow[8] = "abc";
    EXPECT_EQ(strcat_s(narrow, "defg"), 0);
    EXPECT_STREQ(narrow, "abcdefg");
    EXPECT_EQ(strcat_s(narrow, "h"), ERANGE);
    EXPECT_STREQ(narrow, "");
    EXPECT_EQ(wcscpy_s(wide, L"ab"), 0);
    EXPECT_EQ(wcscat_s(wide, 8, L"cd"), 0);
    EXPECT_STREQ(wide, L"abcd");

    EXPECT_EQ(strncpy_s(narrow, "abcdefghij", 3), 0);
    EXPECT_STREQ(narrow, "abc");
    EXPECT_EQ(strncpy_s(narrow, "abcdefghij", _TRUNCATE), STRUNCATE);
    EXPECT_STREQ(narrow, "abcdefg");
    EXPECT_EQ(wcsncpy_s(wide, L"abcdefghij", 9), ERANGE);
    EXPECT_STREQ(wide, L"");
    EXPECT_EQ(strncpy_s(nullptr, 0, "x", 0), 0);

    char bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(memcpy_s(bytes, sizeof(bytes), "xyz", 3), 0);
    EXPECT_EQ(std::string(bytes, 3), "xyz");
    EXPECT_EQ(memcpy_s(bytes, sizeof(bytes), "toolong", 7), ERANGE);
    EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
    EXPECT_EQ(memmove_s(bytes, 4, nullptr, 1), EINVAL);
    EXPECT_EQ(memcpy_s(nullptr, 0, nullptr, 0), 0);
}

TEST(SecureStrings, BoundedLengthsStopAtTheBoundAndTakeNull) {
    EXPECT_EQ(strnlen_s("abcdef", 10), 6u);
    EXPECT_EQ(strnlen_s("abcdef", 3), 3u) << "no terminator within the bound";
    EXPECT_EQ(strnlen_s(nullptr, 10), 0u);
    EXPECT_EQ(wcsnlen_s(L"abcdef", 10), 6u);
    EXPECT_EQ(wcsnlen_s(L"abcdef", 0), 0u);
    EXPECT_EQ(wcsnlen_s(nullptr, 10), 0u);
    const wchar_t unterminated[3] = {L'x', L'y', L'z'};
    EXPECT_EQ(wcsnlen_s(unterminated, 3), 3u) << "reads no further than the bound";
}

TEST(SecureStrings, WidePrintfReadsTheMicrosoftWay) {
    wchar_t wide[64];
    EXPECT_EQ(swprintf_s(wide, L"%s=%d %S %c%C", L"wide", 42, "narrow", L'w', 'n'), 17);
    EXPECT_STREQ(wide, L"wide=42 narrow wn");
    EXPECT_EQ(swprintf_s(wide, 64, L"%ls %hs %I64d %Iu %I32d", L"l", "h", 1LL << 40, std::size_t{7}, 5), 21);
    EXPECT_STREQ(wide, L"l h 1099511627776 7 5");
    char narrow[32];
    EXPECT_EQ(sprintf_s(narrow, "%s %S %5.2f", "ok", L"wide", 3.14159), 13);
    EXPECT_STREQ(narrow, "ok wide  3.14");
    EXPECT_EQ(sprintf_s(narrow, 4, "%s", "too long"), -1);
    EXPECT_STREQ(narrow, "");
    EXPECT_EQ(errno, ERANGE);

    EXPECT_EQ(_snwprintf_s(wide, 64, 3, L"%s", L"abcdef"), -1);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(_snwprintf_s(wide, 4, _TRUNCATE, L"%s", L"abcdef"), -1);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(_snwprintf_s(wide, _TRUNCATE, L"%d", 12), 2);
    // swprintf keeps the standard form but Microsoft's %s.
    EXPECT_EQ(swprintf(wide, 64, L"%s!", L"hi"), 3);
    EXPECT_STREQ(wide, L"hi!");
    EXPECT_EQ(swprintf(wide, 2, L"%s", L"long"), -1);
    EXPECT_EQ(std::to_wstring(17), L"17");
}

int wideFormat(wchar_t* buffer, std::size_t size, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = vswprintf_s(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}

TEST(SecureStrings, ComparisonsCaseAndNumbers) {
    wchar_t wide[16];
    EXPECT_EQ(wideFormat(wide, 16, L"%s-%u", L"v", 3u), 3);
    EXPECT_STREQ(wide, L"v-3");
    EXPECT_EQ(_wcsicmp(L"Hello", L"hELLO"), 0);
    EXPECT_LT(_wcsicmp(L"apple", L"BANANA"), 0);
    EXPECT_EQ(_wcsnicmp(L"MEDIA\\ui", L"media\\UX", 7), 0);
    EXPECT_NE(_wcsnicmp(L"MEDIA\\ui", L"media\\UX", 8), 0);
    EXPECT_EQ(_stricmp("ABC", "abc"), 0);
    EXPECT_GT(_strnicmp("abd", "ABC", 3), 0);
    EXPECT_EQ(_stricmp(nullptr, "x"), _NLSCMPERROR);

    wchar_t text[] = L"MiXeD.Dds";
    EXPECT_EQ(_wcslwr_s(text), 0);
    EXPECT_STREQ(text, L"mixed.dds");
    EXPECT_EQ(_wcsupr_s(text, _countof(text)), 0);
    EXPECT_STREQ(text, L"MIXED.DDS");
    wchar_t unterminated[3] = {L'a', L'b', L'c'};
    EXPECT_EQ(_wcslwr_s(unterminated, 3), EINVAL);
    EXPECT_EQ(unterminated[0], L'\0');

    EXPECT_EQ(_wtoi(L"  -42abc"), -42);
    EXPECT_EQ(_wtoi(L"99999999999"), INT_MAX);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_EQ(_wtoi64(L"12345678901"), 12345678901LL);
    EXPECT_DOUBLE_EQ(_wtof(L"2.5e3"), 2500.0);
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(_MAX_PATH, 260);
    EXPECT_EQ(_countof(text), 10u);
}

TEST(SecureStrings, PathsSplitAndJoin) {
    wchar_t drive[_MAX_DRIVE], directory[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
    const struct {
        const wchar_t* path;
        const wchar_t* parts[4];
    } cases[] = {
        {L"C:\\Media\\UI\\Font.dds", {L"C:", L"\\Media\\UI\\", L"Font", L".dds"}},
        {L"misc/seafloor.tar.gz", {L"", L"misc/", L"seafloor.tar", L".gz"}},
        {L"README", {L"", L"", L"README", L""}},
        {L"dir.d\\", {L"", L"dir.d\\", L"", L""}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(_wsplitpath_s(c.path, drive, directory, name, extension), 0);
        EXPECT_STREQ(drive, c.parts[0]);
        EXPECT_STREQ(directory, c.parts[1]);
        EXPECT_STREQ(name, c.parts[2]);
        EXPECT_STREQ(extension, c.parts[3]);
    }
    EXPECT_EQ(_wsplitpath_s(L"a\\b.c", nullptr, 0, nullptr, 0, name, _MAX_FNAME, nullptr, 0), 0);
    EXPECT_STREQ(name, L"b");
    wchar_t tiny[2];
    EXPECT_EQ(_wsplitpath_s(L"long.ext", nullptr, 0, nullptr, 0, name, _MAX_FNAME, tiny, 2), ERANGE);
    EXPECT_STREQ(name, L"");
    EXPECT_EQ(_wsplitpath_s(L"x", drive, 0, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL);
    char narrowName[16], narrowExtension[8];
    EXPECT_EQ(_splitpath_s("shaders\\blur.hlsl", nullptr, 0, nullptr, 0, narrowName, 16, narrowExtension, 8), 0);
    EXPECT_STREQ(narrowExtension, ".hlsl");

    wchar_t path[_MAX_PATH];
    ASSERT_EQ(_wmakepath_s(path, L"C", L"\\Media\\UI", L"Font", L"dds"), 0);
    EXPECT_STREQ(path, L"C:\\Media\\UI\\Font.dds");
    ASSERT_EQ(_wmakepath_s(path, _MAX_PATH, nullptr, L"media/", L"a", L".b"), 0);
    EXPECT_STREQ(path, L"media/a.b");
    EXPECT_EQ(_wmakepath_s(path, 4, nullptr, nullptr, L"name", nullptr), ERANGE);
    EXPECT_STREQ(path, L"");
}

}  // namespace
