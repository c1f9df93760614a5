// Threads: those the program starts with CreateThread or _beginthreadex, and the calling thread
// as a kernel object. Thread ids are the layer's own, multiples of four as on Windows, given out
// once each; threads the layer did not start get theirs on first use.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>

#include <process.h>

#include "win32/text/system_errors.h"
#include "win32/kernel/wait_objects.h"

namespace platform::win32 {
namespace {

std::atomic<DWORD> nextThreadId{4};
thread_local DWORD currentThreadId = 0;

DWORD newThreadId() { return nextThreadId.fetch_add(4); }

class ThreadObject : public WaitableObject {
public:
    ThreadObject(DWORD id, DWORD suspendCount) : id(id), suspendCount(suspendCount) {}
    bool isSignalled(DWORD) const override { return finished; }
    bool acquire(DWORD) override { return false; }

    const DWORD id;
    // The rest is guarded by waitLock(). The POSIX thread is known once it runs and is used only
    // while the thread has not finished (finishing takes the lock).
    std::optional<pthread_t> posixThread;
    DWORD suspendCount;
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
};

struct Start {
    std::shared_ptr<ThreadObject> thread;
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
};

thread_local std::shared_ptr<ThreadObject> currentThread;
thread_local DWORD pendingExitCode = 0;

void finish(ThreadObject& thread, DWORD exitCode) {
    const std::lock_guard<std::mutex> lock(waitLock());
    thread.exitCode = exitCode;
    thread.finished = true;
    waitCondition().notify_all();
}

// Threads the layer did not start are marked finished when they end.
struct ForeignThreadEnd {
    ~ForeignThreadEnd() {
        if (currentThread && !currentThread->finished) finish(*currentThread, 0);
    }
};
thread_local ForeignThreadEnd foreignThreadEnd;

void* runThread(void* argument) {
    const std::unique_ptr<Start> start(static_cast<Start*>(argument));
    currentThreadId = start->thread->id;
    currentThread = start->thread;
    {
        std::unique_lock<std::mutex> lock(waitLock());
        waitCondition().wait(lock, [&] { return start->thread->suspendCount == 0; });
    }
    // Marks the thread finished whether the routine returns or the thread calls ExitThread,
    // which unwinds the stack to here.
    struct Finish {
        ThreadObject& thread;
        ~Finish() { finish(thread, pendingExitCode); }
    } finishing{*start->thread};
    pendingExitCode = start->routine(start->parameter);
    return nullptr;
}

// The handle of a new thread, or null with the error that pthread_create gave (as errno).
HANDLE startThread(SIZE_T stackSize, LPTHREAD_START_ROUTINE routine, LPVOID parameter, DWORD flags, DWORD* threadId,
                   int& error) {
    auto thread = std::make_shared<ThreadObject>(newThreadId(), (flags & CREATE_SUSPENDED) ? 1 : 0);
    auto start = std::make_unique<Start>(Start{thread, routine, parameter});
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize > 0) {
        const SIZE_T page = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
        const SIZE_T rounded = (std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN) + page - 1) / page * page;
        pthread_attr_setstacksize(&attributes, rounded);
    }
    pthread_t posixThread;
    error = pthread_create(&posixThread, &attributes, runThread, start.get());
    pthread_attr_destroy(&attributes);
    if (error != 0) return nullptr;
    start.release();  // the thread owns it now
    {
        const std::lock_guard<std::mutex> lock(waitLock());
        thread->posixThread = posixThread;
    }
    if (threadId) *threadId = thread->id;
    return insertHandle(std::move(thread));
}

}  // namespace

std::shared_ptr<KernelObject> currentThreadObject() {
    if (!currentThread) {
        currentThread = std::make_shared<ThreadObject>(GetCurrentThreadId(), 0);
        const std::lock_guard<std::mutex> lock(waitLock());
        currentThread->posixThread = pthread_self();
    }
    return currentThread;
}

}  // namespace platform::win32

using namespace platform::win32;

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                           LPVOID parameter, DWORD creationFlags, LPDWORD threadId) {
    if (!startAddress) return failWith(ERROR_INVALID_PARAMETER, HANDLE{});
    int error = 0;
    const HANDLE thread = startThread(stackSize, startAddress, parameter, creationFlags, threadId, error);
    if (!thread) SetLastError(error == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : errorFromErrno(error));
    return thread;
}

DWORD WINAPI ResumeThread(HANDLE handle) {
    const std::shared_ptr<ThreadObject> thread = objectOf<ThreadObject>(handle);
    if (!thread) return static_cast<DWORD>(-1);
    const std::lock_guard<std::mutex> lock(waitLock());
    const DWORD previous = thread->suspendCount;
    if (previous > 0 && --thread->suspendCount == 0) waitCondition().notify_all();
    return previous;
}

void WINAPI ExitThread(DWORD exitCode) {
    pendingExitCode = exitCode;
    if (currentThread) {
        // A thread the layer did not start has no frame of ours to unwind to.
        finish(*currentThread, exitCode);
    }
    pthread_exit(nullptr);
}

BOOL WINAPI GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    const std::shared_ptr<ThreadObject> thread = objectOf<ThreadObject>(handle);
    if (!thread) return FALSE;
    if (!exitCode) return failWith(ERROR_INVALID_PARAMETER);
    const std::lock_guard<std::mutex> lock(waitLock());
    *exitCode = thread->exitCode;
    return TRUE;
}

// The mask must be a non-empty subset of the process's; the previous mask is returned.
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE handle, DWORD_PTR affinityMask) {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask);
    const std::shared_ptr<ThreadObject> thread = objectOf<ThreadObject>(handle);
    if (!thread) return 0;
    if (affinityMask == 0 || (affinityMask & ~processMask) != 0) return failWith(ERROR_INVALID_PARAMETER, DWORD_PTR{0});
    const std::lock_guard<std::mutex> lock(waitLock());
    // A finished thread keeps no affinity; Windows answers with the process's mask.
    if (thread->finished || !thread->posixThread) return processMask;
    cpu_set_t previous;
    CPU_ZERO(&previous);
    DWORD_PTR previousMask = processMask;
    if (pthread_getaffinity_np(*thread->posixThread, sizeof previous, &previous) == 0) {
        previousMask = 0;
        for (int cpu = 0; cpu < 64; ++cpu)
            if (CPU_ISSET(cpu, &previous)) previousMask |= DWORD_PTR{1} << cpu;
        previousMask &= processMask;
    }
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    for (int cpu = 0; cpu < 64; ++cpu)
        if (affinityMask & (DWORD_PTR{1} << cpu)) CPU_SET(cpu, &wanted);
    const int error = pthread_setaffinity_np(*thread->posixThread, sizeof wanted, &wanted);
    if (error != 0) return failWith(errorFromErrno(error), DWORD_PTR{0});
    return previousMask;
}

DWORD WINAPI GetThreadId(HANDLE handle) {
    const std::shared_ptr<ThreadObject> thread = objectOf<ThreadObject>(handle);
    return thread ? thread->id : 0;
}

HANDLE WINAPI GetCurrentThread() { return currentThreadPseudoHandle(); }

HANDLE WINAPI GetCurrentProcess() { return currentProcessPseudoHandle(); }

DWORD WINAPI GetCurrentThreadId() {
    if (currentThreadId == 0) currentThreadId = newThreadId();
    return currentThreadId;
}

DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

std::uintptr_t _beginthreadex(void*, unsigned stackSize, unsigned(WINAPI* startAddress)(void*), void* argumentList,
                              unsigned initFlag, unsigned* threadAddress) {
    if (!startAddress) {
        errno = EINVAL;
        return 0;
    }
    int error = 0;
    DWORD id = 0;
    // The routine's unsigned result is the thread's exit code, as with CreateThread.
    const HANDLE thread = startThread(stackSize, startAddress, argumentList, initFlag, &id, error);
    if (!thread) {
        errno = error == EAGAIN ? EAGAIN : EINVAL;
        return 0;
    }
    if (threadAddress) *threadAddress = id;
    return reinterpret_cast<std::uintptr_t>(thread);
}

void _endthreadex(unsigned returnCode) { ExitThread(returnCode); }

int _getpid() { return static_cast<int>(::getpid()); }
