// Message boxes reach the test interceptor, or standard error when no desktop exists.
#include <windows.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "win32/test_hooks.h"
#include "win32/user/window_registry.h"
#include "window_fixture.h"

namespace {

using platform::win32::MessageBoxCall;

class MessageBoxTest : public ::testing::Test {
protected:
    void TearDown() override { platform::win32::setMessageBoxInterceptor(nullptr); }
};

TEST_F(MessageBoxTest, InterceptorSeesTextCaptionAndTypeAndChoosesTheAnswer) {
    std::vector<MessageBoxCall> calls;
    platform::win32::setMessageBoxInterceptor([&](const MessageBoxCall& call) {
        calls.push_back(call);
        return IDNO;
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Texture loading error", L"ERROR", MB_YESNO | MB_ICONERROR), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"no caption", nullptr, MB_OK), IDNO);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, L"Texture loading error");
    EXPECT_EQ(calls[0].caption, L"ERROR");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_YESNO | MB_ICONERROR));
    EXPECT_EQ(calls[1].caption, L"Error") << "a null caption is shown as Error";
}

// The offscreen driver has no desktop to show a dialog on; on a desktop the box would wait for a click.
TEST_F(MessageBoxTest, WithoutADesktopTheTextGoesToStandardErrorAndTheDefaultButtonAnswers) {
    if (platform::win32::initialiseVideo() && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        GTEST_SKIP() << "a desktop is available";
    }
    testing::internal::CaptureStderr();
    const int okAnswer = MessageBoxW(nullptr, L"Could not initialize DirectX 11.", L"Error", MB_OK);
    const int secondDefault = MessageBoxW(nullptr, L"Retry?", L"Question", MB_RETRYCANCEL | MB_DEFBUTTON2);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(okAnswer, IDOK);
    EXPECT_EQ(secondDefault, IDCANCEL);
    EXPECT_NE(written.find("Error: Could not initialize DirectX 11."), std::string::npos) << written;
    EXPECT_NE(written.find("Question: Retry?"), std::string::npos) << written;
}

// While a box is up its thread keeps dispatching: a message posted to another window of the
// thread reaches that window's procedure before the box is answered, the owner is disabled
// until then, and a WM_QUIT that arrived meanwhile is still there for the program's own loop.
std::atomic<bool> appMessageArrived{false};

LRESULT CALLBACK noticingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 7) appMessageArrived = true;
    return DefWindowProcW(window, message, wParam, lParam);
}

class ModalMessageBoxTest : public win32_test::WindowTest {
protected:
    void TearDown() override {
        platform::win32::setMessageBoxInterceptor(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(ModalMessageBoxTest, TheThreadsWindowsKeepTheirMessagesWhileTheBoxIsUp) {
    const HWND other = createWindow(300, 200);
    ASSERT_NE(other, nullptr);
    SetWindowLongPtrW(other, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(noticingProcedure));
    appMessageArrived = false;
    std::atomic<bool> ownerWasDisabled{false};
    std::atomic<bool> dispatchedDuringBox{false};
    const HWND owner = window;
    platform::win32::setMessageBoxInterceptor([&](const MessageBoxCall&) {
        ownerWasDisabled = !IsWindowEnabled(owner);
        // The box's user answers only once the other window has had its message.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!appMessageArrived && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        dispatchedDuringBox = appMessageArrived.load();
        return IDRETRY;
    });
    ASSERT_TRUE(PostMessageW(other, WM_APP + 7, 1, 2));
    PostQuitMessage(42);
    EXPECT_EQ(MessageBoxW(window, L"Device lost", L"Error", MB_RETRYCANCEL), IDRETRY);
    EXPECT_TRUE(dispatchedDuringBox);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(window)) << "enabled again once the box closed";

    MSG message;
    bool quitSeen = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) quitSeen = message.wParam == 42;
    EXPECT_TRUE(quitSeen);
    DestroyWindow(other);
}

}  // namespace
