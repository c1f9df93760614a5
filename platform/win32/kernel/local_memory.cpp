// Local memory blocks: fixed allocations the layer keeps a list of, so a handle that names no
// block is refused instead of freed or read.
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include <windows.h>

#include "win32/text/system_errors.h"

namespace {

struct Blocks {
    std::mutex mutex;
    std::unordered_map<const void*, SIZE_T> sizes;
};

Blocks& blocks() {
    static Blocks* instance = new Blocks;  // blocks may be freed while statics are destroyed
    return *instance;
}

// The size of a live block, or nothing (with ERROR_INVALID_HANDLE set).
bool sizeOf(HLOCAL block, SIZE_T& size) {
    Blocks& live = blocks();
    const std::lock_guard<std::mutex> lock(live.mutex);
    const auto found = live.sizes.find(block);
    if (found == live.sizes.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    size = found->second;
    return true;
}

}  // namespace

using platform::win32::failWith;

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) {
    if (flags & ~UINT{LMEM_MOVEABLE | LMEM_ZEROINIT}) return failWith(ERROR_INVALID_PARAMETER, HLOCAL{});
    // A block of no bytes still has an address of its own.
    void* memory = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (!memory) return failWith(ERROR_NOT_ENOUGH_MEMORY, HLOCAL{});
    Blocks& live = blocks();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.sizes.emplace(memory, bytes);
    return memory;
}

HLOCAL WINAPI LocalFree(HLOCAL block) {
    if (block == nullptr) return nullptr;
    Blocks& live = blocks();
    {
        const std::lock_guard<std::mutex> lock(live.mutex);
        if (live.sizes.erase(block) == 0) return failWith(ERROR_INVALID_HANDLE, block);
    }
    std::free(block);
    return nullptr;
}

LPVOID WINAPI LocalLock(HLOCAL block) {
    SIZE_T size = 0;
    return sizeOf(block, size) ? block : nullptr;
}

// Fixed blocks have no lock count: unlocking one reports that it is not locked.
BOOL WINAPI LocalUnlock(HLOCAL block) {
    SIZE_T size = 0;
    return sizeOf(block, size) ? failWith(ERROR_NOT_LOCKED) : FALSE;
}

SIZE_T WINAPI LocalSize(HLOCAL block) {
    SIZE_T size = 0;
    return sizeOf(block, size) ? size : 0;
}
