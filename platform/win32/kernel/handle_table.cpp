#include "win32/kernel/handle_table.h"

#include <mutex>
#include <unordered_map>

namespace platform::win32 {
namespace {

struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
    // Handle values are multiples of four, as Windows makes them, and start well above the
    // small integers programs use as sentinels.
    std::uintptr_t next = 0x100;
};

HandleTable& table() {
    static HandleTable* instance = new HandleTable;  // lives until the process ends, past static destructors
    return *instance;
}

}  // namespace

HANDLE insertHandle(std::shared_ptr<KernelObject> object) {
    HandleTable& handles = table();
    const std::lock_guard<std::mutex> lock(handles.mutex);
    const std::uintptr_t value = handles.next;
    handles.next += 4;
    handles.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> objectOf(HANDLE handle) {
    if (handle == currentThreadPseudoHandle()) return currentThreadObject();
    HandleTable& handles = table();
    const std::lock_guard<std::mutex> lock(handles.mutex);
    const auto found = handles.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == handles.objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return found->second;
}

bool removeHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> removed;  // released after the lock, since closing may block
    HandleTable& handles = table();
    {
        const std::lock_guard<std::mutex> lock(handles.mutex);
        const auto found = handles.objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == handles.objects.end()) return false;
        removed = std::move(found->second);
        handles.objects.erase(found);
    }
    return true;
}

}  // namespace platform::win32

BOOL WINAPI CloseHandle(HANDLE object) {
    using namespace platform::win32;
    // Closing a pseudo-handle does nothing and succeeds.
    if (object == currentProcessPseudoHandle() || object == currentThreadPseudoHandle()) return TRUE;
    if (!removeHandle(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
