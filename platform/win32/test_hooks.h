// Hooks that let tests and benchmarks drive the layer deterministically: a performance counter
// that moves only when told to, and message boxes that are answered without being shown.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace platform::win32 {

struct PerformanceCounterOverride {
    LONGLONG frequency;  // ticks per second QueryPerformanceFrequency reports; 0 makes it fail
    LONGLONG count;      // the value QueryPerformanceCounter reports
};

// While set, QueryPerformanceFrequency and QueryPerformanceCounter report these values
// instead of the real counter's; std::nullopt restores the real counter.
void setPerformanceCounterOverride(std::optional<PerformanceCounterOverride> override);

// Moves the overriding counter forward by ticks; does nothing while no override is set.
void advancePerformanceCounterOverride(LONGLONG ticks);

struct MessageBoxCall {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// While set, MessageBoxW shows nothing and returns what the interceptor returns for the
// call; an empty function restores the normal behaviour.
void setMessageBoxInterceptor(std::function<int(const MessageBoxCall&)> interceptor);

}  // namespace platform::win32
