#include "dxgi/present_pacer.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace platform::d3d11 {

namespace {

// Times within this of a vertical blank are at it: the clock's sleeps overshoot by microseconds.
constexpr double kVBlankTolerance = 50e-6;

}  // namespace

PresentPacer::PresentPacer(double refreshHz) : refreshPeriod(1.0 / (refreshHz > 0.0 ? refreshHz : 60.0)) {}

double PresentPacer::nextVBlank(double seconds) const {
    return std::ceil((seconds - kVBlankTolerance) / refreshPeriod) * refreshPeriod;
}

double PresentPacer::lastVBlank(double seconds) const {
    return std::floor((seconds + kVBlankTolerance) / refreshPeriod) * refreshPeriod;
}

double PresentPacer::presentTime(double now, unsigned interval) const {
    if (interval == 0 || !anyPresent) return now;
    const double deadline = previousVBlank + double(interval) * refreshPeriod;
    return deadline > now + kVBlankTolerance ? deadline : now;
}

void PresentPacer::presented(double swapStart, double swapEnd, unsigned interval) {
    if (interval > 0) driverWaits = swapEnd - swapStart >= refreshPeriod / 2.0;
    // A late frame counts as shown at the vertical blank it missed, so that the next one may
    // catch up rather than the rate falling to the next divisor of the refresh.
    previousVBlank = lastVBlank(interval > 0 && driverWaits ? swapEnd : swapStart);
    anyPresent = true;
}

double PresentPacer::now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

void PresentPacer::sleepUntil(double seconds) {
    if (!(seconds > 0.0)) return;
    timespec until{};
    until.tv_sec = time_t(seconds);
    until.tv_nsec = long((seconds - double(until.tv_sec)) * 1e9);
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace platform::d3d11
