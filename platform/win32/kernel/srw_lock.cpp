// Slim reader/writer locks and condition variables, each one word inside the program's own
// structure (the low 32 bits of its pointer field), initialised by zero and never destroyed.
#include <windows.h>

#include "win32/kernel/futex.h"

namespace platform::win32 {
namespace {

// An SRW lock's word: the writer bit, a bit telling that threads sleep on the word, and the
// number of readers holding it.
constexpr std::uint32_t kWriter = 0x80000000u;
constexpr std::uint32_t kSleepers = 0x40000000u;
constexpr std::uint32_t kReaders = 0x3FFFFFFFu;

FutexWord* wordOf(PVOID* pointer) { return reinterpret_cast<FutexWord*>(pointer); }

bool exchangeIf(FutexWord* word, std::uint32_t& expected, std::uint32_t desired) {
    return __atomic_compare_exchange_n(word, &expected, desired, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
}

// Sleeps until the word changes from state, first marking that a thread sleeps on it.
void sleepOn(FutexWord* word, std::uint32_t state) {
    if (!(state & kSleepers) && !exchangeIf(word, state, state | kSleepers)) return;
    futexWait(word, state | kSleepers, INFINITE);
}

bool tryExclusive(FutexWord* word, std::uint32_t& state) {
    return (state & (kWriter | kReaders)) == 0 && exchangeIf(word, state, kWriter);
}

bool tryShared(FutexWord* word, std::uint32_t& state) {
    return !(state & kWriter) && (state & kReaders) < kReaders && exchangeIf(word, state, state + 1);
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

void WINAPI InitializeSRWLock(PSRWLOCK lock) { lock->Ptr = nullptr; }

void WINAPI AcquireSRWLockExclusive(PSRWLOCK lock) {
    FutexWord* word = wordOf(&lock->Ptr);
    for (;;) {
        std::uint32_t state = __atomic_load_n(word, __ATOMIC_RELAXED);
        if (tryExclusive(word, state)) return;
        if (state & (kWriter | kReaders)) sleepOn(word, state);
    }
}

void WINAPI AcquireSRWLockShared(PSRWLOCK lock) {
    FutexWord* word = wordOf(&lock->Ptr);
    for (;;) {
        std::uint32_t state = __atomic_load_n(word, __ATOMIC_RELAXED);
        if (tryShared(word, state)) return;
        if (state & kWriter) sleepOn(word, state);
    }
}

BOOLEAN WINAPI TryAcquireSRWLockExclusive(PSRWLOCK lock) {
    std::uint32_t state = __atomic_load_n(wordOf(&lock->Ptr), __ATOMIC_RELAXED);
    return tryExclusive(wordOf(&lock->Ptr), state) ? TRUE : FALSE;
}

BOOLEAN WINAPI TryAcquireSRWLockShared(PSRWLOCK lock) {
    FutexWord* word = wordOf(&lock->Ptr);
    std::uint32_t state = __atomic_load_n(word, __ATOMIC_RELAXED);
    while (!(state & kWriter)) {
        if (tryShared(word, state)) return TRUE;
    }
    return FALSE;
}

void WINAPI ReleaseSRWLockExclusive(PSRWLOCK lock) {
    FutexWord* word = wordOf(&lock->Ptr);
    if (__atomic_exchange_n(word, 0u, __ATOMIC_RELEASE) & kSleepers) futexWakeAll(word);
}

void WINAPI ReleaseSRWLockShared(PSRWLOCK lock) {
    FutexWord* word = wordOf(&lock->Ptr);
    std::uint32_t state = __atomic_load_n(word, __ATOMIC_RELAXED);
    for (;;) {
        const bool last = (state & kReaders) == 1;
        // The last reader out clears the sleepers' mark and wakes them all.
        const std::uint32_t next = last ? 0u : state - 1;
        if (__atomic_compare_exchange_n(word, &state, next, false, __ATOMIC_RELEASE, __ATOMIC_RELAXED)) {
            if (last && (state & kSleepers)) futexWakeAll(word);
            return;
        }
    }
}

void WINAPI InitializeConditionVariable(PCONDITION_VARIABLE conditionVariable) { conditionVariable->Ptr = nullptr; }

namespace {

// A condition variable's word counts wakes; a sleeper sleeps while the count is the one it saw
// before releasing its lock, so a wake between the two is not lost.
template <typename Release, typename Reacquire>
BOOL sleepOnCondition(PCONDITION_VARIABLE conditionVariable, DWORD milliseconds, Release release,
                      Reacquire reacquire) {
    FutexWord* word = wordOf(&conditionVariable->Ptr);
    const std::uint32_t seen = __atomic_load_n(word, __ATOMIC_ACQUIRE);
    release();
    const bool woken = futexWait(word, seen, milliseconds);
    reacquire();
    if (!woken) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WINAPI SleepConditionVariableCS(PCONDITION_VARIABLE conditionVariable, PCRITICAL_SECTION section,
                                     DWORD milliseconds) {
    // The section is released however often the thread entered it, and entered as often again.
    const LONG recursion = section->RecursionCount;
    return sleepOnCondition(
        conditionVariable, milliseconds,
        [&] {
            section->RecursionCount = 1;
            LeaveCriticalSection(section);
        },
        [&] {
            EnterCriticalSection(section);
            section->RecursionCount = recursion;
        });
}

BOOL WINAPI SleepConditionVariableSRW(PCONDITION_VARIABLE conditionVariable, PSRWLOCK lock, DWORD milliseconds,
                                      ULONG flags) {
    const bool shared = (flags & CONDITION_VARIABLE_LOCKMODE_SHARED) != 0;
    return sleepOnCondition(
        conditionVariable, milliseconds,
        [&] { shared ? ReleaseSRWLockShared(lock) : ReleaseSRWLockExclusive(lock); },
        [&] { shared ? AcquireSRWLockShared(lock) : AcquireSRWLockExclusive(lock); });
}

void WINAPI WakeConditionVariable(PCONDITION_VARIABLE conditionVariable) {
    FutexWord* word = wordOf(&conditionVariable->Ptr);
    __atomic_add_fetch(word, 1u, __ATOMIC_RELEASE);
    futexWakeOne(word);
}

void WINAPI WakeAllConditionVariable(PCONDITION_VARIABLE conditionVariable) {
    FutexWord* word = wordOf(&conditionVariable->Ptr);
    __atomic_add_fetch(word, 1u, __ATOMIC_RELEASE);
    futexWakeAll(word);
}
