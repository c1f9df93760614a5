// An open file or directory behind a file handle.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <string>

#include "win32/kernel/file_sharing.h"
#include "win32/kernel/handle_table.h"

namespace platform::win32 {

class FileObject : public KernelObject {
public:
    FileObject(int descriptor, std::string hostPath, FileRights rights, bool appendOnly, bool deleteOnClose,
               SharingClaim claim)
        : descriptor(descriptor),
          hostPath(std::move(hostPath)),
          rights(rights),
          appendOnly(appendOnly),
          deleteOnClose(deleteOnClose),
          claim(std::move(claim)) {}
    ~FileObject() override;

    const int descriptor;
    const std::string hostPath;
    const FileRights rights;
    // Opened with FILE_APPEND_DATA but not FILE_WRITE_DATA: every write goes to the end.
    const bool appendOnly;
    // FILE_FLAG_DELETE_ON_CLOSE, or a disposition SetFileInformationByHandle set.
    std::atomic<bool> deleteOnClose;

private:
    SharingClaim claim;
};

// The attributes Windows would report: directory or archive, and read-only when the owner may
// not write.
DWORD attributesOf(const struct stat& status);

// Windows file times count 100-nanosecond intervals from 1601; POSIX times count from 1970.
FILETIME fileTimeOf(const struct timespec& time);
LONGLONG fileTimeValueOf(const struct timespec& time);

}  // namespace platform::win32
