// Kernel services: the high-resolution performance counter, the calling thread's last-error
// code, memory helpers and the program entry point, and the headers of files, handles, modules,
// threads and synchronisation.
#pragma once

#include <cstring>

#include "windef.h"
#include "winnt.h"
#include "fileapi.h"
#include "format_message.h"
#include "handleapi.h"
#include "interlockedapi.h"
#include "libloaderapi.h"
#include "local_memory.h"
#include "memoryapi.h"
#include "minwinbase.h"
#include "processenv.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "winnls.h"

#define ZeroMemory(destination, length) std::memset((destination), 0, (length))
#define FillMemory(destination, length, fill) std::memset((destination), (fill), (length))
#define CopyMemory(destination, source, length) std::memcpy((destination), (source), (length))
#define MoveMemory(destination, source, length) std::memmove((destination), (source), (length))

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* performanceCount);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);

// Milliseconds since the system started; the 32-bit count wraps after about 49.7 days.
DWORD WINAPI GetTickCount();
ULONGLONG WINAPI GetTickCount64();
void WINAPI Sleep(DWORD milliseconds);

// Text for a debugger; without one it goes to standard error, as written.
void WINAPI OutputDebugStringA(LPCSTR text);
void WINAPI OutputDebugStringW(LPCWSTR text);

#define OutputDebugString OutputDebugStringW

// Whether a debugger traces the process. DebugBreak stops in it as a breakpoint does; without
// one the program carries on.
BOOL WINAPI IsDebuggerPresent();
void WINAPI DebugBreak();

// A program defines one of WinMain, wWinMain or its own main; the layer's main calls
// whichever of the first two the program has.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
