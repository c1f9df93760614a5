// The present pacer's decisions, on times given in refresh periods of a 60 Hz output: when each
// present may be shown, and until when the swap chain waits before swapping it.
#include "dxgi/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::d3d11::PresentPacer;

// One Present: asked for at `askedAt`, its swap taking `swapTook` once issued; when the pacer
// lets it be shown and until when the swap chain waits before swapping (all in periods).
struct Step {
    double askedAt;
    unsigned interval;
    double swapTook;
    double shownAt;
    double waitUntil;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

const Scenario kScenarios[] = {
    {"interval 1 holds frames drawn at once to one a refresh",
     {{100.3, 1, 0.0, 100.3, 100.3}, {100.31, 1, 0.0, 101.0, 101.0}, {101.01, 1, 0.0, 102.0, 102.0},
      {102.01, 1, 0.0, 103.0, 103.0}}},
    {"interval 0 is never held",
     {{100.3, 0, 0.0, 100.3, 100.3}, {100.31, 0, 0.0, 100.31, 100.31}, {100.32, 0, 0.0, 100.32, 100.32}}},
    {"interval 0 after paced presents is not held",
     {{100.3, 1, 0.0, 100.3, 100.3}, {100.31, 1, 0.0, 101.0, 101.0}, {101.01, 0, 0.0, 101.01, 101.01}}},
    {"interval 3 holds to every third refresh",
     {{100.3, 3, 0.0, 100.3, 100.3}, {100.31, 3, 0.0, 103.0, 103.0}, {103.01, 3, 0.0, 106.0, 106.0}}},
    {"a late frame is shown at once and the next may catch up",
     {{100.3, 1, 0.0, 100.3, 100.3}, {101.5, 1, 0.0, 101.5, 101.5}, {101.6, 1, 0.0, 102.0, 102.0}}},
    {"a driver whose swap waited is left to wait for the last refresh",
     {{100.3, 1, 0.7, 100.3, 100.3}, {101.0, 1, 1.0, 102.0, 101.0}, {102.0, 2, 1.0, 104.0, 103.0}}},
    {"a driver whose swap stops waiting is paced again",
     {{100.3, 1, 0.7, 100.3, 100.3}, {101.0, 1, 0.0, 102.0, 101.0}, {101.01, 1, 0.0, 102.0, 102.0}}},
};

TEST(PresentPacerTest, HoldsNonzeroIntervalsToTheRefreshWhereTheDriverDoesNot) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        PresentPacer pacer(60.0);
        const double period = pacer.period();
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = scenario.steps[i];
            const double shownAt = pacer.presentTime(step.askedAt * period, step.interval);
            EXPECT_NEAR(shownAt / period, step.shownAt, 1e-6);
            const double waitUntil = pacer.waitBeforeSwap(shownAt);
            EXPECT_NEAR(std::max(waitUntil, step.askedAt * period) / period, step.waitUntil, 1e-6);
            const double swapStart = std::max(waitUntil, step.askedAt * period);
            pacer.presented(swapStart, swapStart + step.swapTook * period, step.interval);
        }
    }
}

TEST(PresentPacerTest, VerticalBlanksFollowTheRefreshRate) {
    struct Case {
        double hz;
        double period;
    };
    for (const Case& c : {Case{60.0, 1.0 / 60.0}, Case{144.0, 1.0 / 144.0}, Case{0.0, 1.0 / 60.0}, Case{-5.0, 1.0 / 60.0}}) {
        SCOPED_TRACE(c.hz);
        const PresentPacer pacer(c.hz);
        EXPECT_DOUBLE_EQ(pacer.period(), c.period);
        EXPECT_NEAR(pacer.nextVBlank(10.3 * c.period), 11.0 * c.period, 1e-9);
        EXPECT_NEAR(pacer.lastVBlank(10.3 * c.period), 10.0 * c.period, 1e-9);
        EXPECT_NEAR(pacer.nextVBlank(11.0 * c.period), 11.0 * c.period, 1e-9);
    }
}

}  // namespace
