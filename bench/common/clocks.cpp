#include "clocks.h"

#include <time.h>

namespace {

double readClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

}  // namespace

double wallMilliseconds() { return readClock(CLOCK_MONOTONIC); }
double processCpuMilliseconds() { return readClock(CLOCK_PROCESS_CPUTIME_ID); }
double threadCpuMilliseconds() { return readClock(CLOCK_THREAD_CPUTIME_ID); }
