// Local memory blocks, as FormatMessage's FORMAT_MESSAGE_ALLOCATE_BUFFER hands them out. Every
// block is fixed: its handle is its address.
#pragma once

#include "windef.h"

typedef HANDLE HLOCAL;

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
// Null once freed; a handle that names no block is returned as it came, with ERROR_INVALID_HANDLE.
HLOCAL WINAPI LocalFree(HLOCAL block);
LPVOID WINAPI LocalLock(HLOCAL block);
BOOL WINAPI LocalUnlock(HLOCAL block);
SIZE_T WINAPI LocalSize(HLOCAL block);
