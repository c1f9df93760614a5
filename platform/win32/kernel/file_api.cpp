// File handles: CreateFile and the calls on the handles it returns.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <windows.h>

#include "common/windows_path.h"
#include "win32/kernel/file_object.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

constexpr LONGLONG kIntervalsFrom1601To1970 = 116444736000000000LL;

// A descriptor operation, retried while a signal interrupts it.
template <typename Operation>
auto retrying(Operation operation) {
    decltype(operation()) result;
    do {
        result = operation();
    } while (result < 0 && errno == EINTR);
    return result;
}

FileIdentity identityOf(const struct stat& status) { return FileIdentity{status.st_dev, status.st_ino}; }

struct OpenRequest {
    DWORD access;
    DWORD shareMode;
    DWORD disposition;
    DWORD attributes;
    DWORD flags;
};

int openFlagsFor(FileRights rights, bool existed, bool directory) {
    int flags = O_CLOEXEC;
    if (directory) return flags | O_RDONLY | O_DIRECTORY;
    if (rights.read && rights.write) {
        flags |= O_RDWR;
    } else if (rights.write) {
        flags |= O_WRONLY;
    } else if (rights.read || !existed) {
        flags |= O_RDONLY;
    } else {
        flags |= O_PATH;  // attributes and times only, whatever the permissions
    }
    return existed ? flags : flags | O_CREAT | O_EXCL;
}

