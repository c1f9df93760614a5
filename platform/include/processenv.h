// The process's current directory. Paths come back in Windows form: `\` separators from the root
// of the current drive (\home\user\project).
#pragma once

#include "windef.h"

DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName);

#define GetCurrentDirectory GetCurrentDirectoryW
#define SetCurrentDirectory SetCurrentDirectoryW

// The program's command line as Windows would pass it: the program's path, then each argument,
// quoted where it holds spaces, tabs or quotes so that CommandLineToArgvW gives it back.
LPWSTR WINAPI GetCommandLineW();
LPSTR WINAPI GetCommandLineA();

#define GetCommandLine GetCommandLineW
