// The shell's command-line parsing.
#pragma once

#include "windef.h"

// Splits a command line by the documented rules: arguments part at spaces and tabs outside
// quotes; 2n backslashes before a quote give n and the quote opens or closes; 2n+1 give n and a
// literal quote; other backslashes are literal. The first argument ends at the first space or
// tab outside quotes, whatever its backslashes. Free the array with LocalFree.
LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR commandLine, int* argumentCount);
