#include "frame_timer.h"

#include <windows.h>

namespace {

std::int64_t performanceCounter() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

}  // namespace

FrameTimer::FrameTimer() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    frequency_ = frequency.QuadPart;
    // Reported and not otherwise handled: frame times are then not finite.
    if (frequency_ == 0) MessageBoxW(nullptr, L"No support for high performance timer", L"ERROR", MB_OK);
    ticksPerSecond_ = static_cast<float>(frequency_);
    lastCount_ = performanceCounter();
}

void FrameTimer::tick() {
    const std::int64_t currentTime = performanceCounter();
    const float delta = static_cast<float>(currentTime - lastCount_);
    frameDuration_ = delta / ticksPerSecond_;
    frameCount_ += 1.0f;
    elapsed_ += frameDuration_;
    // The rate covers the first window longer than one second, whatever its true length.
    if (elapsed_ > 1.0f) {
        framesPerSecond_ = frameCount_ / elapsed_;
        frameCount_ = 0.0f;
        elapsed_ = 0.0f;
    }
    lastCount_ = currentTime;
}
