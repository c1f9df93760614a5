// The cursor's display count, shape, position and capture.
#include "window_fixture.h"

namespace win32_test {
namespace {

using CursorTest = WindowTest;

TEST_F(CursorTest, ShowCursorCountsAndHidesBelowZero) {
    const int start = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    if (start - 1 < 0) {
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    }
    EXPECT_EQ(ShowCursor(FALSE), start - 2);
    EXPECT_EQ(ShowCursor(TRUE), start - 1);
    EXPECT_EQ(ShowCursor(TRUE), start);
    if (start >= 0) {
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    }
}

TEST_F(CursorTest, SystemCursorsLoadAsSharedHandlesAndSetCursorReturnsThePrevious) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(beam, nullptr);
    EXPECT_NE(arrow, beam);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursorW(nullptr, L"custom"), nullptr);
    EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), IDC_ARROW), nullptr) << "the program has no cursor resources";

    SetCursor(arrow);
    EXPECT_EQ(SetCursor(beam), arrow);
    EXPECT_EQ(SetCursor(nullptr), beam);
    int notACursor = 0;
    EXPECT_EQ(SetCursor(reinterpret_cast<HCURSOR>(&notACursor)), nullptr) << "not a cursor handle";
    EXPECT_EQ(SetCursor(arrow), nullptr) << "the invalid handle changed nothing";
}

// Moving the cursor comes back as a mouse move at the new place, as it does on Windows.
TEST_F(CursorTest, SetCursorPosMovesTheCursorAndReportsAMouseMove) {
    ShowWindow(window, SW_SHOW);
    drainQueue();
    POINT centre{50, 40};
    ASSERT_TRUE(ClientToScreen(window, &centre));
    ASSERT_TRUE(SetCursorPos(centre.x, centre.y));

    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, centre.x);
    EXPECT_EQ(cursor.y, centre.y);

    const std::vector<MSG> messages = takeQueuedMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(messages.back().lParam, MAKELPARAM(50, 40));
}

TEST_F(CursorTest, CaptureIsHeldByOneWindowAndReleaseTellsIt) {
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(receivedMessages().size(), 1u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_CAPTURECHANGED));

    EXPECT_EQ(SetCapture(nullptr), nullptr);
    EXPECT_EQ(GetCapture(), nullptr) << "a null window takes no capture";
    SetCapture(window);
    DestroyWindow(window);
    EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window loses the capture";
}

TEST_F(CursorTest, CursorCallsOnANullWindowAreHarmless) {
    POINT point{1, 2};
    EXPECT_FALSE(ClientToScreen(nullptr, &point));
    EXPECT_FALSE(GetCursorPos(nullptr));
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, nullptr, 0};
    EXPECT_FALSE(TrackMouseEvent(&track));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
}

}  // namespace
}  // namespace win32_test
