// Events, semaphores and mutexes through WaitForSingleObject and WaitForMultipleObjects: what a
// satisfied wait takes, timeouts, wait-all, abandonment and names.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

DWORD waitNow(HANDLE handle) { return WaitForSingleObject(handle, 0); }

TEST(WaitTest, EventsResetAsTheyWereMade) {
    const HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(waitNow(manual), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(manual, 5), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(SetEvent(manual));
    EXPECT_EQ(waitNow(manual), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(manual), WAIT_OBJECT_0) << "a manual-reset event stays set";
    ASSERT_TRUE(ResetEvent(manual));
    EXPECT_EQ(waitNow(manual), static_cast<DWORD>(WAIT_TIMEOUT));

    EXPECT_EQ(waitNow(automatic), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(automatic), static_cast<DWORD>(WAIT_TIMEOUT)) << "one wait resets an auto-reset event";

    const HANDLE fromFlags = CreateEventExW(nullptr, nullptr, CREATE_EVENT_MANUAL_RESET | CREATE_EVENT_INITIAL_SET,
                                            EVENT_ALL_ACCESS);
    EXPECT_EQ(waitNow(fromFlags), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(fromFlags), WAIT_OBJECT_0);
    for (HANDLE handle : {manual, automatic, fromFlags}) EXPECT_TRUE(CloseHandle(handle));
}

TEST(WaitTest, SemaphoresCountAndRefuseToPassTheirMaximum) {
    EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateSemaphoreW(nullptr, 0, 0, nullptr), nullptr);
    const HANDLE semaphore = CreateSemaphoreW(nullptr, 2, 3, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(waitNow(semaphore), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(semaphore), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(semaphore), static_cast<DWORD>(WAIT_TIMEOUT));
    LONG previous = -1;
    ASSERT_TRUE(ReleaseSemaphore(semaphore, 3, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(waitNow(semaphore), WAIT_OBJECT_0);
    EXPECT_EQ(waitNow(semaphore), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(semaphore);
}

TEST(WaitTest, MutexesAreRecursiveOwnedAndAbandoned) {
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(waitNow(mutex), WAIT_OBJECT_0) << "the owner takes it again";
    DWORD otherThread = 0;
    std::thread([&] { otherThread = waitNow(mutex); }).join();
    EXPECT_EQ(otherThread, static_cast<DWORD>(WAIT_TIMEOUT));
    std::thread([&] {
        EXPECT_FALSE(ReleaseMutex(mutex));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    }).join();
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));

    // A thread that ends owning the mutex abandons it; the next owner is told.
    std::thread([&] { EXPECT_EQ(waitNow(mutex), WAIT_OBJECT_0); }).join();
    EXPECT_EQ(waitNow(mutex), static_cast<DWORD>(WAIT_ABANDONED));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(waitNow(mutex), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
}

TEST(WaitTest, WaitingForSeveralObjects) {
    const HANDLE events[3] = {CreateEventW(nullptr, FALSE, FALSE, nullptr), CreateEventW(nullptr, FALSE, TRUE, nullptr),
                              CreateEventW(nullptr, FALSE, TRUE, nullptr)};
    // Any: the lowest signalled index, and only it is taken.
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // All: nothing is taken until all are signalled.
    SetEvent(events[0]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_OBJECT_0) << "the timed-out wait-all took nothing";
    SetEvent(events[0]);
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // A wait that another thread's SetEvent ends.
    std::thread setter([&] { SetEvent(events[2]); });
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
    setter.join();

    const HANDLE twice[2] = {events[0], events[0]};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, events, FALSE, 0), WAIT_FAILED);
    for (HANDLE event : events) CloseHandle(event);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(WaitTest, NamesShareOneObjectWithinTheProcess) {
    const HANDLE first = CreateEventW(nullptr, TRUE, FALSE, L"Tessera.Ready");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    const HANDLE second = CreateEventA(nullptr, FALSE, TRUE, "Tessera.Ready");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(waitNow(second), static_cast<DWORD>(WAIT_TIMEOUT)) << "the second name opens the first event as made";
    SetEvent(second);
    EXPECT_EQ(waitNow(first), WAIT_OBJECT_0);
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, L"Tessera.Ready"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(first);
    CloseHandle(second);
    // With every handle closed the name is free again.
    const HANDLE again = CreateMutexW(nullptr, FALSE, L"Tessera.Ready");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(again);
}

}  // namespace
