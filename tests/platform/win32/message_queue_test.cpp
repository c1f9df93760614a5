// The queue hands out one message per PeekMessageW, in arrival order, and dispatches to the
// window's procedure.
#include "sdl_events.h"
#include "window_fixture.h"

namespace win32_test {
namespace {

using MessageQueueTest = WindowTest;

TEST_F(MessageQueueTest, PeekMessageHandsOutOneMessageAtATimeInArrivalOrder) {
    PostMessageW(window, WM_USER, 1, 0);
    pushMotion(sdlId(), 3, 4);
    PostMessageW(window, WM_USER, 2, 0);

    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_MOUSEMOVE));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, NoRemoveLeavesTheMessageAndFiltersSelectByRange) {
    PostMessageW(window, WM_USER, 0, 0);
    PostMessageW(window, WM_APP, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_APP));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
}

TEST_F(MessageQueueTest, PostQuitMessageQueuesQuitWithTheExitCode) {
    PostQuitMessage(3);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "WM_QUIT ignores the range filter";
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(MessageQueueTest, DispatchCallsTheProcedureOfTheMessagesWindow) {
    pushKey(sdlId(), true, SDL_SCANCODE_W, SDLK_w);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    TranslateMessage(&message);
    DispatchMessageW(&message);
    ASSERT_EQ(receivedMessages().size(), 1u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(receivedMessages()[0].wParam, static_cast<WPARAM>('W'));
}

TEST_F(MessageQueueTest, TranslateMessageQueuesTheControlCharacterOfAKeyNext) {
    PostMessageW(window, WM_USER, 0, 0);
    MSG key{};
    key.hwnd = window;
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    EXPECT_TRUE(TranslateMessage(&key));
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('\r'));
}

TEST_F(MessageQueueTest, KeyStateFollowsRetrievedMessagesWithSides) {
    pushKey(sdlId(), true, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0) << "nothing retrieved yet";
    drainQueue();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_NE(GetKeyState(VK_RSHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_LSHIFT) & 0x8000, 0);
    pushKey(sdlId(), false, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    drainQueue();
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(MessageQueueTest, MouseMessagesAskTheWindowForItsCursorFirst) {
    pushMotion(sdlId(), 5, 5);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(receivedMessages().size(), 1u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(LOWORD(receivedMessages()[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(receivedMessages()[0].lParam), WM_MOUSEMOVE);
}

TEST_F(MessageQueueTest, DestroyingAWindowDropsItsQueuedMessages) {
    PostMessageW(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

// Asking for the messages of a window that does not exist is an error, not a wait.
TEST_F(MessageQueueTest, RetrievingForADestroyedWindowFailsWithInvalidHandle) {
    const HWND destroyed = createWindow();
    ASSERT_TRUE(DestroyWindow(destroyed));
    PostMessageW(window, WM_USER, 0, 0);
    MSG message{};
    SetLastError(0);
    EXPECT_EQ(GetMessageW(&message, destroyed, 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    SetLastError(0);
    EXPECT_FALSE(PeekMessageW(&message, destroyed, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE)) << "the live window's message stayed queued";
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
}

TEST_F(MessageQueueTest, InvalidArgumentsFailWithoutEffect) {
    EXPECT_FALSE(PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageW(nullptr), 0);
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x4), WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    MSG stale{};
    stale.hwnd = reinterpret_cast<HWND>(0x4);
    stale.message = WM_USER;
    EXPECT_EQ(DispatchMessageW(&stale), 0);
}

}  // namespace
}  // namespace win32_test
