// Processes and threads: the current ones, and threads the program starts.
#pragma once

#include "basetsd.h"
#include "minwinbase.h"
#include "windef.h"

#define CREATE_SUSPENDED 0x00000004
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000
#define STILL_ACTIVE 259L

// The thread starts at startAddress with parameter and ends when it returns or calls ExitThread;
// its handle is signalled then. CREATE_SUSPENDED holds it until ResumeThread.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                           LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// The previous suspend count, or (DWORD)-1 on failure; the thread runs when it reaches 0.
DWORD WINAPI ResumeThread(HANDLE thread);
[[noreturn]] void WINAPI ExitThread(DWORD exitCode);
// STILL_ACTIVE while the thread runs.
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD WINAPI GetThreadId(HANDLE thread);
// Runs the thread only on the processors of the mask, a non-empty subset of the process's
// (GetProcessAffinityMask); returns the previous mask, or 0 with ERROR_INVALID_PARAMETER.
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR threadAffinityMask);

// Pseudo-handles: they name the caller wherever it is used and need no closing.
HANDLE WINAPI GetCurrentThread();
HANDLE WINAPI GetCurrentProcess();
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetCurrentProcessId();

// The processors this process may run on and the processors the system has, one bit each, for
// the first 64.
BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processAffinityMask, PDWORD_PTR systemAffinityMask);

typedef DWORD EXECUTION_STATE;
#define ES_SYSTEM_REQUIRED ((DWORD)0x00000001)
#define ES_DISPLAY_REQUIRED ((DWORD)0x00000002)
#define ES_USER_PRESENT ((DWORD)0x00000004)
#define ES_AWAYMODE_REQUIRED ((DWORD)0x00000040)
#define ES_CONTINUOUS ((DWORD)0x80000000)
// Keeps the display on (no screen saver, no blanking) while any thread asks for
// ES_DISPLAY_REQUIRED continuously. Returns the thread's previous state, or 0 for flags that are
// not allowed.
EXECUTION_STATE WINAPI SetThreadExecutionState(EXECUTION_STATE flags);