HANDLE openFile(LPCWSTR fileName, const OpenRequest& request) {
    const FileRights rights = rightsOf(request.access);
    if (fileName == nullptr || request.disposition < CREATE_NEW || request.disposition > TRUNCATE_EXISTING ||
        (request.disposition == TRUNCATE_EXISTING && !rights.write)) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    if (*fileName == L'\0') return failWith(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    const ResolvedPath path = resolveWindowsPath(fileName);
    if (path.found == ResolvedPath::Found::NotEvenDirectory) return failWith(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);

    const DWORD disposition = request.disposition;
    const bool creates = disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    struct stat status {};
    const bool existed = path.found == ResolvedPath::Found::Everything && ::stat(path.hostPath.c_str(), &status) == 0;
    if (!existed && !creates) return failWith(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    if (existed && disposition == CREATE_NEW) return failWith(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
    const bool directory = existed && S_ISDIR(status.st_mode);
    // A directory opens only for its attributes and times, and only when asked for by the flag.
    if (directory && (!(request.flags & FILE_FLAG_BACKUP_SEMANTICS) ||
                      (disposition != OPEN_EXISTING && disposition != OPEN_ALWAYS))) {
        return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    // The read-only attribute refuses writing whoever the process runs as.
    const bool readOnly = existed && (status.st_mode & S_IWUSR) == 0;
    if (readOnly && !directory && (rights.write || disposition == CREATE_ALWAYS)) {
        return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }

    const mode_t mode = (request.attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int descriptor =
        retrying([&] { return ::open(path.hostPath.c_str(), openFlagsFor(rights, existed, directory), mode); });
    if (descriptor < 0) {
        const int error = errno;
        return failWith(error == EEXIST ? ERROR_FILE_EXISTS : errorFromErrno(error), INVALID_HANDLE_VALUE);
    }
    struct stat opened {};
    ::fstat(descriptor, &opened);
    std::optional<SharingClaim> claim = claimSharing(identityOf(opened), rights, request.shareMode);
    if (!claim) {
        ::close(descriptor);
        return failWith(ERROR_SHARING_VIOLATION, INVALID_HANDLE_VALUE);
    }
    // Truncated only once the share modes allow the open.
    if (existed && !directory && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) &&
        ::ftruncate(descriptor, 0) != 0) {
        const int error = errno;
        ::close(descriptor);
        return failWith(errorFromErrno(error), INVALID_HANDLE_VALUE);
    }
    const bool appendOnly =
        (request.access & FILE_APPEND_DATA) && !(request.access & (FILE_WRITE_DATA | GENERIC_WRITE | GENERIC_ALL));
    const HANDLE handle = insertHandle(std::make_shared<FileObject>(
        descriptor, path.hostPath, rights, appendOnly, (request.flags & FILE_FLAG_DELETE_ON_CLOSE) != 0,
        std::move(*claim)));
    // CREATE_ALWAYS and OPEN_ALWAYS tell the caller that the file was there already.
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                         : ERROR_SUCCESS);
    return handle;
}

std::shared_ptr<FileObject> fileOf(HANDLE handle) { return objectOf<FileObject>(handle); }

bool statusOf(const FileObject& file, struct stat& status) { return ::fstat(file.descriptor, &status) == 0; }

// Where a move of the file pointer would take it, or nothing (and the last error set).
std::optional<LONGLONG> destinationOf(const FileObject& file, LONGLONG distance, DWORD moveMethod) {
    LONGLONG origin = 0;
    struct stat status {};
    switch (moveMethod) {
    case FILE_BEGIN: break;
    case FILE_CURRENT: origin = ::lseek(file.descriptor, 0, SEEK_CUR); break;
    case FILE_END:
        if (!statusOf(file, status)) return failWith(errorFromErrno(errno), std::nullopt);
        origin = status.st_size;
        break;
    default: return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
    }
    if (origin < 0) return failWith(ERROR_INVALID_HANDLE, std::nullopt);
    if (distance > 0 && origin > INT64_MAX - distance) return failWith(ERROR_INVALID_PARAMETER, std::nullopt);
    if (origin + distance < 0) return failWith(ERROR_NEGATIVE_SEEK, std::nullopt);
    return origin + distance;
}

bool seekTo(const FileObject& file, LONGLONG position) {
    if (::lseek(file.descriptor, static_cast<off_t>(position), SEEK_SET) >= 0) return true;
    SetLastError(errorFromErrno(errno));
    return false;
}

void completeOverlapped(LPOVERLAPPED overlapped, DWORD transferred) {
    if (!overlapped) return;
    overlapped->Internal = 0;
    overlapped->InternalHigh = transferred;
    if (overlapped->hEvent) SetEvent(overlapped->hEvent);
}

off_t offsetOf(const OVERLAPPED& overlapped) {
    return static_cast<off_t>((static_cast<ULONGLONG>(overlapped.OffsetHigh) << 32) | overlapped.Offset);
}

}  // namespace

FileObject::~FileObject() {
    ::close(descriptor);
    if (deleteOnClose) ::unlink(hostPath.c_str());
}

LONGLONG fileTimeValueOf(const struct timespec& time) {
    return static_cast<LONGLONG>(time.tv_sec) * 10000000 + time.tv_nsec / 100 + kIntervalsFrom1601To1970;
}

DWORD attributesOf(const struct stat& status) {
    // Files made on Windows carry the archive attribute until a backup clears it.
    DWORD attributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!(status.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

FILETIME fileTimeOf(const struct timespec& time) {
    const auto value = static_cast<ULONGLONG>(fileTimeValueOf(time));
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

}  // namespace platform::win32

using namespace platform::win32;

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                          DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
    return openFile(fileName, {desiredAccess, shareMode, creationDisposition, flagsAndAttributes & 0xFFFF,
                               flagsAndAttributes & 0xFFFF0000u});
}

HANDLE WINAPI CreateFile2(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, DWORD creationDisposition,
                          LPCREATEFILE2_EXTENDED_PARAMETERS parameters) {
    if (parameters && parameters->dwSize < sizeof(CREATEFILE2_EXTENDED_PARAMETERS)) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    const DWORD attributes = parameters ? parameters->dwFileAttributes : 0;
    const DWORD flags = parameters ? parameters->dwFileFlags : 0;
    return openFile(fileName, {desiredAccess, shareMode, creationDisposition, attributes, flags});
}

BOOL WINAPI ReadFile(HANDLE handle, LPVOID buffer, DWORD numberOfBytesToRead, LPDWORD numberOfBytesRead,
                     LPOVERLAPPED overlapped) {
    if (numberOfBytesRead) *numberOfBytesRead = 0;
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if ((!numberOfBytesRead && !overlapped) || (!buffer && numberOfBytesToRead > 0)) {
        return failWith(ERROR_INVALID_PARAMETER);
    }
    if (!file->rights.read) return failWith(ERROR_ACCESS_DENIED);
    auto* bytes = static_cast<char*>(buffer);
    DWORD total = 0;
    off_t offset = overlapped ? offsetOf(*overlapped) : 0;
    while (total < numberOfBytesToRead) {
        const ssize_t count = retrying([&] {
            return overlapped ? ::pread(file->descriptor, bytes + total, numberOfBytesToRead - total, offset + total)
                              : ::read(file->descriptor, bytes + total, numberOfBytesToRead - total);
        });
        if (count < 0) return failWith(errno == EISDIR ? ERROR_INVALID_FUNCTION : errorFromErrno(errno));
        if (count == 0) break;
        total += static_cast<DWORD>(count);
    }
    if (overlapped) ::lseek(file->descriptor, offset + total, SEEK_SET);
    if (numberOfBytesRead) *numberOfBytesRead = total;
    completeOverlapped(overlapped, total);
    // At the end of the file a synchronous read succeeds with nothing read; a read at an offset
    // past the end reports it.
    if (overlapped && total == 0 && numberOfBytesToRead > 0) return failWith(ERROR_HANDLE_EOF);
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE handle, LPCVOID buffer, DWORD numberOfBytesToWrite, LPDWORD numberOfBytesWritten,
                      LPOVERLAPPED overlapped) {
    if (numberOfBytesWritten) *numberOfBytesWritten = 0;
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if ((!numberOfBytesWritten && !overlapped) || (!buffer && numberOfBytesToWrite > 0)) {
        return failWith(ERROR_INVALID_PARAMETER);
    }
    if (!file->rights.write) return failWith(ERROR_ACCESS_DENIED);
    const auto* bytes = static_cast<const char*>(buffer);
    off_t offset = overlapped ? offsetOf(*overlapped) : 0;
    if (file->appendOnly) {
        struct stat status {};
        if (!statusOf(*file, status)) return failWithErrno(errno);
        offset = status.st_size;
    }
    const bool positioned = overlapped || file->appendOnly;
    DWORD total = 0;
    while (total < numberOfBytesToWrite) {
        const ssize_t count = retrying([&] {
            return positioned ? ::pwrite(file->descriptor, bytes + total, numberOfBytesToWrite - total, offset + total)
                              : ::write(file->descriptor, bytes + total, numberOfBytesToWrite - total);
        });
        if (count <= 0) {
            if (numberOfBytesWritten) *numberOfBytesWritten = total;
            return failWithErrno(count < 0 ? errno : ENOSPC);
        }
        total += static_cast<DWORD>(count);
    }
    if (positioned) ::lseek(file->descriptor, offset + total, SEEK_SET);
    if (numberOfBytesWritten) *numberOfBytesWritten = total;
    completeOverlapped(overlapped, total);
    return TRUE;
}

BOOL WINAPI GetOverlappedResult(HANDLE handle, LPOVERLAPPED overlapped, LPDWORD numberOfBytesTransferred, BOOL) {
    if (!fileOf(handle)) return FALSE;
    if (!overlapped || !numberOfBytesTransferred) return failWith(ERROR_INVALID_PARAMETER);
    // Every transfer is complete when ReadFile or WriteFile returns.
    *numberOfBytesTransferred = static_cast<DWORD>(overlapped->InternalHigh);
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE handle) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if (!file->rights.write) return failWith(ERROR_ACCESS_DENIED);
    return ::fsync(file->descriptor) == 0 ? TRUE : failWithErrno(errno);
}

BOOL WINAPI SetEndOfFile(HANDLE handle) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if (!file->rights.write) return failWith(ERROR_ACCESS_DENIED);
    const off_t position = ::lseek(file->descriptor, 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(file->descriptor, position) != 0) return failWithErrno(errno);
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE handle, LONG distanceToMove, PLONG distanceToMoveHigh, DWORD moveMethod) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    // Without the high part the distance is a signed 32-bit value and the position must stay
    // below 4 GiB; with it, the two parts make one signed 64-bit distance.
    const ULONGLONG high = distanceToMoveHigh ? static_cast<DWORD>(*distanceToMoveHigh) : 0;
    const LONGLONG distance = distanceToMoveHigh
                                  ? static_cast<LONGLONG>((high << 32) | static_cast<DWORD>(distanceToMove))
                                  : distanceToMove;
    const std::optional<LONGLONG> destination = destinationOf(*file, distance, moveMethod);
    if (!destination) return INVALID_SET_FILE_POINTER;
    if (!distanceToMoveHigh && *destination >= INVALID_SET_FILE_POINTER) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    if (!seekTo(*file, *destination)) return INVALID_SET_FILE_POINTER;
    if (distanceToMoveHigh) *distanceToMoveHigh = static_cast<LONG>(static_cast<ULONGLONG>(*destination) >> 32);
    // A position whose low part equals INVALID_SET_FILE_POINTER is told apart by the last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(*destination);
}

