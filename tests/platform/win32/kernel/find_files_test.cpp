// FindFirstFile and FindNextFile: wildcards in any letter case, name order, "." and "..", and
// the end of the listing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../../scratch_current_directory.h"

namespace {

std::vector<std::wstring> find(LPCWSTR pattern, DWORD* error = nullptr) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    const HANDLE search = FindFirstFileW(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) {
        if (error) *error = GetLastError();
        return names;
    }
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    if (error) *error = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return names;
}

TEST(FindFilesTest, WildcardsMatchInAnyLetterCaseAndInNameOrder) {
    ScratchCurrentDirectory scratch;
    for (const char* name : {"Media/b.DDS", "Media/a.dds", "Media/c.png", "Media/noextension", "Media/Sub/x.dds"}) {
        scratch.write(name);
    }
    using Names = std::vector<std::wstring>;
    const struct {
        LPCWSTR pattern;
        Names names;
        DWORD endError;
    } cases[] = {
        {L"media\\*.dds", {L"a.dds", L"b.DDS"}, ERROR_NO_MORE_FILES},
        {L"MEDIA/?.?d*", {L"a.dds", L"b.DDS"}, ERROR_NO_MORE_FILES},
        {L"media\\*", {L".", L"..", L"a.dds", L"b.DDS", L"c.png", L"noextension", L"Sub"}, ERROR_NO_MORE_FILES},
        {L"media\\*.*", {L".", L"..", L"a.dds", L"b.DDS", L"c.png", L"noextension", L"Sub"}, ERROR_NO_MORE_FILES},
        {L"media\\*.", {L".", L"..", L"noextension", L"Sub"}, ERROR_NO_MORE_FILES},
        {L"media\\C.PNG", {L"c.png"}, ERROR_NO_MORE_FILES},
        {L"media\\sub\\*.dds", {L"x.dds"}, ERROR_NO_MORE_FILES},
        {L"media\\*.jpg", {}, ERROR_FILE_NOT_FOUND},
        {L"media\\", {}, ERROR_FILE_NOT_FOUND},
        {L"none\\*.dds", {}, ERROR_PATH_NOT_FOUND},
        {L"media\\c.png\\*", {}, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        DWORD error = 0;
        EXPECT_EQ(find(c.pattern, &error), c.names) << (&c - cases);
        EXPECT_EQ(error, c.endError) << (&c - cases);
    }
}

TEST(FindFilesTest, EntriesDescribeTheFilesAndTheNarrowFormsAgree) {
    ScratchCurrentDirectory scratch;
    scratch.write("Data/values.bin", "12345");
    scratch.write("Data/Folder/inner.txt");
    WIN32_FIND_DATAA data{};
    const HANDLE search = FindFirstFileA("data\\v*", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "values.bin");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    WIN32_FIND_DATAW wide{};
    const HANDLE folders =
        FindFirstFileExW(L"data\\*", FindExInfoBasic, &wide, FindExSearchLimitToDirectories, nullptr, 0);
    ASSERT_NE(folders, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> names{wide.cFileName};
    while (FindNextFileW(folders, &wide)) names.push_back(wide.cFileName);
    FindClose(folders);
    EXPECT_EQ(names, (std::vector<std::wstring>{L".", L"..", L"Folder"}));
    EXPECT_EQ(FindFirstFileW(nullptr, &wide), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
