// The start of a program that defines WinMain, wWinMain or wmain instead of main. The entry
// library's main (entry/win_main_entry.cpp) passes it the process's arguments and the program's
// entry points, weakly referenced so that those the program does not define are null; it is the
// one function beside the Windows API that the shared library exports for programs.
#pragma once

#include <windows.h>

using TesseraWinMain = int(WINAPI*)(HINSTANCE, HINSTANCE, LPSTR, int);
using TesseraWideWinMain = int(WINAPI*)(HINSTANCE, HINSTANCE, LPWSTR, int);
// wmain in the form that passes the arguments and the environment, both as wide text.
using TesseraWideMain = int (*)(int, wchar_t**, wchar_t**);

// Calls the first of the entry points that is not null, as Windows would, then closes the
// window system; returns the program's status.
extern "C" int TesseraRunProgram(int argc, char** argv, TesseraWinMain winMain, TesseraWideWinMain wideWinMain,
                                 TesseraWideMain wideMain);
