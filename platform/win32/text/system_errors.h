// Win32 error codes for the C library's errno values, and the helpers the kernel calls use to
// fail with one.
#pragma once

#include <windows.h>

namespace platform::win32 {

DWORD errorFromErrno(int error);

// Sets the calling thread's last error and returns result, for `return failWith(...)`.
template <typename Result>
Result failWith(DWORD error, Result result) {
    SetLastError(error);
    return result;
}
inline BOOL failWith(DWORD error) { return failWith(error, FALSE); }
inline BOOL failWithErrno(int error) { return failWith(errorFromErrno(error)); }

}  // namespace platform::win32
