// Events, semaphores and mutexes: the waitable objects a program makes itself, by name or not.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "win32/text/system_errors.h"
#include "win32/kernel/wait_objects.h"

namespace platform::win32 {
namespace {

class Event : public WaitableObject {
public:
    Event(bool manualReset, bool signalled) : manualReset(manualReset), signalled(signalled) {}
    bool isSignalled(DWORD) const override { return signalled; }
    bool acquire(DWORD) override {
        if (!manualReset) signalled = false;
        return false;
    }
    void set(bool value) { signalled = value; }

private:
    const bool manualReset;
    bool signalled;
};

class Semaphore : public WaitableObject {
public:
    Semaphore(LONG count, LONG maximum) : count(count), maximum(maximum) {}
    bool isSignalled(DWORD) const override { return count > 0; }
    bool acquire(DWORD) override {
        --count;
        return false;
    }
    // False, changing nothing, when the count would pass the maximum.
    bool release(LONG releaseCount, LONG& previous) {
        previous = count;
        if (releaseCount > maximum - count) return false;
        count += releaseCount;
        return true;
    }

private:
    LONG count;
    const LONG maximum;
};

class Mutex;

// The mutexes the calling thread owns; those still owned when it ends are abandoned.
struct OwnedMutexes {
    ~OwnedMutexes();
    std::vector<std::weak_ptr<Mutex>> mutexes;
};
thread_local OwnedMutexes ownedMutexes;

class Mutex : public WaitableObject, public std::enable_shared_from_this<Mutex> {
public:
    bool isSignalled(DWORD threadId) const override { return owner == 0 || owner == threadId; }
    bool acquire(DWORD threadId) override {
        if (owner != threadId) ownedMutexes.mutexes.push_back(weak_from_this());
        owner = threadId;
        ++recursion;
        const bool wasAbandoned = abandoned;
        abandoned = false;
        return wasAbandoned;
    }
    // Called by the owning thread, whose list of owned mutexes it keeps.
    bool release(DWORD threadId) {
        if (owner != threadId) return false;
        if (--recursion == 0) {
            owner = 0;
            std::vector<std::weak_ptr<Mutex>>& owned = ownedMutexes.mutexes;
            owned.erase(std::remove_if(owned.begin(), owned.end(),
                                       [this](const std::weak_ptr<Mutex>& entry) { return entry.lock().get() == this; }),
                        owned.end());
        }
        return true;
    }
    void abandon(DWORD threadId) {
        if (owner != threadId) return;
        owner = 0;
        recursion = 0;
        abandoned = true;
    }

private:
    DWORD owner = 0;
    LONG recursion = 0;
    bool abandoned = false;
};

OwnedMutexes::~OwnedMutexes() {
    const DWORD thread = GetCurrentThreadId();
    const std::lock_guard<std::mutex> lock(waitLock());
    for (const auto& owned : mutexes) {
        if (const std::shared_ptr<Mutex> mutex = owned.lock()) mutex->abandon(thread);
    }
    waitCondition().notify_all();
}

// Named objects share one namespace of this process, whatever their kind.
std::map<std::wstring, std::weak_ptr<KernelObject>>& namedObjects() {
    static auto* names = new std::map<std::wstring, std::weak_ptr<KernelObject>>;
    return *names;
}

// A handle to the object of that name, made by make when there is none; see CreateEventW.
template <typename Object, typename Make>
HANDLE createNamed(LPCWSTR name, Make make) {
    if (name == nullptr || *name == L'\0') {
        SetLastError(ERROR_SUCCESS);
        return insertHandle(make());
    }
    std::shared_ptr<KernelObject> object;
    bool existed = false;
    {
        const std::lock_guard<std::mutex> lock(waitLock());
        std::weak_ptr<KernelObject>& slot = namedObjects()[name];
        object = slot.lock();
        existed = object != nullptr;
        if (existed && !std::dynamic_pointer_cast<Object>(object)) return failWith(ERROR_INVALID_HANDLE, HANDLE{});
        if (!existed) {
            object = make();
            slot = object;
        }
    }
    const HANDLE handle = insertHandle(std::move(object));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

std::wstring wideName(LPCSTR name) { return name ? wideFromUtf8(name) : std::wstring(); }

HANDLE createEvent(LPCWSTR name, bool manualReset, bool initialState) {
    return createNamed<Event>(name, [&] { return std::make_shared<Event>(manualReset, initialState); });
}

HANDLE createSemaphore(LPCWSTR name, LONG initialCount, LONG maximumCount) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        return failWith(ERROR_INVALID_PARAMETER, HANDLE{});
    }
    return createNamed<Semaphore>(name, [&] { return std::make_shared<Semaphore>(initialCount, maximumCount); });
}

HANDLE createMutex(LPCWSTR name, bool initialOwner) {
    const HANDLE handle = createNamed<Mutex>(name, [] { return std::make_shared<Mutex>(); });
    // An existing mutex is not taken by naming it, as documented.
    if (handle && initialOwner && GetLastError() != ERROR_ALREADY_EXISTS) {
        const std::lock_guard<std::mutex> lock(waitLock());
        objectOf<Mutex>(handle)->acquire(GetCurrentThreadId());
    }
    return handle;
}

bool setEvent(HANDLE handle, bool signalled) {
    const std::shared_ptr<Event> event = objectOf<Event>(handle);
    if (!event) return false;
    const std::lock_guard<std::mutex> lock(waitLock());
    event->set(signalled);
    if (signalled) waitCondition().notify_all();
    return true;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return createEvent(name, manualReset != FALSE, initialState != FALSE);
}

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
    const std::wstring wide = wideName(name);
    return createEvent(name ? wide.c_str() : nullptr, manualReset != FALSE, initialState != FALSE);
}

