// Global memory blocks: a handle names a record of the bytes and its lock count. Handles are
// checked against the live blocks, so a stale or made-up handle fails instead of crashing.
#include <windows.h>

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    unsigned locks = 0;
};

std::mutex blocksMutex;
std::unordered_map<HGLOBAL, Block*> blocks;

Block* findBlock(HGLOBAL handle) {
    const auto found = blocks.find(handle);
    return found == blocks.end() ? nullptr : found->second;
}

}  // namespace

// Every block is movable and zeroed, which satisfies each combination of flags.
HGLOBAL WINAPI GlobalAlloc(UINT, SIZE_T bytes) {
    Block* block = new (std::nothrow) Block;
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        block->bytes.assign(bytes, 0);
        std::lock_guard<std::mutex> lock(blocksMutex);
        blocks.emplace(reinterpret_cast<HGLOBAL>(block), block);
    } catch (const std::bad_alloc&) {
        delete block;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(block);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL handle) {
    if (handle == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(blocksMutex);
    Block* block = findBlock(handle);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    blocks.erase(handle);
    delete block;
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(blocksMutex);
    Block* block = findBlock(handle);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    // A zero-byte block still locks to a valid address.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(blocksMutex);
    Block* block = findBlock(handle);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    --block->locks;
    if (block->locks == 0) SetLastError(NO_ERROR);
    return block->locks != 0 ? TRUE : FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL handle) {
    std::lock_guard<std::mutex> lock(blocksMutex);
    const Block* block = findBlock(handle);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->bytes.size();
}
