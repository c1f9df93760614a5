// Files and directories by name: attributes, deleting, making and removing directories, moving
// and copying, full paths, the temporary folder and the current directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <windows.h>

#include "common/wide_string.h"
#include "common/windows_path.h"
#include "win32/kernel/file_object.h"
#include "win32/kernel/path_text.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

DWORD missingError(const ResolvedPath& path) {
    return path.found == ResolvedPath::Found::NotEvenDirectory ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
}

// An existing file or directory: its resolved path and status, or nothing with the last error set.
struct Existing {
    ResolvedPath path;
    struct stat status {};
};

std::optional<Existing> existing(LPCWSTR name) {
    if (name == nullptr) return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
    if (*name == L'\0') return failWith(ERROR_PATH_NOT_FOUND, std::nullopt);
    Existing found{resolveWindowsPath(name)};
    if (found.path.found != ResolvedPath::Found::Everything) return failWith(missingError(found.path), std::nullopt);
    if (::stat(found.path.hostPath.c_str(), &found.status) != 0) return failWith(errorFromErrno(errno), std::nullopt);
    return found;
}

bool readOnly(const struct stat& status) { return (status.st_mode & S_IWUSR) == 0; }

FileIdentity identityOf(const struct stat& status) { return FileIdentity{status.st_dev, status.st_ino}; }

// The last component of a Windows path as the program spelled it.
std::string lastComponent(LPCWSTR name) {
    const std::string path = utf8FromWide(name);
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string parentOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

BOOL copyFile(LPCWSTR existingFileName, LPCWSTR newFileName, bool failIfExists) {
    const HANDLE source = CreateFileW(existingFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) return FALSE;
    const std::shared_ptr<FileObject> from = objectOf<FileObject>(source);
    struct stat status {};
    ::fstat(from->descriptor, &status);
    const HANDLE target = CreateFileW(newFileName, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                                      readOnly(status) ? FILE_ATTRIBUTE_READONLY : 0, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        CloseHandle(source);
        return failWith(error);
    }
    std::vector<char> buffer(1 << 16);
    DWORD read = 0;
    BOOL copied = TRUE;
    while (copied && ReadFile(source, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0) {
        DWORD written = 0;
        copied = WriteFile(target, buffer.data(), read, &written, nullptr);
    }
    const DWORD error = GetLastError();
    // The copy keeps the source's last write time, as on Windows.
    const std::shared_ptr<FileObject> to = objectOf<FileObject>(target);
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    ::futimens(to->descriptor, times);
    CloseHandle(target);
    CloseHandle(source);
    if (!copied) return failWith(error);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;
using platform::ResolvedPath;

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName) {
    const std::optional<Existing> file = existing(fileName);
    return file ? attributesOf(file->status) : INVALID_FILE_ATTRIBUTES;
}

BOOL WINAPI GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS infoLevelId, LPVOID fileInformation) {
    if (infoLevelId != GetFileExInfoStandard || !fileInformation) return failWith(ERROR_INVALID_PARAMETER);
    const std::optional<Existing> file = existing(fileName);
    if (!file) return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    data.dwFileAttributes = attributesOf(file->status);
    data.ftCreationTime = fileTimeOf(file->status.st_ctim);
    data.ftLastAccessTime = fileTimeOf(file->status.st_atim);
    data.ftLastWriteTime = fileTimeOf(file->status.st_mtim);
    if (!S_ISDIR(file->status.st_mode)) {
        const auto size = static_cast<ULONGLONG>(file->status.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    std::memcpy(fileInformation, &data, sizeof(data));
    return TRUE;
}

// Only the read-only attribute has a POSIX counterpart: the write permissions.
BOOL WINAPI SetFileAttributesW(LPCWSTR fileName, DWORD fileAttributes) {
    const std::optional<Existing> file = existing(fileName);
    if (!file) return FALSE;
    const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t mode = (fileAttributes & FILE_ATTRIBUTE_READONLY) ? (file->status.st_mode & ~writable)
                                                                    : (file->status.st_mode | S_IWUSR);
    return ::chmod(file->path.hostPath.c_str(), mode & 07777) == 0 ? TRUE : failWithErrno(errno);
}

BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
    const std::optional<Existing> file = existing(fileName);
    if (!file) return FALSE;
    if (S_ISDIR(file->status.st_mode) || readOnly(file->status)) return failWith(ERROR_ACCESS_DENIED);
    if (!sharesDeletion(identityOf(file->status))) return failWith(ERROR_SHARING_VIOLATION);
    return ::unlink(file->path.hostPath.c_str()) == 0 ? TRUE : failWithErrno(errno);
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    if (pathName == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (*pathName == L'\0') return failWith(ERROR_PATH_NOT_FOUND);
    const ResolvedPath path = platform::resolveWindowsPath(pathName);
    if (path.found == ResolvedPath::Found::Everything) return failWith(ERROR_ALREADY_EXISTS);
    if (path.found == ResolvedPath::Found::NotEvenDirectory) return failWith(ERROR_PATH_NOT_FOUND);
    return ::mkdir(path.hostPath.c_str(), 0777) == 0 ? TRUE : failWithErrno(errno);
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName) {
    const std::optional<Existing> directory = existing(pathName);
    if (!directory) return FALSE;
    if (!S_ISDIR(directory->status.st_mode)) return failWith(ERROR_DIRECTORY);
    if (::rmdir(directory->path.hostPath.c_str()) == 0) return TRUE;
    return failWith(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : errorFromErrno(errno));
}

BOOL WINAPI MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
    // Moves at the next start need administrator rights, which a program here never has.
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return failWith(ERROR_ACCESS_DENIED);
    const std::optional<Existing> source = existing(existingFileName);
    if (!source) return FALSE;
    if (newFileName == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (!sharesDeletion(identityOf(source->status))) return failWith(ERROR_SHARING_VIOLATION);
    ResolvedPath target = platform::resolveWindowsPath(newFileName);
    if (target.found == ResolvedPath::Found::NotEvenDirectory) return failWith(ERROR_PATH_NOT_FOUND);
    if (target.found == ResolvedPath::Found::Everything) {
        struct stat existingTarget {};
        ::stat(target.hostPath.c_str(), &existingTarget);
        if (identityOf(existingTarget) == identityOf(source->status)) {
            // The same file under another spelling: a rename that changes only letter case.
            target.hostPath = parentOf(target.hostPath) + "/" + lastComponent(newFileName);
        } else if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            return failWith(ERROR_ALREADY_EXISTS);
        } else if (S_ISDIR(existingTarget.st_mode) || readOnly(existingTarget) ||
                   !sharesDeletion(identityOf(existingTarget))) {
            return failWith(ERROR_ACCESS_DENIED);
        }
    }
    if (::rename(source->path.hostPath.c_str(), target.hostPath.c_str()) == 0) return TRUE;
    if (errno != EXDEV) return failWithErrno(errno);
    if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source->status.st_mode)) return failWith(ERROR_NOT_SAME_DEVICE);
    if (!copyFile(existingFileName, newFileName, false)) return FALSE;
    return ::unlink(source->path.hostPath.c_str()) == 0 ? TRUE : failWithErrno(errno);
}

