// The ANSI (A) forms of the file calls: narrow names are UTF-8, converted for the wide forms.
#include <cstring>
#include <optional>
#include <string>

#include <windows.h>

#include "common/wide_string.h"
#include "win32/kernel/path_text.h"

namespace {

// Wide text for a narrow argument, absent for a null pointer.
class Wide {
public:
    explicit Wide(LPCSTR text) {
        if (text) wide = platform::wideFromUtf8(text);
    }
    operator LPCWSTR() const { return wide ? wide->c_str() : nullptr; }

private:
    std::optional<std::wstring> wide;
};

void narrowFindData(const WIN32_FIND_DATAW& wide, LPWIN32_FIND_DATAA narrow) {
    std::memcpy(narrow, &wide, offsetof(WIN32_FIND_DATAW, cFileName));
    const std::string name = platform::utf8FromWide(wide.cFileName);
    std::memset(narrow->cFileName, 0, sizeof(narrow->cFileName));
    name.copy(narrow->cFileName, sizeof(narrow->cFileName) - 1);
    narrow->cAlternateFileName[0] = '\0';
}

// A wide path call's whole answer, asked for with a buffer of the size it names.
template <typename Call>
std::wstring widePath(Call call) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = call(static_cast<DWORD>(path.size()), path.data());
    if (length >= path.size()) {
        path.resize(length);
        length = call(static_cast<DWORD>(path.size()), path.data());
    }
    path.resize(length < path.size() ? length : 0);
    return path;
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile) {
    return CreateFileW(Wide(fileName), desiredAccess, shareMode, securityAttributes, creationDisposition,
                       flagsAndAttributes, templateFile);
}

DWORD WINAPI GetFileAttributesA(LPCSTR fileName) { return GetFileAttributesW(Wide(fileName)); }

BOOL WINAPI GetFileAttributesExA(LPCSTR fileName, GET_FILEEX_INFO_LEVELS infoLevelId, LPVOID fileInformation) {
    return GetFileAttributesExW(Wide(fileName), infoLevelId, fileInformation);
}

BOOL WINAPI SetFileAttributesA(LPCSTR fileName, DWORD fileAttributes) {
    return SetFileAttributesW(Wide(fileName), fileAttributes);
}

HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findFileData) {
    WIN32_FIND_DATAW wide{};
    const HANDLE find = FindFirstFileW(Wide(fileName), findFileData ? &wide : nullptr);
    if (find != INVALID_HANDLE_VALUE) narrowFindData(wide, findFileData);
    return find;
}

BOOL WINAPI FindNextFileA(HANDLE findFile, LPWIN32_FIND_DATAA findFileData) {
    WIN32_FIND_DATAW wide{};
    if (!FindNextFileW(findFile, findFileData ? &wide : nullptr)) return FALSE;
    narrowFindData(wide, findFileData);
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName) { return DeleteFileW(Wide(fileName)); }

BOOL WINAPI CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes) {
    return CreateDirectoryW(Wide(pathName), securityAttributes);
}

BOOL WINAPI RemoveDirectoryA(LPCSTR pathName) { return RemoveDirectoryW(Wide(pathName)); }

BOOL WINAPI MoveFileA(LPCSTR existingFileName, LPCSTR newFileName) {
    return MoveFileW(Wide(existingFileName), Wide(newFileName));
}

BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
    return MoveFileExW(Wide(existingFileName), Wide(newFileName), flags);
}

BOOL WINAPI CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
    return CopyFileW(Wide(existingFileName), Wide(newFileName), failIfExists);
}

DWORD WINAPI GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
    if (filePart) *filePart = nullptr;
    const Wide name(fileName);
    const std::wstring full =
        widePath([&](DWORD length, LPWSTR wide) { return GetFullPathNameW(name, length, wide, nullptr); });
    if (full.empty()) return 0;
    const DWORD length = platform::win32::copyPathOut(full, bufferLength, buffer);
    if (length < bufferLength && filePart && full.back() != L'\\') {
        *filePart = std::strrchr(buffer, '\\') + 1;
    }
    return length;
}

DWORD WINAPI GetTempPathA(DWORD bufferLength, LPSTR buffer) {
    return platform::win32::copyPathOut(widePath(GetTempPathW), bufferLength, buffer);
}

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    return platform::win32::copyPathOut(widePath(GetCurrentDirectoryW), bufferLength, buffer);
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName) { return SetCurrentDirectoryW(Wide(pathName)); }
