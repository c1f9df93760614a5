// Threads the program starts: suspended starts, exit codes, waits on thread handles, and the
// current thread's pseudo-handle.
#include <gtest/gtest.h>

#include <process.h>
#include <windows.h>

#include <atomic>
#include <vector>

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
    if (!IsDebuggerPresent()) DebugBreak();  // without a debugger the program carries on
}

TEST(ThreadsTest, AffinityMasksAreSubsetsOfTheProcesssAndReturnThePreviousOne) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    const DWORD_PTR lowest = process & (~process + 1);
    const DWORD_PTR previous = SetThreadAffinityMask(GetCurrentThread(), lowest);
    EXPECT_EQ(previous, process) << "the thread could run anywhere the process may";
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), process), lowest);

    SetLastError(0);
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    if (~system != 0) {
        EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), ~system), 0u) << "processors the system lacks";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(SetThreadAffinityMask(reinterpret_cast<HANDLE>(std::uintptr_t{0x1000}), process), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace

namespace {

TEST(SystemInfoTest, VersionIsWindows8ForEitherStructureAndRefusedForOtherSizes) {
    OSVERSIONINFOEXW extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&extended)));
    EXPECT_EQ(extended.dwMajorVersion, 6u);
    EXPECT_EQ(extended.dwMinorVersion, 2u);
    EXPECT_EQ(extended.dwBuildNumber, 9200u);
    EXPECT_EQ(extended.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(extended.wProductType, VER_NT_WORKSTATION);

    OSVERSIONINFOA plain{};
    plain.dwOSVersionInfoSize = sizeof plain;
    ASSERT_TRUE(GetVersionExA(&plain));
    EXPECT_EQ(plain.dwMajorVersion, 6u);
    EXPECT_EQ(plain.szCSDVersion[0], '\0');

    OSVERSIONINFOW wrongSize{};
    wrongSize.dwOSVersionInfoSize = sizeof wrongSize - 1;
    SetLastError(0);
    EXPECT_FALSE(GetVersionExW(&wrongSize));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST(SystemInfoTest, ProcessorsCoresAndCachesAgree) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    ASSERT_GE(info.dwNumberOfProcessors, 1u);
    EXPECT_EQ(info.dwAllocationGranularity, 65536u);
    EXPECT_GE(info.dwPageSize, 4096u);
    EXPECT_EQ(info.dwActiveProcessorMask, info.dwNumberOfProcessors >= 64 ? ~DWORD_PTR{0}
                                                                         : (DWORD_PTR{1} << info.dwNumberOfProcessors) - 1);

    DWORD length = 0;
    EXPECT_FALSE(GetLogicalProcessorInformation(nullptr, &length));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_EQ(length % sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION), 0u);
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records(length / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    DWORD tooShort = length - 1;
    EXPECT_FALSE(GetLogicalProcessorInformation(records.data(), &tooShort));
    EXPECT_EQ(tooShort, length);
    ASSERT_TRUE(GetLogicalProcessorInformation(records.data(), &length));
    // Every processor belongs to exactly one core and one package.
    DWORD_PTR cores = 0;
    DWORD_PTR packages = 0;
    for (const auto& record : records) {
        if (record.Relationship == RelationProcessorCore) {
            EXPECT_EQ(cores & record.ProcessorMask, 0u);
            cores |= record.ProcessorMask;
        } else if (record.Relationship == RelationProcessorPackage) {
            EXPECT_EQ(packages & record.ProcessorMask, 0u);
            packages |= record.ProcessorMask;
        } else if (record.Relationship == RelationCache) {
            EXPECT_GE(record.Cache.Level, 1);
            EXPECT_NE(record.ProcessorMask, 0u);
        }
    }
    EXPECT_EQ(cores, info.dwActiveProcessorMask);
    EXPECT_EQ(packages, info.dwActiveProcessorMask);

    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_EQ(system, info.dwActiveProcessorMask);
    EXPECT_NE(process, 0u);
    EXPECT_EQ(process & ~system, 0u);
    EXPECT_FALSE(GetProcessAffinityMask(reinterpret_cast<HANDLE>(std::uintptr_t{0x1000}), &process, &system));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SystemInfoTest, ExecutionStatesReturnTheThreadsPreviousOne) {
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED), ES_CONTINUOUS);
    EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)
        << "a single reset keeps the lasting state";
    EXPECT_EQ(SetThreadExecutionState(ES_USER_PRESENT), 0u);
    EXPECT_EQ(SetThreadExecutionState(ES_AWAYMODE_REQUIRED), 0u);
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS);
}

}  // namespace
