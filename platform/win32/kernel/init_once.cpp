// One-time initialisation inside the program's own INIT_ONCE: its pointer is 0 before, 1 while
// the function runs, and the stored context with its low bits set to 2 once done.
#include <windows.h>

#include "win32/kernel/futex.h"

namespace platform::win32 {
namespace {

constexpr std::uintptr_t kRunning = 1;
constexpr std::uintptr_t kDone = 2;
constexpr std::uintptr_t kStateBits = (1u << INIT_ONCE_CTX_RESERVED_BITS) - 1;

std::uintptr_t* stateOf(PINIT_ONCE once) { return reinterpret_cast<std::uintptr_t*>(&once->Ptr); }

// The low half of the pointer, which holds kRunning alone while the function runs.
FutexWord* wordOf(PINIT_ONCE once) { return reinterpret_cast<FutexWord*>(&once->Ptr); }

void publish(PINIT_ONCE once, std::uintptr_t value) {
    __atomic_store_n(stateOf(once), value, __ATOMIC_RELEASE);
    futexWakeAll(wordOf(once));
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

void WINAPI InitOnceInitialize(PINIT_ONCE once) { once->Ptr = nullptr; }

BOOL WINAPI InitOnceExecuteOnce(PINIT_ONCE once, PINIT_ONCE_FN initFn, PVOID parameter, LPVOID* context) {
    for (;;) {
        std::uintptr_t state = __atomic_load_n(stateOf(once), __ATOMIC_ACQUIRE);
        if ((state & kStateBits) == kDone) {
            if (context) *context = reinterpret_cast<LPVOID>(state & ~kStateBits);
            return TRUE;
        }
        if (state == kRunning) {
            futexWait(wordOf(once), static_cast<std::uint32_t>(kRunning), INFINITE);
            continue;
        }
        if (!__atomic_compare_exchange_n(stateOf(once), &state, kRunning, false, __ATOMIC_ACQUIRE,
                                         __ATOMIC_RELAXED)) {
            continue;
        }
        PVOID stored = nullptr;
        if (!initFn(once, parameter, &stored)) {
            publish(once, 0);  // not done: the next call runs the function again
            return FALSE;
        }
        const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(stored) & ~kStateBits;
        publish(once, value | kDone);
        if (context) *context = reinterpret_cast<LPVOID>(value);
        return TRUE;
    }
}
