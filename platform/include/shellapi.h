// The shell's command-line parsing, and icons extracted from files.
#pragma once

#include "windef.h"

// Splits a command line by the documented rules: arguments part at spaces and tabs outside
// quotes; 2n backslashes before a quote give n and the quote opens or closes; 2n+1 give n and a
// literal quote; other backslashes are literal. The first argument ends at the first space or
// tab outside quotes, whatever its backslashes. Free the array with LocalFree.
LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR commandLine, int* argumentCount);

// The icon at `index` of an executable, library or icon file, or with index -1 the number of icons
// it holds. Programs here carry no icon resources, so every file holds none: NULL (0 for -1).
HICON WINAPI ExtractIconW(HINSTANCE instance, LPCWSTR fileName, UINT index);
HICON WINAPI ExtractIconA(HINSTANCE instance, LPCSTR fileName, UINT index);
#ifdef UNICODE
#define ExtractIcon ExtractIconW
#else
#define ExtractIcon ExtractIconA
#endif
