// The Microsoft C run time's threads.
#pragma once

#include <cstdint>

#include "windef.h"

// Starts a thread as CreateThread does and returns its handle (close it with CloseHandle), or 0
// with errno set.
std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned(WINAPI* startAddress)(void*),
                              void* argumentList, unsigned initFlag, unsigned* threadAddress);
[[noreturn]] void _endthreadex(unsigned returnCode);

int _getpid();
