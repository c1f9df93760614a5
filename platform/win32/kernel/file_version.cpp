// The version API for files without a version resource (see winver.h).
#include <windows.h>

namespace {

// Whether the named file exists; if not, the last error says why, as the file system set it.
template <typename Character>
bool fileExists(const Character* fileName) {
    if constexpr (sizeof(Character) == sizeof(char)) {
        return GetFileAttributesA(fileName) != INVALID_FILE_ATTRIBUTES;
    } else {
        return GetFileAttributesW(fileName) != INVALID_FILE_ATTRIBUTES;
    }
}

// Every file either does not exist or carries no version resource.
template <typename Character>
void failForFile(const Character* fileName) {
    if (fileName == nullptr || *fileName == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
    } else if (fileExists(fileName)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    }
}

template <typename Character>
DWORD versionInfoSize(const Character* fileName, LPDWORD handle) {
    if (handle != nullptr) *handle = 0;
    failForFile(fileName);
    return 0;
}

template <typename Character>
BOOL versionInfo(const Character* fileName, LPVOID data) {
    if (data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    failForFile(fileName);
    return FALSE;
}

BOOL queryValue(LPVOID* buffer, PUINT length) {
    if (buffer != nullptr) *buffer = nullptr;
    if (length != nullptr) *length = 0;
    return FALSE;
}

}  // namespace

DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) { return versionInfoSize(fileName, handle); }

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle) { return versionInfoSize(fileName, handle); }

DWORD WINAPI GetFileVersionInfoSizeExW(DWORD, LPCWSTR fileName, LPDWORD handle) {
    return versionInfoSize(fileName, handle);
}

DWORD WINAPI GetFileVersionInfoSizeExA(DWORD, LPCSTR fileName, LPDWORD handle) {
    return versionInfoSize(fileName, handle);
}

BOOL WINAPI GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD, LPVOID data) { return versionInfo(fileName, data); }

BOOL WINAPI GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD, LPVOID data) { return versionInfo(fileName, data); }

BOOL WINAPI GetFileVersionInfoExW(DWORD, LPCWSTR fileName, DWORD, DWORD, LPVOID data) {
    return versionInfo(fileName, data);
}

BOOL WINAPI GetFileVersionInfoExA(DWORD, LPCSTR fileName, DWORD, DWORD, LPVOID data) {
    return versionInfo(fileName, data);
}

BOOL WINAPI VerQueryValueW(LPCVOID, LPCWSTR, LPVOID* buffer, PUINT length) { return queryValue(buffer, length); }

BOOL WINAPI VerQueryValueA(LPCVOID, LPCSTR, LPVOID* buffer, PUINT length) { return queryValue(buffer, length); }
