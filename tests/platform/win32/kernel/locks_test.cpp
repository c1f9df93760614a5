// The locks inside a program's own structures: critical sections, SRW locks, condition
// variables, one-time initialisation and the interlocked operations.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 20000;

TEST(LocksTest, CriticalSectionsAreRecursiveAndExclusive) {
    CRITICAL_SECTION section;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 100));
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    EXPECT_EQ(section.RecursionCount, 2);
    EXPECT_EQ(section.OwningThread, reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(GetCurrentThreadId())));
    BOOL enteredElsewhere = TRUE;
    std::thread([&] { enteredElsewhere = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(enteredElsewhere);
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        enteredElsewhere = TryEnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(enteredElsewhere);

    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                EnterCriticalSection(&section);
                EnterCriticalSection(&section);
                ++counter;
                LeaveCriticalSection(&section);
                LeaveCriticalSection(&section);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, long{kThreads} * kRounds);
    DeleteCriticalSection(&section);
}

TEST(LocksTest, SrwLocksShareReadingAndExcludeWriting) {
    SRWLOCK lock = SRWLOCK_INIT;
    AcquireSRWLockShared(&lock);
    EXPECT_TRUE(TryAcquireSRWLockShared(&lock));
    EXPECT_FALSE(TryAcquireSRWLockExclusive(&lock));
    ReleaseSRWLockShared(&lock);
    ReleaseSRWLockShared(&lock);
    EXPECT_TRUE(TryAcquireSRWLockExclusive(&lock));
    EXPECT_FALSE(TryAcquireSRWLockShared(&lock));
    ReleaseSRWLockExclusive(&lock);

    long counter = 0;
    LONG readersSawTorn = 0;
    long pair[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                if (t % 2 == 0) {
                    AcquireSRWLockExclusive(&lock);
                    ++counter;
                    ++pair[0];
                    ++pair[1];
                    ReleaseSRWLockExclusive(&lock);
                } else {
                    AcquireSRWLockShared(&lock);
                    if (pair[0] != pair[1]) InterlockedIncrement(&readersSawTorn);
                    ReleaseSRWLockShared(&lock);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, long{kThreads / 2} * kRounds);
    EXPECT_EQ(readersSawTorn, 0);
}

TEST(LocksTest, ConditionVariablesWakeSleepersAndTimeOut) {
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    SRWLOCK lock = SRWLOCK_INIT;

    EnterCriticalSection(&section);
    EXPECT_FALSE(SleepConditionVariableCS(&condition, &section, 5));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    EXPECT_EQ(section.RecursionCount, 1) << "held again after the timeout";
    LeaveCriticalSection(&section);

    // A queue of items handed from producers to consumers, under each kind of lock.
    int items = 0;
    int consumed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                if (t % 2 == 0) {
                    AcquireSRWLockExclusive(&lock);
                    ++items;
                    ReleaseSRWLockExclusive(&lock);
                    WakeConditionVariable(&condition);
                } else {
                    AcquireSRWLockExclusive(&lock);
                    while (items == 0) SleepConditionVariableSRW(&condition, &lock, INFINITE, 0);
                    --items;
                    ++consumed;
                    ReleaseSRWLockExclusive(&lock);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(consumed, kThreads / 2 * 500);
    EXPECT_EQ(items, 0);

    bool ready = false;
    std::thread waiter([&] {
        EnterCriticalSection(&section);
        EnterCriticalSection(&section);
        while (!ready) SleepConditionVariableCS(&condition, &section, INFINITE);
        EXPECT_EQ(section.RecursionCount, 2);
        LeaveCriticalSection(&section);
        LeaveCriticalSection(&section);
    });
    EnterCriticalSection(&section);
    ready = true;
    LeaveCriticalSection(&section);
    WakeAllConditionVariable(&condition);
    waiter.join();
    DeleteCriticalSection(&section);
}

BOOL WINAPI countCalls(PINIT_ONCE, PVOID parameter, PVOID* context) {
    InterlockedIncrement(static_cast<LONG*>(parameter));
    *context = reinterpret_cast<PVOID>(std::uintptr_t{0x1230});
    return TRUE;
}

BOOL WINAPI failFirst(PINIT_ONCE, PVOID parameter, PVOID*) {
    return InterlockedIncrement(static_cast<LONG*>(parameter)) > 1;
}

TEST(LocksTest, InitOnceRunsItsFunctionOnce) {
    INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    LONG calls = 0;
    std::vector<std::thread> threads;
    std::vector<PVOID> contexts(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] { EXPECT_TRUE(InitOnceExecuteOnce(&once, countCalls, &calls, &contexts[t])); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(calls, 1);
    for (PVOID context : contexts) EXPECT_EQ(context, reinterpret_cast<PVOID>(std::uintptr_t{0x1230}));

    INIT_ONCE retried;
    InitOnceInitialize(&retried);
    LONG attempts = 0;
    EXPECT_FALSE(InitOnceExecuteOnce(&retried, failFirst, &attempts, nullptr));
    EXPECT_TRUE(InitOnceExecuteOnce(&retried, failFirst, &attempts, nullptr));
    EXPECT_TRUE(InitOnceExecuteOnce(&retried, failFirst, &attempts, nullptr));
    EXPECT_EQ(attempts, 2);
}

TEST(LocksTest, InterlockedOperationsReturnWhatTheyDocument) {
    LONG value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 1), 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 20, 10), 10);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(InterlockedCompareExchange(&value, 30, 10), 20);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(InterlockedOr(&value, 1), 20);
    EXPECT_EQ(InterlockedAnd(&value, 1), 21);
    EXPECT_EQ(value, 1);
    LONGLONG wide = 1LL << 40;
    EXPECT_EQ(InterlockedIncrement64(&wide), (1LL << 40) + 1);
    EXPECT_EQ(InterlockedCompareExchange64(&wide, 0, (1LL << 40) + 1), (1LL << 40) + 1);
    EXPECT_EQ(wide, 0);
    PVOID pointer = nullptr;
    EXPECT_EQ(InterlockedCompareExchangePointer(&pointer, &wide, nullptr), nullptr);
    EXPECT_EQ(pointer, &wide);
    EXPECT_EQ(InterlockedExchangePointer(&pointer, nullptr), &wide);
}

}  // namespace
