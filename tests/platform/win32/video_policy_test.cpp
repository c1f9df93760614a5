// Video starts only with a display or an explicit driver, and SDL's silent offscreen fallback
// is refused unless it was asked for.
#include <gtest/gtest.h>

#include "win32/user/video_policy.h"

namespace {

using platform::win32::acceptsChosenDriver;
using platform::win32::mayStartVideo;
using platform::win32::pinnedDriver;
using platform::win32::videoRetryDelayMilliseconds;

TEST(VideoPolicyTest, StartsWithAnExplicitDriverOrADisplay) {
    struct Case {
        const char* requested;
        bool display;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, false, false}, {"", false, false}, {nullptr, true, true}, {"offscreen", false, true}, {"x11", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.requested ? c.requested : "(unset)") << " display=" << c.display);
        EXPECT_EQ(mayStartVideo(c.requested, c.display), c.expected);
    }
}

TEST(VideoPolicyTest, OffscreenDriverOnlyWhenNamed) {
    struct Case {
        const char* requested;
        const char* chosen;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, "x11", true},          {nullptr, "offscreen", false},     {"x11", "offscreen", false},
        {"offscreen", "offscreen", true}, {"x11,offscreen", "offscreen", true}, {"wayland", "wayland", true},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.requested ? c.requested : "(unset)") << " -> " << (c.chosen ? c.chosen : "(none)"));
        EXPECT_EQ(acceptsChosenDriver(c.requested, c.chosen), c.expected);
    }
}

// With only an X display named, SDL must not wander off to Wayland or its offscreen driver when
// the X server is briefly unreachable; any explicit request or a Wayland display leaves SDL free.
TEST(VideoPolicyTest, PinsX11OnlyWhenTheXDisplayIsTheOnlyOneNamed) {
    struct Case {
        const char* requested;
        const char* x11Display;
        const char* waylandDisplay;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, ":1", nullptr, "x11"},        {"", ":1", "", "x11"},
        {nullptr, ":1", "wayland-0", nullptr},  {"offscreen", ":1", nullptr, nullptr},
        {"x11", ":1", nullptr, nullptr},        {nullptr, nullptr, nullptr, nullptr},
        {nullptr, "", nullptr, nullptr},        {nullptr, nullptr, "wayland-0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)")
                                        << " DISPLAY=" << (c.x11Display ? c.x11Display : "(unset)")
                                        << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)"));
        const char* pinned = pinnedDriver(c.requested, c.x11Display, c.waylandDisplay);
        EXPECT_STREQ(pinned, c.expected);
    }
}

// The waits before each retry grow, stay short in all (an X server's reset takes milliseconds),
// and end: a display that is gone for good fails the start.
TEST(VideoPolicyTest, RetriesABriefPeriodWithGrowingWaits) {
    int total = 0;
    int previous = 0;
    int attempt = 1;
    for (; videoRetryDelayMilliseconds(attempt) >= 0; ++attempt) {
        const int delay = videoRetryDelayMilliseconds(attempt);
        EXPECT_GE(delay, previous) << "attempt " << attempt;
        EXPECT_GT(delay, 0) << "attempt " << attempt;
        previous = delay;
        total += delay;
    }
    EXPECT_GE(attempt - 1, 3) << "a few retries at least";
    EXPECT_GE(total, 500) << "long enough to outlast an X server's reset";
    EXPECT_LE(total, 3000) << "short enough not to hold up a program whose display is gone";
    EXPECT_LT(videoRetryDelayMilliseconds(0), 0);
}

}  // namespace
