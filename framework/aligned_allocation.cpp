/*
 * Pairs _aligned_malloc with _aligned_free; memory from one must go back through the other.
 */
#include "aligned_allocation.h"

#include <windows.h>

#include <new>

void* allocateAligned16(std::size_t size) {
    if (void* block = _aligned_malloc(size, 16)) return block;
    throw std::bad_alloc();
}

void freeAligned16(void* block) noexcept { _aligned_free(block); }
