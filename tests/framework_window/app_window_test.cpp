// The renderer's window and message loop: what one loop turn does, how closing ends the run,
// and how messages reach the input state and the GUI, in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app_window.h"
#include "base_application.h"
#include "gui_backend_double.h"
#include "input_state.h"
#include "sdl_events.h"
#include "win32/user/window_registry.h"

namespace window_test {
namespace {

// An application that draws nothing: each frame notes how many messages the GUI had been
// offered so far, then runs the test's script for that frame.
class ScriptedApplication : public BaseApplication {
public:
    using FrameScript = std::function<bool(int frameNumber)>;

    explicit ScriptedApplication(FrameScript script) : script_(std::move(script)) {}

    void init(HINSTANCE, HWND hwnd, int width, int height, InputState* inputState, bool vsyncFlag,
              bool fullscreenFlag) override {
        wnd = hwnd;
        screenWidth = width;
        screenHeight = height;
        input = inputState;
        vsync = vsyncFlag;
        fullscreen = fullscreenFlag;
        guiBackend().input = inputState;
    }

    // The base frame ends the run on Escape before it touches any service; this application
    // has none, so it reaches the base frame only with Escape held.
    bool frame() override {
        offersAtFrame.push_back(guiBackend().offers.size());
        if (input->isKeyDown(VK_ESCAPE)) return BaseApplication::frame();
        return script_(static_cast<int>(offersAtFrame.size()));
    }

    HWND window() const { return wnd; }
    int width() const { return screenWidth; }
    int height() const { return screenHeight; }
    const InputState* inputState() const { return input; }

    bool vsync = false;
    bool fullscreen = true;
    std::vector<size_t> offersAtFrame;

protected:
    bool render() override { return true; }

private:
    FrameScript script_;
};

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        guiBackend() = GuiBackendDouble{};
        ASSERT_TRUE(platform::win32::initialiseVideo()) << "the suite runs with SDL_VIDEODRIVER=offscreen";
    }

    void TearDown() override {
        delete appWindow;
        MSG leftOver;
        while (PeekMessageW(&leftOver, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Creates the window as the renderer does; the application's frames follow the script.
    void open(ScriptedApplication::FrameScript script) {
        app = new ScriptedApplication(std::move(script));
        appWindow = new AppWindow(app, 1200, 675, true, false);
        guiBackend().offers.clear();
    }

    std::vector<UINT> offeredMessages(size_t from = 0, size_t to = SIZE_MAX) const {
        std::vector<UINT> ids;
        const auto& offers = guiBackend().offers;
        for (size_t i = from; i < std::min(to, offers.size()); ++i) ids.push_back(offers[i].message);
        return ids;
    }

    ScriptedApplication* app = nullptr;  // owned by appWindow
    AppWindow* appWindow = nullptr;
};

constexpr UINT firstProbe = WM_APP + 1;
constexpr UINT secondProbe = WM_APP + 2;
constexpr UINT thirdProbe = WM_APP + 3;

TEST_F(AppWindowTest, ApplicationStartsWithTheClientSizeOfTheCentredFixedWindow) {
    open([](int) { return false; });
    ASSERT_NE(app->window(), nullptr);
    RECT client;
    ASSERT_TRUE(GetClientRect(app->window(), &client));
    EXPECT_EQ(app->width(), client.right);
    EXPECT_EQ(app->height(), client.bottom);
    EXPECT_LT(client.right, 1200);
    EXPECT_LT(client.bottom, 675);
    EXPECT_TRUE(app->vsync);
    EXPECT_FALSE(app->fullscreen);
    EXPECT_NE(app->inputState(), nullptr);
    EXPECT_EQ(SDL_GetWindowFlags(platform::win32::sdlWindowOf(app->window())) & SDL_WINDOW_RESIZABLE, 0u)
        << "the window has no sizing border";
    RECT outer;
    ASSERT_TRUE(GetWindowRect(app->window(), &outer));
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 1200) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 675) / 2);
}

TEST_F(AppWindowTest, EachTurnDispatchesOneMessageAndFramesWaitForAnEmptyQueue) {
    open([this](int frameNumber) {
        if (frameNumber == 1) {
            PostMessageW(app->window(), firstProbe, 0, 0);
            PostMessageW(app->window(), secondProbe, 0, 0);
            PostMessageW(app->window(), thirdProbe, 0, 0);
        }
        return frameNumber < 2;
    });
    appWindow->run();

    ASSERT_EQ(app->offersAtFrame.size(), 2u);
    const std::vector<UINT> betweenFrames = offeredMessages(app->offersAtFrame[0], app->offersAtFrame[1]);
    EXPECT_EQ(betweenFrames, (std::vector<UINT>{firstProbe, secondProbe, thirdProbe}))
        << "all three were dispatched, one by one, before the next frame";
}

TEST_F(AppWindowTest, QuitMessageEndsTheLoopAndLeavesLaterMessagesQueued) {
    open([this](int frameNumber) {
        if (frameNumber == 1) {
            PostMessageW(app->window(), firstProbe, 0, 0);
            PostQuitMessage(0);
            PostMessageW(app->window(), secondProbe, 0, 0);
        }
        return true;
    });
    appWindow->run();

    EXPECT_EQ(app->offersAtFrame.size(), 1u) << "no frame after the quit message";
    EXPECT_EQ(offeredMessages(app->offersAtFrame[0]), (std::vector<UINT>{firstProbe}));
    MSG pending;
    ASSERT_TRUE(PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(pending.message, secondProbe);
}

TEST_F(AppWindowTest, CloseDestroysTheWindowAndEndsTheRun) {
    open([this](int frameNumber) {
        if (frameNumber == 1) PostMessageW(app->window(), WM_CLOSE, 0, 0);
        return true;
    });
    const HWND window = app->window();
    appWindow->run();

    EXPECT_EQ(app->offersAtFrame.size(), 1u);
    EXPECT_FALSE(IsWindow(window));
    const std::vector<UINT> offered = offeredMessages();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), WM_CLOSE), 0) << "the window handles close itself";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), WM_DESTROY), 0);
}

