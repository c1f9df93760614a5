// A window's device context: what GetDC hands out for a window, and the refusals for handles
// that name no window.
#include "window_fixture.h"

namespace win32_test {
namespace {

using WindowDcTest = WindowTest;

TEST_F(WindowDcTest, EachGetDcIsReleasedOnce) {
    HDC first = GetDC(window);
    HDC second = GetDC(window);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(GetObjectType(first), DWORD(OBJ_DC));
    EXPECT_EQ(GetDeviceCaps(first, LOGPIXELSX), 96);
    EXPECT_EQ(ReleaseDC(window, first), 1);
    EXPECT_EQ(ReleaseDC(window, first), 0);
    EXPECT_EQ(GetDeviceCaps(first, LOGPIXELSX), 0);
    EXPECT_EQ(ReleaseDC(window, second), 1);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x4321)), nullptr);
}

TEST_F(WindowDcTest, PaintingHandsOutADcOfTheWindow) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.hdc, dc);
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
    EXPECT_TRUE(EndPaint(window, &paint));
    EXPECT_EQ(GetObjectType(dc), 0u);  // released by EndPaint
}

}  // namespace
}  // namespace win32_test
