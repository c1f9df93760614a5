// FormatMessage: the text of a system error code or HRESULT (in English, ending in "\r\n", as
// the system's messages do), or of a format string of the program's, with its inserts
// (%1 to %99, each optionally with a printf conversion between exclamation marks).
#pragma once

#include <cstdarg>

#include "windef.h"

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100

// The number of characters written without the terminating null, or 0 with the last error set:
// ERROR_MR_MID_NOT_FOUND for a code without a message, ERROR_RESOURCE_LANG_NOT_FOUND for a
// language other than English or neutral, ERROR_INSUFFICIENT_BUFFER for too small a buffer.
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer receives a block to free with LocalFree.
DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                            DWORD size, va_list* arguments);
DWORD WINAPI FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                            DWORD size, va_list* arguments);

#define FormatMessage FormatMessageW
