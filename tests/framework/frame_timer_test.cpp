#include "frame_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "win32/test_hooks.h"

using platform::win32::advancePerformanceCounterOverride;
using platform::win32::setPerformanceCounterOverride;

namespace {

constexpr LONGLONG ticksPerSecond = 1000000;

// Runs the timer on a counter that moves only by the steps each test gives it.
class FrameTimerTest : public testing::Test {
protected:
    FrameTimerTest() { setPerformanceCounterOverride(platform::win32::PerformanceCounterOverride{ticksPerSecond, 0}); }
    ~FrameTimerTest() override {
        setPerformanceCounterOverride(std::nullopt);
        platform::win32::setMessageBoxInterceptor(nullptr);
    }

    static void tickAfter(FrameTimer& timer, double seconds) {
        advancePerformanceCounterOverride(static_cast<LONGLONG>(std::llround(seconds * ticksPerSecond)));
        timer.tick();
    }
};

}  // namespace

TEST_F(FrameTimerTest, ZeroUntilTheFirstTickAndTheFirstFullSecond) {
    int messages = 0;
    platform::win32::setMessageBoxInterceptor([&](const platform::win32::MessageBoxCall&) { return ++messages, IDOK; });
    FrameTimer timer;
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(timer.frameTime(), 0.0f);
    EXPECT_EQ(timer.fps(), 0.0f);
    // The first frame is measured from construction, start-up included.
    tickAfter(timer, 0.75);
    EXPECT_FLOAT_EQ(timer.frameTime(), 0.75f);
    EXPECT_EQ(timer.fps(), 0.0f);
}

TEST_F(FrameTimerTest, FramesOfPointThreeSecondsRefreshOnTheFourth) {
    FrameTimer timer;
    for (int frame = 1; frame <= 3; ++frame) {
        tickAfter(timer, 0.3);
        EXPECT_FLOAT_EQ(timer.frameTime(), 0.3f);
        EXPECT_EQ(timer.fps(), 0.0f) << frame;
    }
    tickAfter(timer, 0.3);
    EXPECT_NEAR(timer.fps(), 4.0f / 1.2f, 1e-5f);

    // Counting restarted: three more frames of 0.3 s leave the rate as it was.
    const float rate = timer.fps();
    for (int frame = 0; frame < 3; ++frame) tickAfter(timer, 0.3);
    EXPECT_EQ(timer.fps(), rate);
}

TEST_F(FrameTimerTest, AWindowOfExactlyOneSecondWaitsForTheNextTick) {
    const struct {
        std::vector<double> frames;
        float fpsAfterLast;
    } cases[] = {
        {{0.5, 0.5}, 0.0f},
        {{0.5, 0.5, 0.25}, 3.0f / 1.25f},
        {{1.0}, 0.0f},
        {{1.0, 0.5}, 2.0f / 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames.size());
        FrameTimer timer;
        for (double seconds : c.frames) tickAfter(timer, seconds);
        EXPECT_FLOAT_EQ(timer.fps(), c.fpsAfterLast);
    }
}

TEST_F(FrameTimerTest, MissingCounterIsReportedAndConstructionGoesOn) {
    std::vector<platform::win32::MessageBoxCall> calls;
    platform::win32::setMessageBoxInterceptor([&](const platform::win32::MessageBoxCall& call) {
        calls.push_back(call);
        return IDOK;
    });
    setPerformanceCounterOverride(platform::win32::PerformanceCounterOverride{0, 0});
    FrameTimer timer;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, nullptr);
    EXPECT_EQ(calls[0].text, L"No support for high performance timer");
    EXPECT_EQ(calls[0].caption, L"ERROR");
    EXPECT_EQ(calls[0].type, UINT(MB_OK));

    tickAfter(timer, 0.1);
    EXPECT_FALSE(std::isfinite(timer.frameTime()));
}
