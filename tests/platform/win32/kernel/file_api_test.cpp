// CreateFile's dispositions, access and share modes, and the calls on file handles, with the
// documented results and last errors.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "../../scratch_current_directory.h"

namespace {

class FileApiTest : public ::testing::Test {
protected:
    ScratchCurrentDirectory scratch;
};

HANDLE open(LPCWSTR name, DWORD access, DWORD share, DWORD disposition, DWORD flags = 0) {
    return CreateFileW(name, access, share, nullptr, disposition, flags, nullptr);
}

std::string contentsOf(LPCWSTR name) {
    const HANDLE file = open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[256];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

TEST_F(FileApiTest, DispositionsCreateOpenAndTruncateAsDocumented) {
    scratch.write("Existing.txt", "old contents");
    const struct {
        LPCWSTR name;
        DWORD disposition;
        DWORD access;
        bool opens;
        DWORD lastError;
        const char* contentsAfter;
    } cases[] = {
        {L"existing.TXT", OPEN_EXISTING, GENERIC_READ, true, ERROR_SUCCESS, "old contents"},
        {L"new.txt", OPEN_EXISTING, GENERIC_READ, false, ERROR_FILE_NOT_FOUND, "<missing>"},
        {L"Missing\\new.txt", OPEN_ALWAYS, GENERIC_READ, false, ERROR_PATH_NOT_FOUND, "<missing>"},
        {L"EXISTING.txt", CREATE_NEW, GENERIC_WRITE, false, ERROR_FILE_EXISTS, "old contents"},
        {L"existing.txt", OPEN_ALWAYS, GENERIC_READ, true, ERROR_ALREADY_EXISTS, "old contents"},
        {L"existing.txt", CREATE_ALWAYS, GENERIC_WRITE, true, ERROR_ALREADY_EXISTS, ""},
        {L"existing.txt", TRUNCATE_EXISTING, GENERIC_READ, false, ERROR_INVALID_PARAMETER, "old contents"},
        {L"existing.txt", TRUNCATE_EXISTING, GENERIC_WRITE, true, ERROR_SUCCESS, ""},
        {L"existing.txt", 0, GENERIC_READ, false, ERROR_INVALID_PARAMETER, "old contents"},
        {L"existing.txt", 6, GENERIC_READ, false, ERROR_INVALID_PARAMETER, "old contents"},
        {L"", OPEN_EXISTING, GENERIC_READ, false, ERROR_PATH_NOT_FOUND, "<missing>"},
        {L"made.txt", CREATE_NEW, GENERIC_WRITE, true, ERROR_SUCCESS, ""},
        {L"always.txt", CREATE_ALWAYS, GENERIC_WRITE, true, ERROR_SUCCESS, ""},
        {L"opened.txt", OPEN_ALWAYS, GENERIC_READ, true, ERROR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        scratch.write("Existing.txt", "old contents");
        SetLastError(0xDEAD);
        const HANDLE file = open(c.name, c.access, 0, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.lastError);
        if (file != INVALID_HANDLE_VALUE) EXPECT_TRUE(CloseHandle(file));
        if (*c.name) EXPECT_EQ(contentsOf(c.name), c.contentsAfter);
    }
    EXPECT_EQ(contentsOf(L"Existing.txt"), "old contents");
}

TEST_F(FileApiTest, ReadsWritesAndMovesThePointerWithinTheFile) {
    const HANDLE file = open(L"data.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "0123456789", 10, &done, nullptr));
    EXPECT_EQ(done, 10u);

    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 10);
    DWORD high = 0xFFFF;
    EXPECT_EQ(GetFileSize(file, &high), 10u);
    EXPECT_EQ(high, 0u);

    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(file, buffer, 3, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "234");
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 4u);
    EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
    LARGE_INTEGER position{};
    LARGE_INTEGER distance{};
    distance.QuadPart = 0;
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_CURRENT));
    EXPECT_EQ(position.QuadPart, 6);