BOOL WINAPI MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
    return MoveFileExW(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL WINAPI CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
    if (existingFileName == nullptr || newFileName == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    return copyFile(existingFileName, newFileName, failIfExists != FALSE);
}

DWORD WINAPI GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart) {
    if (filePart) *filePart = nullptr;
    if (fileName == nullptr || *fileName == L'\0') return failWith(ERROR_INVALID_NAME, DWORD{0});
    std::wstring full = platform::windowsPathFromHost(platform::lexicalHostPath(platform::utf8FromWide(fileName)));
    const std::wstring given = fileName;
    const bool endsInSeparator = given.back() == L'\\' || given.back() == L'/';
    if (endsInSeparator && full.back() != L'\\') full += L'\\';
    const DWORD length = copyPathOut(full, bufferLength, buffer);
    if (length < bufferLength && filePart && !endsInSeparator && full.size() > 1) {
        *filePart = buffer + full.find_last_of(L'\\') + 1;
    }
    return length;
}

DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
    const char* folder = std::getenv("TMPDIR");
    std::wstring path = platform::windowsPathFromHost(platform::lexicalHostPath(folder && *folder ? folder : "/tmp"));
    if (path.back() != L'\\') path += L'\\';
    return copyPathOut(path, bufferLength, buffer);
}

DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
    return copyPathOut(platform::windowsPathFromHost(platform::lexicalHostPath(".")), bufferLength, buffer);
}

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName) {
    const std::optional<Existing> directory = existing(pathName);
    if (!directory) return FALSE;
    if (!S_ISDIR(directory->status.st_mode)) return failWith(ERROR_DIRECTORY);
    return ::chdir(directory->path.hostPath.c_str()) == 0 ? TRUE : failWithErrno(errno);
}
