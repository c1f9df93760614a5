// Handles to kernel objects: files, threads, events, semaphores and mutexes share one table, so
// CloseHandle closes any of them and a stale or made-up handle fails with ERROR_INVALID_HANDLE.
#pragma once

#include "windef.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

BOOL WINAPI CloseHandle(HANDLE object);