TEST_F(AppWindowTest, DestroyingTheWindowAloneEndsTheRun) {
    open([this](int frameNumber) {
        if (frameNumber == 1) DestroyWindow(app->window());
        return true;
    });
    const HWND window = app->window();
    appWindow->run();

    EXPECT_EQ(app->offersAtFrame.size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(AppWindowTest, EscapeHeldAtAFrameEndsTheRunInThatFrame) {
    open([this](int frameNumber) {
        if (frameNumber == 1) PostMessageW(app->window(), WM_KEYDOWN, VK_ESCAPE, 0);
        return true;
    });
    appWindow->run();

    EXPECT_EQ(app->offersAtFrame.size(), 2u) << "the frame after the key press is the last";
}

TEST_F(AppWindowTest, MouseCoordinatesAreTheUnsignedSixteenBitWordsOfLParam) {
    struct Case {
        LPARAM lParam;
        int x;
        int y;
    };
    const Case cases[] = {
        {MAKELPARAM(0, 0), 0, 0},
        {MAKELPARAM(1193, 645), 1193, 645},
        {MAKELPARAM(-1, -2), 65535, 65534},  // left of and above the client area
        {static_cast<LPARAM>(0x7FFF0000'0003'0004), 4, 3},
    };
    open([](int) { return false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.lParam);
        AppWindow::windowProcedure(app->window(), WM_MOUSEMOVE, 0, c.lParam);
        EXPECT_EQ(app->inputState()->mouseX(), c.x);
        EXPECT_EQ(app->inputState()->mouseY(), c.y);
    }
}

TEST_F(AppWindowTest, InputStateIsUpdatedBeforeTheGuiSeesTheMessage) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool keyDown;
        bool leftButton;
        bool rightButton;
    };
    const Case cases[] = {
        {WM_KEYDOWN, 'W', 0, true, false, false},
        {WM_KEYUP, 'W', 0, false, false, false},
        {WM_LBUTTONDOWN, 0, 0, false, true, false},
        {WM_RBUTTONDOWN, 0, 0, false, true, true},
        {WM_LBUTTONUP, 0, 0, false, false, true},
        {WM_RBUTTONUP, 0, 0, false, false, false},
        {WM_MOUSEMOVE, 0, MAKELPARAM(321, 123), false, false, false},
    };
    open([](int) { return false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        guiBackend().offers.clear();
        AppWindow::windowProcedure(app->window(), c.message, c.wParam, c.lParam);
        ASSERT_EQ(guiBackend().offers.size(), 1u);
        const GuiOffer& offer = guiBackend().offers[0];
        EXPECT_EQ(offer.message, c.message);
        if (c.wParam != 0) {
            EXPECT_EQ(offer.keyDown, c.keyDown);
        }
        EXPECT_EQ(offer.leftButton, c.leftButton);
        EXPECT_EQ(offer.rightButton, c.rightButton);
    }
    EXPECT_EQ(guiBackend().offers[0].mouseX, 321);
    EXPECT_EQ(guiBackend().offers[0].mouseY, 123);
}

TEST_F(AppWindowTest, MessagesTheGuiTakesStillReachTheInputState) {
    open([](int) { return false; });
    guiBackend().answer = 1;
    EXPECT_EQ(AppWindow::windowProcedure(app->window(), WM_KEYDOWN, 'A', 0), 1);
    EXPECT_TRUE(app->inputState()->isKeyDown('A'));
    EXPECT_EQ(AppWindow::windowProcedure(app->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)), 1);
    EXPECT_TRUE(app->inputState()->isLeftButtonDown());
    EXPECT_EQ(app->inputState()->mouseX(), 0) << "only WM_MOUSEMOVE moves the pointer";

    guiBackend().answer = 0;
    EXPECT_EQ(AppWindow::windowProcedure(app->window(), WM_KEYUP, 'A', 0), 0) << "the default procedure's answer";
    EXPECT_FALSE(app->inputState()->isKeyDown('A'));
}

TEST_F(AppWindowTest, KeysHeldWhenTheWindowLosesFocusAreReleased) {
    bool heldAtSecondFrame = false;
    open([&](int frameNumber) {
        const Uint32 sdlWindow = SDL_GetWindowID(platform::win32::sdlWindowOf(app->window()));
        if (frameNumber == 1) win32_test::pushKey(sdlWindow, true, SDL_SCANCODE_W, SDLK_w);
        if (frameNumber == 2) {
            heldAtSecondFrame = app->inputState()->isKeyDown('W');
            win32_test::pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_FOCUS_LOST);
        }
        return frameNumber < 3;
    });
    appWindow->run();

    ASSERT_EQ(app->offersAtFrame.size(), 3u);
    EXPECT_TRUE(heldAtSecondFrame);
    EXPECT_FALSE(app->inputState()->isKeyDown('W')) << "a camera key must not stay held after switching away";
}

}  // namespace
}  // namespace window_test
