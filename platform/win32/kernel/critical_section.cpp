// Critical sections: recursive locks inside the program's own CRITICAL_SECTION. LockCount is the
// lock word (0 free, 1 held, 2 held with threads sleeping on it); OwningThread and
// RecursionCount say who holds it and how often.
#include <windows.h>

#include "win32/kernel/futex.h"

namespace platform::win32 {
namespace {

constexpr std::uint32_t kFree = 0;
constexpr std::uint32_t kHeld = 1;
constexpr std::uint32_t kContended = 2;

FutexWord* lockWord(LPCRITICAL_SECTION section) { return reinterpret_cast<FutexWord*>(&section->LockCount); }

DWORD ownerOf(LPCRITICAL_SECTION section) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(__atomic_load_n(&section->OwningThread, __ATOMIC_RELAXED)));
}

void setOwner(LPCRITICAL_SECTION section, DWORD thread) {
    __atomic_store_n(&section->OwningThread, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(thread)),
                     __ATOMIC_RELAXED);
}

bool tryTake(FutexWord* word) {
    std::uint32_t expected = kFree;
    return __atomic_compare_exchange_n(word, &expected, kHeld, false, __ATOMIC_ACQUIRE, __ATOMIC_RELAXED);
}

void take(LPCRITICAL_SECTION section) {
    FutexWord* word = lockWord(section);
    for (ULONG_PTR spin = 0; spin < section->SpinCount; ++spin) {
        if (tryTake(word)) return;
        YieldProcessor();
    }
    if (tryTake(word)) return;
    // Marked contended from here on, so the holder wakes a sleeper when it leaves.
    while (__atomic_exchange_n(word, kContended, __ATOMIC_ACQUIRE) != kFree) {
        futexWait(word, kContended, INFINITE);
    }
}

void initialise(LPCRITICAL_SECTION section, DWORD spinCount) {
    section->DebugInfo = nullptr;
    section->LockCount = 0;
    section->RecursionCount = 0;
    section->OwningThread = nullptr;
    section->LockSemaphore = nullptr;
    section->SpinCount = spinCount;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section) { initialise(section, 0); }

BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount) {
    initialise(section, spinCount);
    return TRUE;
}

BOOL WINAPI InitializeCriticalSectionEx(LPCRITICAL_SECTION section, DWORD spinCount, DWORD) {
    initialise(section, spinCount);
    return TRUE;
}

DWORD WINAPI SetCriticalSectionSpinCount(LPCRITICAL_SECTION section, DWORD spinCount) {
    const auto previous = static_cast<DWORD>(section->SpinCount);
    section->SpinCount = spinCount;
    return previous;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section) {
    const DWORD thread = GetCurrentThreadId();
    if (ownerOf(section) != thread) {
        take(section);
        setOwner(section, thread);
    }
    ++section->RecursionCount;
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section) {
    const DWORD thread = GetCurrentThreadId();
    if (ownerOf(section) != thread) {
        if (!tryTake(lockWord(section))) return FALSE;
        setOwner(section, thread);
    }
    ++section->RecursionCount;
    return TRUE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section) {
    // Leaving a section the thread does not hold is a program error; it changes nothing.
    if (ownerOf(section) != GetCurrentThreadId() || section->RecursionCount <= 0) return;
    if (--section->RecursionCount > 0) return;
    setOwner(section, 0);
    if (__atomic_exchange_n(lockWord(section), kFree, __ATOMIC_RELEASE) == kContended) futexWakeOne(lockWord(section));
}

// Nothing was allocated; the section is only made unusable until initialised again.
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section) { initialise(section, 0); }
