// The millisecond tick count, sleeping, and debug output.
#include <windows.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "common/wide_string.h"

// CLOCK_MONOTONIC counts from system start, as the tick count does.
ULONGLONG WINAPI GetTickCount64() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

DWORD WINAPI GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();  // the rest of the time slice goes to a ready thread
    } else if (milliseconds == INFINITE) {
        for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// No asynchronous procedure calls are queued to threads, so an alertable sleep runs its time.
DWORD WINAPI SleepEx(DWORD milliseconds, BOOL) {
    Sleep(milliseconds);
    return 0;
}

// Programs print shader compile errors this way; with no debugger attached they go to
// standard error unchanged, with no line ending added.
void WINAPI OutputDebugStringA(LPCSTR text) {
    if (text == nullptr) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void WINAPI OutputDebugStringW(LPCWSTR text) {
    if (text == nullptr) return;
    OutputDebugStringA(platform::utf8FromWide(text).c_str());
}
