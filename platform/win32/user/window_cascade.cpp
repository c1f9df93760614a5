/*
 * Hands out corners for default-placed windows from one step counter shared by the whole process;
 * the mutex lets threads advance it one at a time.
 */
#include "win32/user/window_cascade.h"

#include <mutex>

#include "win32/user/window_frame.h"

namespace platform::win32 {
namespace {

// One caption and one sizing frame, as Windows steps its cascade.
constexpr int cascadeStep = frame_metrics::captionHeight + frame_metrics::sizingFrameWidth;

std::mutex cascadeMutex;
int cascadeIndex = 0;

}  // namespace

POINT nextCascadePosition(int outerWidth, int outerHeight) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::lock_guard<std::mutex> lock(cascadeMutex);
    ++cascadeIndex;
    const auto fits = [&](int index) {
        const long long offset = static_cast<long long>(index) * cascadeStep;
        return work.left + offset + outerWidth <= work.right && work.top + offset + outerHeight <= work.bottom;
    };
    // Step 1 is used even when the window does not fit. In a 1920 by 1040 work area at 0,0, a 1440
    // by 810 window gets as far as step 8, at 216,216; step 9 would end at 1053, so it returns to
    // 27,27.
    if (cascadeIndex > 1 && !fits(cascadeIndex)) cascadeIndex = 1;
    return POINT{static_cast<LONG>(work.left + cascadeIndex * cascadeStep),
                 static_cast<LONG>(work.top + cascadeIndex * cascadeStep)};
}

}  // namespace platform::win32
