// Paths handed back to a program in its buffer, as the kernel's path calls do: the length
// written without the terminating null, or, when the buffer is too small, the size it needs
// with the null and nothing written.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

DWORD copyPathOut(const std::wstring& path, DWORD bufferLength, LPWSTR buffer);
// The narrow form counts UTF-8 bytes.
DWORD copyPathOut(const std::wstring& path, DWORD bufferLength, LPSTR buffer);

}  // namespace platform::win32
