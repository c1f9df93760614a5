// keybd_event's synthesized keys reach the focus window as the keyboard's own presses do.
#include "window_fixture.h"

namespace win32_test {
namespace {

using SynthesizedInputTest = WindowTest;

TEST_F(SynthesizedInputTest, KeyEventsReachTheFocusWindow) {
    SetFocus(window);
    drainQueue();
    keybd_event('K', 0, 0, 0);
    keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_ESCAPE, 0, 0, 0);
    const std::vector<MSG> messages = takeQueuedMessages();
    ASSERT_EQ(messages.size(), 3u);
    const struct {
        UINT message;
        WPARAM virtualKey;
        bool released;
    } expected[] = {{WM_KEYDOWN, 'K', false}, {WM_KEYUP, 'K', true}, {WM_KEYDOWN, VK_ESCAPE, false}};
    for (size_t index = 0; index < messages.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(messages[index].hwnd, window);
        EXPECT_EQ(messages[index].message, expected[index].message);
        EXPECT_EQ(messages[index].wParam, expected[index].virtualKey);
        EXPECT_EQ((messages[index].lParam >> 31) & 1, expected[index].released ? 1 : 0);
    }
    // The key state follows the retrieved messages.
    EXPECT_NE(GetKeyState(VK_ESCAPE) & 0x8000, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
    takeQueuedMessages();
    EXPECT_EQ(GetKeyState(VK_ESCAPE) & 0x8000, 0);
}

}  // namespace
}  // namespace win32_test
