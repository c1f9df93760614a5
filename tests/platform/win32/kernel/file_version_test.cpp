// The version API for files that carry no version resource, and for missing files.
#include <gtest/gtest.h>

#include <windows.h>

#include "../../scratch_current_directory.h"

namespace {

TEST(FileVersionTest, FilesWithoutAVersionResourceAnswerAsSuch) {
    ScratchCurrentDirectory scratch;
    scratch.write("Ime/TINTLGNT.IME", "not an image");
    const struct {
        const char* name;
        DWORD error;
    } cases[] = {
        {"ime\\tintlgnt.ime", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"Ime\\missing.ime", ERROR_FILE_NOT_FOUND},
        {"Missing\\TINTLGNT.IME", ERROR_PATH_NOT_FOUND},
        {"", ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        DWORD handle = 99;
        SetLastError(0);
        EXPECT_EQ(GetFileVersionInfoSizeA(c.name, &handle), 0u) << c.name;
        EXPECT_EQ(handle, 0u) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;

        BYTE block[64];
        SetLastError(0);
        EXPECT_FALSE(GetFileVersionInfoA(c.name, 0, sizeof(block), block)) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    DWORD handle = 99;
    EXPECT_EQ(GetFileVersionInfoSizeW(L"Ime\\TINTLGNT.IME", &handle), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    SetLastError(0);
    EXPECT_FALSE(GetFileVersionInfoW(L"Ime\\TINTLGNT.IME", 0, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(FileVersionTest, NoBlockHoldsAValue) {
    BYTE block[64] = {};
    LPVOID value = block;
    UINT length = 12;
    EXPECT_FALSE(VerQueryValueA(block, "\\", &value, &length));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(VerQueryValueW(nullptr, L"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
}

}  // namespace
