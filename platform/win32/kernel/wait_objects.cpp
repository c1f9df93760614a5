// WaitForSingleObject and WaitForMultipleObjects over the waitable kernel objects.
#include "win32/kernel/wait_objects.h"

#include <chrono>
#include <memory>
#include <vector>

#include "win32/text/system_errors.h"

namespace platform::win32 {

std::mutex& waitLock() {
    static std::mutex* lock = new std::mutex;  // threads may still wait while statics are destroyed
    return *lock;
}

std::condition_variable& waitCondition() {
    static std::condition_variable* condition = new std::condition_variable;
    return *condition;
}

namespace {

DWORD waitFor(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        return failWith(ERROR_INVALID_PARAMETER, WAIT_FAILED);
    }
    std::vector<std::shared_ptr<WaitableObject>> objects;
    objects.reserve(count);
    for (DWORD index = 0; index < count; ++index) {
        std::shared_ptr<WaitableObject> object = objectOf<WaitableObject>(handles[index]);
        if (!object) return failWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
        // Waiting for all of a list that names an object twice could never be satisfied at once.
        if (waitAll) {
            for (const auto& earlier : objects) {
                if (earlier == object) return failWith(ERROR_INVALID_PARAMETER, WAIT_FAILED);
            }
        }
        objects.push_back(std::move(object));
    }

    const DWORD thread = GetCurrentThreadId();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock<std::mutex> lock(waitLock());
    for (;;) {
        if (waitAll) {
            bool all = true;
            for (const auto& object : objects) all = all && object->isSignalled(thread);
            if (all) {
                DWORD result = WAIT_OBJECT_0;
                for (DWORD index = 0; index < count; ++index) {
                    if (objects[index]->acquire(thread) && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + index;
                }
                waitCondition().notify_all();
                return result;
            }
        } else {
            for (DWORD index = 0; index < count; ++index) {
                if (objects[index]->isSignalled(thread)) {
                    const bool abandoned = objects[index]->acquire(thread);
                    waitCondition().notify_all();
                    return (abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + index;
                }
            }
        }
        if (milliseconds == 0) return WAIT_TIMEOUT;
        if (milliseconds == INFINITE) {
            waitCondition().wait(lock);
        } else if (waitCondition().wait_until(lock, deadline) == std::cv_status::timeout &&
                   std::chrono::steady_clock::now() >= deadline) {
            // One last look: a state may have changed at the deadline.
            milliseconds = 0;
        }
    }
}

}  // namespace
}  // namespace platform::win32

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return platform::win32::waitFor(1, &handle, false, milliseconds);
}

DWORD WINAPI WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL) {
    return platform::win32::waitFor(1, &handle, false, milliseconds);
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    return platform::win32::waitFor(count, handles, waitAll != FALSE, milliseconds);
}

DWORD WINAPI WaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, BOOL) {
    return platform::win32::waitFor(count, handles, waitAll != FALSE, milliseconds);
}
