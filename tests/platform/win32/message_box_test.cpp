// Message boxes reach the test interceptor, or standard error when no desktop exists.
#include <windows.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "win32/test_hooks.h"
#include "win32/window_registry.h"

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

}  // namespace