BOOL WINAPI SetFilePointerEx(HANDLE handle, LARGE_INTEGER distanceToMove, PLARGE_INTEGER newFilePointer,
                             DWORD moveMethod) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    const std::optional<LONGLONG> destination = destinationOf(*file, distanceToMove.QuadPart, moveMethod);
    if (!destination || !seekTo(*file, *destination)) return FALSE;
    if (newFilePointer) newFilePointer->QuadPart = *destination;
    return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE handle, LPDWORD fileSizeHigh) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    struct stat status {};
    if (!file) return INVALID_FILE_SIZE;
    if (!statusOf(*file, status)) return failWith(errorFromErrno(errno), INVALID_FILE_SIZE);
    const auto size = static_cast<ULONGLONG>(status.st_size);
    if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL WINAPI GetFileSizeEx(HANDLE handle, PLARGE_INTEGER fileSize) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if (!fileSize) return failWith(ERROR_INVALID_PARAMETER);
    struct stat status {};
    if (!statusOf(*file, status)) return failWithErrno(errno);
    fileSize->QuadPart = status.st_size;
    return TRUE;
}

DWORD WINAPI GetFileType(HANDLE handle) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    struct stat status {};
    if (!file || !statusOf(*file, status)) return FILE_TYPE_UNKNOWN;
    SetLastError(ERROR_SUCCESS);
    if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_DISK;
}

