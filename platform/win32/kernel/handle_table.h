// The process's one table of kernel-object handles. Files, find searches, threads, events,
// semaphores and mutexes are all kernel objects; a handle names one until it is closed, and a
// handle value is never handed out twice, so a stale handle fails as an unknown one does. The
// table holds shared references, so an object a call is using outlives a CloseHandle racing it.
#pragma once

#include <windows.h>

#include <memory>

namespace platform::win32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HANDLE insertHandle(std::shared_ptr<KernelObject> object);

// The object a handle names, or null (and ERROR_INVALID_HANDLE set) when it names none or one of
// another type. GetCurrentThread's pseudo-handle names the calling thread.
std::shared_ptr<KernelObject> objectOf(HANDLE handle);
template <typename Object>
std::shared_ptr<Object> objectOf(HANDLE handle) {
    std::shared_ptr<Object> object = std::dynamic_pointer_cast<Object>(objectOf(handle));
    if (!object) SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

// Takes a handle out of the table; false when it named nothing.
bool removeHandle(HANDLE handle);

// The pseudo-handles that GetCurrentProcess and GetCurrentThread return.
inline HANDLE currentProcessPseudoHandle() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }
inline HANDLE currentThreadPseudoHandle() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }

// The calling thread as a kernel object (made on first use for threads the layer did not start).
std::shared_ptr<KernelObject> currentThreadObject();

}  // namespace platform::win32
