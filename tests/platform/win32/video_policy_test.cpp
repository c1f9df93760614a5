// Video starts only with a display or an explicit driver, and SDL's silent offscreen fallback
// is refused unless it was asked for.
#include <gtest/gtest.h>

#include "win32/video_policy.h"

namespace {

using platform::win32::acceptsChosenDriver;
using platform::win32::mayStartVideo;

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

}  // namespace
