// The high-resolution performance counter, backed by SDL's, with the test override.
#include <SDL_timer.h>

#include "win32/test_hooks.h"

namespace {

std::optional<platform::win32::PerformanceCounterOverride> counterOverride;

}  // namespace

namespace platform::win32 {

void setPerformanceCounterOverride(std::optional<PerformanceCounterOverride> override) { counterOverride = override; }

void advancePerformanceCounterOverride(LONGLONG ticks) {
    if (counterOverride) counterOverride->count += ticks;
}

}  // namespace platform::win32

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    frequency->QuadPart = counterOverride ? counterOverride->frequency
                                          : static_cast<LONGLONG>(SDL_GetPerformanceFrequency());
    return frequency->QuadPart != 0 ? TRUE : FALSE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* performanceCount) {
    if (performanceCount == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    performanceCount->QuadPart = counterOverride ? counterOverride->count
                                                 : static_cast<LONGLONG>(SDL_GetPerformanceCounter());
    return TRUE;
}
