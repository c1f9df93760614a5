// File mappings: views of a file's contents that read and write through, copy-on-write views,
// mappings of memory of their own shared by name, and the documented refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "../../scratch_current_directory.h"

namespace {

class FileMappingTest : public ::testing::Test {
protected:
    HANDLE openFile(LPCWSTR name, DWORD access) {
        return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    std::string contentsOf(LPCWSTR name) {
        const HANDLE file = openFile(name, GENERIC_READ);
        char buffer[256];
        DWORD read = 0;
        ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
        CloseHandle(file);
        return std::string(buffer, read);
    }
    ScratchCurrentDirectory scratch;
};

TEST_F(FileMappingTest, ViewsReadAndWriteTheFile) {
    scratch.write("Data.bin", "mapped contents");
    const HANDLE file = openFile(L"data.BIN", GENERIC_READ | GENERIC_WRITE);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(view, 15), "mapped contents");
    // The view outlives the handles it was made through.
    CloseHandle(mapping);
    CloseHandle(file);
    std::memcpy(view, "MAPPED", 6);
    EXPECT_TRUE(FlushViewOfFile(view + 3, 2));
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_EQ(contentsOf(L"Data.bin"), "MAPPED contents");
    EXPECT_FALSE(UnmapViewOfFile(view));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_ADDRESS));
}

TEST_F(FileMappingTest, CopyOnWriteViewsLeaveTheFileAlone) {
    scratch.write("Copy.txt", "original");
    const HANDLE file = openFile(L"Copy.txt", GENERIC_READ);
    const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_WRITECOPY, 0, 0, "copy mapping");
    ASSERT_NE(mapping, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    std::memcpy(view, "CHANGED!", 8);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_EQ(contentsOf(L"Copy.txt"), "original");
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    CloseHandle(mapping);
    CloseHandle(file);
}

TEST_F(FileMappingTest, WritableMappingsGrowTheFile) {
    scratch.write("Grow.bin", "ab");
    const HANDLE file = openFile(L"Grow.bin", GENERIC_READ | GENERIC_WRITE);
    EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 100, nullptr), nullptr);
    const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 100, nullptr);
    ASSERT_NE(mapping, nullptr);
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 100);
    CloseHandle(mapping);
    CloseHandle(file);
}

TEST_F(FileMappingTest, MemoryMappingsAreSharedByName) {
    const HANDLE first = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"Local\\shared");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    const HANDLE second = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"Local\\shared");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    const HANDLE opened = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"Local\\shared");
    ASSERT_NE(opened, nullptr);
    auto* written = static_cast<char*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* seen = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, 16));
    ASSERT_NE(written, nullptr);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen[0], 0);  // zero-filled
    std::strcpy(written, "shared");
    EXPECT_STREQ(seen, "shared");
    UnmapViewOfFile(written);
    UnmapViewOfFile(seen);
    for (HANDLE handle : {first, second, opened}) CloseHandle(handle);
    // Once every handle and view is gone, the name is free.
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_READ, FALSE, L"Local\\shared"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileMappingTest, InvalidRequestsFailWithTheDocumentedErrors) {
    scratch.write("Empty.bin", "");
    scratch.write("Small.bin", "0123456789");
    const HANDLE empty = openFile(L"Empty.bin", GENERIC_READ);
    const HANDLE readOnly = openFile(L"Small.bin", GENERIC_READ);
    const struct {
        const char* name;
        HANDLE file;
        DWORD protect;
        DWORD size;
        LPCWSTR mappingName;
        DWORD error;
    } creations[] = {
        {"empty file", empty, PAGE_READONLY, 0, nullptr, ERROR_FILE_INVALID},
        {"write access on a read-only file", readOnly, PAGE_READWRITE, 0, nullptr, ERROR_ACCESS_DENIED},
        {"unknown protection", readOnly, 0x1234, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"memory without a size", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, nullptr, ERROR_INVALID_PARAMETER},
        {"backslash in the name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 64, L"a\\b", ERROR_PATH_NOT_FOUND},
        {"not a file", reinterpret_cast<HANDLE>(0x7777), PAGE_READONLY, 0, nullptr, ERROR_INVALID_HANDLE},
    };
    for (const auto& creation : creations) {
        SCOPED_TRACE(creation.name);
        SetLastError(0);
        EXPECT_EQ(CreateFileMappingW(creation.file, nullptr, creation.protect, 0, creation.size, creation.mappingName),
                  nullptr);
        EXPECT_EQ(GetLastError(), creation.error);
    }

    const HANDLE mapping = CreateFileMappingW(readOnly, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    const struct {
        const char* name;
        DWORD access;
        DWORD offset;
        SIZE_T bytes;
        DWORD error;
    } views[] = {
        {"write view of a read-only mapping", FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
        {"unaligned offset", FILE_MAP_READ, 4096, 0, ERROR_MAPPED_ALIGNMENT},
        {"offset past the end", FILE_MAP_READ, 65536, 0, ERROR_ACCESS_DENIED},
        {"view longer than the mapping", FILE_MAP_READ, 0, 11, ERROR_ACCESS_DENIED},
    };
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        SetLastError(0);
        EXPECT_EQ(MapViewOfFile(mapping, view.access, 0, view.offset, view.bytes), nullptr);
        EXPECT_EQ(GetLastError(), view.error);
    }
    EXPECT_EQ(MapViewOfFile(readOnly, FILE_MAP_READ, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    const void* whole = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 10);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(UnmapViewOfFile(static_cast<const char*>(whole) + 1));
    EXPECT_TRUE(UnmapViewOfFile(whole));
    for (HANDLE handle : {mapping, empty, readOnly}) CloseHandle(handle);
}

}  // namespace
