// Storage for classes that hold XMMATRIX or XMVECTOR members: their class-level operator new
// and operator delete go through these, so every instance starts on a 16-byte boundary.
#pragma once

#include <cstddef>

// 16-byte aligned storage from _aligned_malloc; throws std::bad_alloc when none is left.
void* allocateAligned16(std::size_t size);
void freeAligned16(void* block) noexcept;
