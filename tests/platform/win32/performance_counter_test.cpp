// The performance counter and the override that makes frame times exact.
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/test_hooks.h"

namespace {

using platform::win32::PerformanceCounterOverride;

class PerformanceCounterTest : public ::testing::Test {
protected:
    void TearDown() override { platform::win32::setPerformanceCounterOverride(std::nullopt); }
};

TEST_F(PerformanceCounterTest, RealCounterHasAFrequencyAndNeverGoesBack) {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER first{};
    LARGE_INTEGER second{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    ASSERT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_GE(second.QuadPart, first.QuadPart);
}

TEST_F(PerformanceCounterTest, OverrideReportsExactlyWhatTheTestSets) {
    platform::win32::setPerformanceCounterOverride(PerformanceCounterOverride{1000, 5000});
    LARGE_INTEGER value{};
    ASSERT_TRUE(QueryPerformanceFrequency(&value));
    EXPECT_EQ(value.QuadPart, 1000);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 5000);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 5000) << "the overriding counter does not run by itself";

    platform::win32::advancePerformanceCounterOverride(300);
    ASSERT_TRUE(QueryPerformanceCounter(&value));
    EXPECT_EQ(value.QuadPart, 5300);
}

TEST_F(PerformanceCounterTest, ZeroFrequencyFailsLikeAMachineWithoutACounter) {
    platform::win32::setPerformanceCounterOverride(PerformanceCounterOverride{0, 0});
    LARGE_INTEGER frequency{};
    frequency.QuadPart = 7;
    EXPECT_FALSE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 0);
}

TEST_F(PerformanceCounterTest, AdvancingWithoutOverrideChangesNothingAndNullOutputsFail) {
    platform::win32::advancePerformanceCounterOverride(100);
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 1000) << "still the real counter";
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

}  // namespace
