// Measures the time between frames from the high-resolution performance counter and keeps a
// frame rate refreshed once more than a second of frames has gone by.
#pragma once

#include <cstdint>

class FrameTimer {
public:
    FrameTimer();

    // Called exactly once per frame.
    void tick();

    // Seconds between the last two ticks; 0 before the first.
    float frameTime() const { return frameDuration_; }
    // Frames of the last measuring window divided by its length; 0 before the first refresh.
    float fps() const { return framesPerSecond_; }

private:
    std::int64_t frequency_ = 0;
    float ticksPerSecond_ = 0.0f;
    std::int64_t lastCount_ = 0;
    float frameDuration_ = 0.0f;
    float framesPerSecond_ = 0.0f;
    float frameCount_ = 0.0f;
    float elapsed_ = 0.0f;
};