HANDLE WINAPI CreateEventExW(LPSECURITY_ATTRIBUTES, LPCWSTR name, DWORD flags, DWORD) {
    return createEvent(name, (flags & CREATE_EVENT_MANUAL_RESET) != 0, (flags & CREATE_EVENT_INITIAL_SET) != 0);
}

BOOL WINAPI SetEvent(HANDLE event) { return setEvent(event, true) ? TRUE : FALSE; }

BOOL WINAPI ResetEvent(HANDLE event) { return setEvent(event, false) ? TRUE : FALSE; }

HANDLE WINAPI CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR name) {
    return createSemaphore(name, initialCount, maximumCount);
}

HANDLE WINAPI CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
    const std::wstring wide = wideName(name);
    return createSemaphore(name ? wide.c_str() : nullptr, initialCount, maximumCount);
}

HANDLE WINAPI CreateSemaphoreExW(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCWSTR name, DWORD,
                                 DWORD) {
    return createSemaphore(name, initialCount, maximumCount);
}

BOOL WINAPI ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
    const std::shared_ptr<Semaphore> semaphore = objectOf<Semaphore>(handle);
    if (!semaphore) return FALSE;
    if (releaseCount <= 0) return failWith(ERROR_INVALID_PARAMETER);
    const std::lock_guard<std::mutex> lock(waitLock());
    LONG previous = 0;
    if (!semaphore->release(releaseCount, previous)) return failWith(ERROR_TOO_MANY_POSTS);
    if (previousCount) *previousCount = previous;
    waitCondition().notify_all();
    return TRUE;
}

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name) {
    return createMutex(name, initialOwner != FALSE);
}

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
    const std::wstring wide = wideName(name);
    return createMutex(name ? wide.c_str() : nullptr, initialOwner != FALSE);
}

HANDLE WINAPI CreateMutexExW(LPSECURITY_ATTRIBUTES, LPCWSTR name, DWORD flags, DWORD) {
    return createMutex(name, (flags & CREATE_MUTEX_INITIAL_OWNER) != 0);
}

BOOL WINAPI ReleaseMutex(HANDLE handle) {
    const std::shared_ptr<Mutex> mutex = objectOf<Mutex>(handle);
    if (!mutex) return FALSE;
    const std::lock_guard<std::mutex> lock(waitLock());
    if (!mutex->release(GetCurrentThreadId())) return failWith(ERROR_NOT_OWNER);
    waitCondition().notify_all();
    return TRUE;
}
