// The messages of the system's error codes (from error_codes.table), as FormatMessage's
// FORMAT_MESSAGE_FROM_SYSTEM finds them.
#pragma once

#include <windows.h>

namespace platform::win32 {

// The message of a Win32 code or HRESULT (an HRESULT of FACILITY_WIN32 has its code's), without
// the line ending FormatMessage adds; null when the table has none.
const char* systemMessage(DWORD code);

}  // namespace platform::win32