    // Past the end: a read succeeds with nothing; a negative position is refused, unmoved.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 10u);
    ASSERT_TRUE(ReadFile(file, buffer, sizeof(buffer), &done, nullptr));
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(SetFilePointer(file, -11, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    distance.QuadPart = -1;
    EXPECT_FALSE(SetFilePointerEx(file, distance, &position, FILE_BEGIN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_FALSE(SetFilePointerEx(file, distance, &position, 3));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    // With the high part the distance is 64 bits wide.
    LONG moveHigh = 1;
    EXPECT_EQ(SetFilePointer(file, 0, &moveHigh, FILE_BEGIN), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(moveHigh, 1);

    // SetEndOfFile cuts the file at the pointer.
    EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 4u);

    // At an offset given by an OVERLAPPED, which leaves the pointer after what was read.
    OVERLAPPED at{};
    at.Offset = 1;
    ASSERT_TRUE(ReadFile(file, buffer, 2, &done, &at));
    EXPECT_EQ(std::string(buffer, done), "12");
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 3u);
    at.Offset = 100;
    EXPECT_FALSE(ReadFile(file, buffer, 2, &done, &at));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));

    FILE_STANDARD_INFO standard{};
    ASSERT_TRUE(GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof(standard)));
    EXPECT_EQ(standard.EndOfFile.QuadPart, 4);
    EXPECT_FALSE(standard.Directory);
    EXPECT_EQ(standard.NumberOfLinks, 1u);
    EXPECT_FALSE(GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof(standard) - 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_DISK));
    FILETIME written{};
    ASSERT_TRUE(GetFileTime(file, nullptr, nullptr, &written));
    EXPECT_NE(written.dwHighDateTime, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileApiTest, AccessDecidesWhichCallsAHandleAllows) {
    scratch.write("text.txt", "abc");
    const HANDLE reader = open(L"text.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    const HANDLE writer = open(L"text.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    const HANDLE appender = open(L"text.txt", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_NE(appender, INVALID_HANDLE_VALUE);
    char buffer[8];
    DWORD done = 0;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(ReadFile(writer, buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Append-only access writes at the end wherever the pointer is.
    EXPECT_TRUE(WriteFile(appender, "d", 1, &done, nullptr));
    EXPECT_TRUE(WriteFile(writer, "A", 1, &done, nullptr));
    for (HANDLE handle : {reader, writer, appender}) CloseHandle(handle);
    EXPECT_EQ(contentsOf(L"text.txt"), "Abcd");

    // The read-only attribute refuses writing, even to a process that could.
    ASSERT_TRUE(SetFileAttributesW(L"text.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(open(L"text.txt", GENERIC_WRITE, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(L"text.txt", FILE_ATTRIBUTE_NORMAL));

    // A directory opens only with FILE_FLAG_BACKUP_SEMANTICS.
    scratch.write("Folder/inside.txt");
    EXPECT_EQ(open(L"folder", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    const HANDLE folder = open(L"folder", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    FILE_STANDARD_INFO standard{};
    ASSERT_TRUE(GetFileInformationByHandleEx(folder, FileStandardInfo, &standard, sizeof(standard)));
    EXPECT_TRUE(standard.Directory);
    CloseHandle(folder);
}

TEST_F(FileApiTest, ShareModesRefuseConflictingOpensInTheProcess) {
    scratch.write("shared.txt");
    const DWORD readWrite = GENERIC_READ | GENERIC_WRITE;
    const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const struct {
        DWORD firstAccess;
        DWORD firstShare;
        DWORD secondAccess;
        DWORD secondShare;
        bool secondOpens;
    } cases[] = {
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, all, false},
        {GENERIC_READ, 0, GENERIC_READ, all, false},
        {GENERIC_WRITE, all, GENERIC_READ, FILE_SHARE_READ, false},  // the second does not share writing
        {GENERIC_WRITE, all, GENERIC_READ, FILE_SHARE_WRITE, true},
        {readWrite, all, readWrite, all, true},
        {0, 0, readWrite, all, true},  // an open for attributes only conflicts with nothing
        {DELETE, all, GENERIC_READ, FILE_SHARE_READ, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.firstAccess << " " << c.firstShare << " then "
                                          << c.secondAccess << " " << c.secondShare);
        const HANDLE first = open(L"shared.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        const HANDLE second = open(L"SHARED.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
        if (second == INVALID_HANDLE_VALUE) EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
        CloseHandle(first);
    }
    // Truncation waits for the share check, so a refused CREATE_ALWAYS leaves the file whole.
    scratch.write("shared.txt", "kept");
    const HANDLE reader = open(L"shared.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_EQ(open(L"shared.txt", GENERIC_WRITE, all, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    EXPECT_EQ(contentsOf(L"shared.txt"), "kept");
}

TEST_F(FileApiTest, CreateFile2AndDeleteOnClose) {
    CREATEFILE2_EXTENDED_PARAMETERS parameters{};
    parameters.dwSize = sizeof(parameters);
    parameters.dwFileFlags = FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_SEQUENTIAL_SCAN;
    const HANDLE file = CreateFile2(L"scratch.tmp", GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW, &parameters);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_NE(GetFileAttributesW(L"scratch.tmp"), INVALID_FILE_ATTRIBUTES);
    CloseHandle(file);
    EXPECT_EQ(GetFileAttributesW(L"scratch.tmp"), INVALID_FILE_ATTRIBUTES);

    parameters.dwSize = 4;
    EXPECT_EQ(CreateFile2(L"x.tmp", GENERIC_WRITE, 0, CREATE_NEW, &parameters), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    const HANDLE plain = CreateFile2(L"plain.tmp", GENERIC_WRITE, 0, CREATE_NEW, nullptr);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    CloseHandle(plain);
}

TEST_F(FileApiTest, SetFileInformationMarksForDeletionAndMovesTheEnd) {
    // A file written through a handle opened with DELETE is removed on close once marked, as a
    // program does to discard a half-written file.
    const HANDLE doomed = open(L"half.dds", GENERIC_WRITE | DELETE, 0, CREATE_ALWAYS);
    ASSERT_NE(doomed, INVALID_HANDLE_VALUE);
    FILE_DISPOSITION_INFO disposition = {TRUE};
    ASSERT_TRUE(SetFileInformationByHandle(doomed, FileDispositionInfo, &disposition, sizeof disposition));
    FILE_STANDARD_INFO standard{};
    ASSERT_TRUE(GetFileInformationByHandleEx(doomed, FileStandardInfo, &standard, sizeof standard));
    EXPECT_TRUE(standard.DeletePending);
    CloseHandle(doomed);
    EXPECT_EQ(GetFileAttributesW(L"half.dds"), INVALID_FILE_ATTRIBUTES);

    // Marking and unmarking leaves the file.
    const HANDLE kept = open(L"kept.txt", GENERIC_READ | GENERIC_WRITE | DELETE, 0, CREATE_ALWAYS);
    ASSERT_NE(kept, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileInformationByHandle(kept, FileDispositionInfo, &disposition, sizeof disposition));
    disposition.DeleteFile = FALSE;
    ASSERT_TRUE(SetFileInformationByHandle(kept, FileDispositionInfo, &disposition, sizeof disposition));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(kept, "0123456789", 10, &written, nullptr));
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = 4;
    ASSERT_TRUE(SetFileInformationByHandle(kept, FileEndOfFileInfo, &end, sizeof end));
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = 1 << 20;  // more than the file holds: the file stays
    ASSERT_TRUE(SetFileInformationByHandle(kept, FileAllocationInfo, &allocation, sizeof allocation));
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(kept, &size));
    EXPECT_EQ(size.QuadPart, 4);
    CloseHandle(kept);
    EXPECT_EQ(contentsOf(L"kept.txt"), "0123");

    const struct {
        const char* name;
        DWORD access;
        FILE_INFO_BY_HANDLE_CLASS informationClass;
        DWORD size;
        DWORD lastError;
    } refusals[] = {
        {"disposition without DELETE access", GENERIC_WRITE, FileDispositionInfo, sizeof(FILE_DISPOSITION_INFO),
         ERROR_ACCESS_DENIED},
        {"end without write access", GENERIC_READ, FileEndOfFileInfo, sizeof(FILE_END_OF_FILE_INFO),
         ERROR_ACCESS_DENIED},
        {"a buffer too small for the class", GENERIC_WRITE, FileEndOfFileInfo, 4, ERROR_BAD_LENGTH},
        {"a class that sets nothing here", GENERIC_WRITE | DELETE, FileNameInfo, 64, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const HANDLE file = open(L"kept.txt", c.access, 0, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        unsigned char information[64] = {1};
        SetLastError(0);
        EXPECT_FALSE(SetFileInformationByHandle(file, c.informationClass, information, c.size));
        EXPECT_EQ(GetLastError(), c.lastError);
        CloseHandle(file);
    }
    EXPECT_EQ(contentsOf(L"kept.txt"), "0123");
}

TEST_F(FileApiTest, InvalidHandlesFailWithoutHarm) {
    const HANDLE file = open(L"closed.txt", GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_TRUE(CloseHandle(file));
    char buffer[4];
    DWORD done = 0;
    LARGE_INTEGER size{};
    for (HANDLE handle : {file, HANDLE{}, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345)}) {
        SetLastError(0);
        EXPECT_FALSE(ReadFile(handle, buffer, 4, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(WriteFile(handle, buffer, 4, &done, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(GetFileSizeEx(handle, &size));
        EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(SetFilePointer(handle, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        if (handle != INVALID_HANDLE_VALUE) {
            EXPECT_FALSE(CloseHandle(handle));
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        }
    }
    // A handle to another kind of object is no file.
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(ReadFile(event, buffer, 4, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_TRUE(CloseHandle(GetCurrentProcess()));
}

}  // namespace
