// Kernel objects a thread can wait for. Every waitable object keeps its state under one lock
// shared by all of them, so a wait for several objects sees and takes them at one instant, as
// WaitForMultipleObjects with waitAll must.
#pragma once

#include <condition_variable>
#include <mutex>

#include "win32/kernel/handle_table.h"

namespace platform::win32 {

class WaitableObject : public KernelObject {
public:
    // Both are called with waitLock() held.
    virtual bool isSignalled(DWORD threadId) const = 0;
    // What a satisfied wait does to the object; true when it was an abandoned mutex.
    virtual bool acquire(DWORD threadId) = 0;
};

std::mutex& waitLock();
// Waiters sleep on it; whoever changes a state under waitLock() notifies all of them.
std::condition_variable& waitCondition();

}  // namespace platform::win32
