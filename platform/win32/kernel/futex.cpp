#include "win32/kernel/futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace platform::win32 {
namespace {

long futex(FutexWord* word, int operation, std::uint32_t value, const timespec* timeout, std::uint32_t bitset) {
    return ::syscall(SYS_futex, word, operation | FUTEX_PRIVATE_FLAG, value, timeout, nullptr, bitset);
}

timespec deadlineAfter(std::uint32_t milliseconds) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    now.tv_sec += milliseconds / 1000;
    now.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000;
    if (now.tv_nsec >= 1000000000) {
        now.tv_sec += 1;
        now.tv_nsec -= 1000000000;
    }
    return now;
}

}  // namespace

bool futexWait(FutexWord* word, std::uint32_t expected, std::uint32_t milliseconds) {
    const bool forever = milliseconds == 0xFFFFFFFFu;
    const timespec deadline = forever ? timespec{} : deadlineAfter(milliseconds);
    // FUTEX_WAIT_BITSET takes an absolute CLOCK_MONOTONIC deadline, so interrupted waits resume
    // without stretching the timeout.
    const long result = futex(word, FUTEX_WAIT_BITSET, expected, forever ? nullptr : &deadline,
                              FUTEX_BITSET_MATCH_ANY);
    return !(result < 0 && errno == ETIMEDOUT);
}

void futexWakeOne(FutexWord* word) { futex(word, FUTEX_WAKE, 1, nullptr, 0); }

void futexWakeAll(FutexWord* word) { futex(word, FUTEX_WAKE, INT_MAX, nullptr, 0); }

}  // namespace platform::win32
