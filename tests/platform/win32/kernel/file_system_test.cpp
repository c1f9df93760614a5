// The file calls that take names: attributes, deleting, directories, moving, copying, and the
// paths the kernel hands back in Windows form.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "../../scratch_current_directory.h"
#include "common/windows_path.h"

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // The scratch folder as Windows programs see it.
    std::wstring windowsRoot() const { return platform::windowsPathFromHost(scratch.root.string()); }

    ScratchCurrentDirectory scratch;
};

bool exists(const char* relative) { return std::filesystem::exists(relative); }

TEST_F(FileSystemTest, NamedCallsAnswerWithTheDocumentedCodes) {
    scratch.write("Media/Font.dds", "font");
    scratch.write("Media/Empty/.keep");
    std::filesystem::remove("Media/Empty/.keep");
    struct Call {
        const char* what;
        BOOL (*call)();
        BOOL result;
        DWORD lastError;
    };
    const Call calls[] = {
        {"delete a missing file", [] { return DeleteFileW(L"media\\none.dds"); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"delete in a missing folder", [] { return DeleteFileW(L"gone\\font.dds"); }, FALSE, ERROR_PATH_NOT_FOUND},
        {"delete a folder", [] { return DeleteFileW(L"media\\empty"); }, FALSE, ERROR_ACCESS_DENIED},
        {"make an existing folder", [] { return CreateDirectoryW(L"MEDIA", nullptr); }, FALSE, ERROR_ALREADY_EXISTS},
        {"make a folder in a missing one", [] { return CreateDirectoryW(L"a\\b", nullptr); }, FALSE,
         ERROR_PATH_NOT_FOUND},
        {"remove a folder that is not empty", [] { return RemoveDirectoryW(L"media"); }, FALSE, ERROR_DIR_NOT_EMPTY},
        {"remove a file as a folder", [] { return RemoveDirectoryW(L"media\\font.dds"); }, FALSE, ERROR_DIRECTORY},
        {"remove a missing folder", [] { return RemoveDirectoryW(L"none"); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"move a missing file", [] { return MoveFileW(L"none", L"other"); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"move onto an existing file", [] { return MoveFileW(L"media\\font.dds", L"Media\\Font.DDS.bak"); }, TRUE,
         ERROR_SUCCESS},
        {"move back over it without replacing", [] { return MoveFileExW(L"Media\\Font.dds.bak", L"media", 0); },
         FALSE, ERROR_ALREADY_EXISTS},
        {"copy without overwriting", [] { return CopyFileW(L"media\\font.dds.bak", L"media\\font.dds.bak", TRUE); },
         FALSE, ERROR_FILE_EXISTS},
        {"copy a missing file", [] { return CopyFileW(L"none", L"copy", FALSE); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"enter a missing folder", [] { return SetCurrentDirectoryW(L"none"); }, FALSE, ERROR_FILE_NOT_FOUND},
        {"enter a file", [] { return SetCurrentDirectoryW(L"media\\font.dds.bak"); }, FALSE, ERROR_DIRECTORY},
        {"remove an empty folder", [] { return RemoveDirectoryW(L"MEDIA\\EMPTY"); }, TRUE, ERROR_SUCCESS},
    };
    for (const Call& c : calls) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(GetLastError(), c.lastError) << c.what;
    }
    EXPECT_TRUE(exists("Media/Font.DDS.bak"));
    EXPECT_FALSE(exists("Media/Empty"));
}

TEST_F(FileSystemTest, AttributesSayWhatIsThere) {
    scratch.write("Media/Font.dds", "four");
    EXPECT_EQ(GetFileAttributesW(L"media"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(L"media\\FONT.dds"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetFileAttributesW(L"media\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(L"none\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("Media/Font.dds"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(L"MEDIA\\font.dds", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 4u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    EXPECT_FALSE(GetFileAttributesExW(L"media\\font.dds", GetFileExMaxInfoLevel, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    ASSERT_TRUE(SetFileAttributesW(L"media\\font.dds", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(L"media\\font.dds"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(DeleteFileW(L"media\\font.dds"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(L"media\\font.dds", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(L"media\\font.dds"));
}

TEST_F(FileSystemTest, MovesAndCopiesKeepContentsAndSharing) {
    scratch.write("a.txt", "alpha");
    scratch.write("b.txt", "beta");
    ASSERT_TRUE(CopyFileW(L"A.TXT", L"c.txt", TRUE));
    ASSERT_TRUE(CopyFileW(L"b.txt", L"C.txt", FALSE));  // overwrites c.txt, in its spelling on disk
    EXPECT_TRUE(exists("c.txt"));
    EXPECT_FALSE(exists("C.txt"));
    ASSERT_TRUE(MoveFileExW(L"c.txt", L"A.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(exists("c.txt"));
    // A change of letter case alone renames the file.
    ASSERT_TRUE(MoveFileW(L"a.txt", L"Alpha.TXT"));
    ASSERT_TRUE(MoveFileW(L"alpha.txt", L"ALPHA.txt"));
    EXPECT_TRUE(exists("ALPHA.txt"));
    EXPECT_FALSE(exists("Alpha.TXT"));

    // An open handle that does not share deletion keeps its file in place.
    const HANDLE open = CreateFileW(L"alpha.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    char buffer[8];
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(open, buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "beta");
    EXPECT_FALSE(DeleteFileW(L"alpha.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileW(L"alpha.txt", L"omega.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(open);
    EXPECT_TRUE(DeleteFileW(L"alpha.txt"));
}

TEST_F(FileSystemTest, PathsComeBackInWindowsForm) {
    scratch.write("Media/Font.dds");
    wchar_t buffer[MAX_PATH];
    const std::wstring root = windowsRoot();
    DWORD length = GetCurrentDirectoryW(MAX_PATH, buffer);
    EXPECT_EQ(std::wstring(buffer), root);
    EXPECT_EQ(length, root.size());
    // Too small a buffer: the size needed with the null, and nothing written.
    buffer[0] = L'#';
    EXPECT_EQ(GetCurrentDirectoryW(static_cast<DWORD>(root.size()), buffer), root.size() + 1);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), root.size() + 1);

    ASSERT_TRUE(SetCurrentDirectoryW(L"media"));
    GetCurrentDirectoryW(MAX_PATH, buffer);
    EXPECT_EQ(std::wstring(buffer), root + L"\\Media");
    EXPECT_NE(GetFileAttributesW(L"font.dds"), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SetCurrentDirectoryW(L".."));

    LPWSTR filePart = nullptr;
    length = GetFullPathNameW(L"media\\x\\..\\Font.dds", MAX_PATH, buffer, &filePart);
    EXPECT_EQ(std::wstring(buffer), root + L"\\media\\Font.dds");
    EXPECT_EQ(length, std::wcslen(buffer));
    ASSERT_NE(filePart, nullptr);
    EXPECT_EQ(std::wstring(filePart), L"Font.dds");
    GetFullPathNameW(L"media\\", MAX_PATH, buffer, &filePart);
    EXPECT_EQ(std::wstring(buffer), root + L"\\media\\");
    EXPECT_EQ(filePart, nullptr);
    EXPECT_EQ(GetFullPathNameW(L"", MAX_PATH, buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));

    char narrow[MAX_PATH];
    LPSTR narrowPart = nullptr;
    ASSERT_GT(GetFullPathNameA("Media/Font.dds", MAX_PATH, narrow, &narrowPart), 0u);
    EXPECT_STREQ(narrowPart, "Font.dds");

    const std::wstring temp = [&] {
        GetTempPathW(MAX_PATH, buffer);
        return std::wstring(buffer);
    }();
    EXPECT_EQ(temp.back(), L'\\');
    EXPECT_EQ(GetFileAttributesW(temp.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace
