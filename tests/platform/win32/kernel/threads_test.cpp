// Threads the program starts: suspended starts, exit codes, waits on thread handles, and the
// current thread's pseudo-handle.
#include <gtest/gtest.h>

#include <process.h>
#include <windows.h>

#include <atomic>

namespace {

std::atomic<int> ran{0};

DWORD WINAPI returnParameter(LPVOID parameter) {
    ++ran;
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(parameter));
}

DWORD WINAPI exitEarly(LPVOID) {
    ExitThread(42);
}

unsigned WINAPI crtThread(void* parameter) {
    *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
    _endthreadex(7);
}

TEST(ThreadsTest, ThreadsRunAndEndWithTheirExitCode) {
    ran = 0;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, returnParameter, reinterpret_cast<LPVOID>(std::uintptr_t{5}), 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "an ended thread stays signalled";
    CloseHandle(thread);

    const HANDLE exiting = CreateThread(nullptr, 64 * 1024, exitEarly, nullptr, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(exiting, INFINITE), WAIT_OBJECT_0);
    GetExitCodeThread(exiting, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(exiting);

    DWORD crtThreadId = 0;
    unsigned crtId = 0;
    const auto crt = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, crtThread, &crtThreadId, 0, &crtId));
    ASSERT_NE(crt, nullptr);
    ASSERT_EQ(WaitForSingleObject(crt, INFINITE), WAIT_OBJECT_0);
    GetExitCodeThread(crt, &code);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(crtThreadId, crtId);
    EXPECT_NE(crtThreadId, GetCurrentThreadId());
    CloseHandle(crt);
}

TEST(ThreadsTest, SuspendedThreadsWaitForResume) {
    ran = 0;
    const HANDLE thread = CreateThread(nullptr, 0, returnParameter, nullptr, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(ran, 0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
    EXPECT_EQ(ResumeThread(thread), static_cast<DWORD>(-1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

TEST(ThreadsTest, TheCurrentThreadAndProcess) {
    const DWORD id = GetCurrentThreadId();
    EXPECT_EQ(GetCurrentThreadId(), id);
    EXPECT_EQ(id % 4, 0u);
    EXPECT_EQ(GetThreadId(GetCurrentThread()), id);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(GetCurrentThread(), &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseHandle(GetCurrentThread()));
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(_getpid()));
}

}  // namespace
