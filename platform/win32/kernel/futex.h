// Waiting on a 32-bit word: the primitive under the locks that live inside a program's own
// structures (critical sections, SRW locks, condition variables, one-time initialisation),
// which need no allocation and no destruction.
#pragma once

#include <cstdint>

namespace platform::win32 {

// The word as the atomic operations and the futex see it, inside a structure of another type.
typedef std::uint32_t __attribute__((may_alias)) FutexWord;

// Blocks while *word equals expected, until woken or milliseconds pass (0xFFFFFFFF waits
// without end). Returns false only when the time passed.
bool futexWait(FutexWord* word, std::uint32_t expected, std::uint32_t milliseconds);
void futexWakeOne(FutexWord* word);
void futexWakeAll(FutexWord* word);

}  // namespace platform::win32