BOOL WINAPI GetFileTime(HANDLE handle, LPFILETIME creationTime, LPFILETIME lastAccessTime, LPFILETIME lastWriteTime) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    struct stat status {};
    if (!statusOf(*file, status)) return failWithErrno(errno);
    // POSIX keeps no creation time; the status change time stands in for it.
    if (creationTime) *creationTime = fileTimeOf(status.st_ctim);
    if (lastAccessTime) *lastAccessTime = fileTimeOf(status.st_atim);
    if (lastWriteTime) *lastWriteTime = fileTimeOf(status.st_mtim);
    return TRUE;
}

BOOL WINAPI GetFileInformationByHandleEx(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS informationClass,
                                         LPVOID information, DWORD bufferSize) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if (!information) return failWith(ERROR_INVALID_PARAMETER);
    struct stat status {};
    if (!statusOf(*file, status)) return failWithErrno(errno);
    switch (informationClass) {
    case FileStandardInfo: {
        if (bufferSize < sizeof(FILE_STANDARD_INFO)) return failWith(ERROR_BAD_LENGTH);
        FILE_STANDARD_INFO standard{};
        standard.AllocationSize.QuadPart = static_cast<LONGLONG>(status.st_blocks) * 512;
        standard.EndOfFile.QuadPart = S_ISDIR(status.st_mode) ? 0 : status.st_size;
        standard.NumberOfLinks = static_cast<DWORD>(status.st_nlink);
        standard.DeletePending = file->deleteOnClose;
        standard.Directory = S_ISDIR(status.st_mode);
        std::memcpy(information, &standard, sizeof(standard));
        return TRUE;
    }
    case FileBasicInfo: {
        if (bufferSize < sizeof(FILE_BASIC_INFO)) return failWith(ERROR_BAD_LENGTH);
        FILE_BASIC_INFO basic{};
        basic.CreationTime.QuadPart = fileTimeValueOf(status.st_ctim);
        basic.LastAccessTime.QuadPart = fileTimeValueOf(status.st_atim);
        basic.LastWriteTime.QuadPart = fileTimeValueOf(status.st_mtim);
        basic.ChangeTime.QuadPart = fileTimeValueOf(status.st_ctim);
        basic.FileAttributes = attributesOf(status);
        std::memcpy(information, &basic, sizeof(basic));
        return TRUE;
    }
    default:
        return failWith(ERROR_INVALID_PARAMETER);
    }
}

BOOL WINAPI SetFileInformationByHandle(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS informationClass,
                                       LPVOID information, DWORD bufferSize) {
    const std::shared_ptr<FileObject> file = fileOf(handle);
    if (!file) return FALSE;
    if (!information) return failWith(ERROR_INVALID_PARAMETER);
    switch (informationClass) {
    case FileDispositionInfo: {
        if (bufferSize < sizeof(FILE_DISPOSITION_INFO)) return failWith(ERROR_BAD_LENGTH);
        if (!file->rights.remove) return failWith(ERROR_ACCESS_DENIED);
        FILE_DISPOSITION_INFO disposition;
        std::memcpy(&disposition, information, sizeof(disposition));
        file->deleteOnClose = disposition.DeleteFile != FALSE;
        return TRUE;
    }
    case FileEndOfFileInfo:
    case FileAllocationInfo: {
        // Both carry one 64-bit size; an allocation larger than the file leaves the file as it is.
        if (bufferSize < sizeof(LARGE_INTEGER)) return failWith(ERROR_BAD_LENGTH);
        if (!file->rights.write) return failWith(ERROR_ACCESS_DENIED);
        LARGE_INTEGER size;
        std::memcpy(&size, information, sizeof(size));
        if (size.QuadPart < 0) return failWith(ERROR_INVALID_PARAMETER);
        struct stat status {};
        if (!statusOf(*file, status)) return failWithErrno(errno);
        if (informationClass == FileAllocationInfo && size.QuadPart >= status.st_size) return TRUE;
        if (::ftruncate(file->descriptor, static_cast<off_t>(size.QuadPart)) != 0) return failWithErrno(errno);
        return TRUE;
    }
    default:
        return failWith(ERROR_INVALID_PARAMETER);
    }
}
