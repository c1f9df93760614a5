// SDL input becomes the Win32 messages a window procedure expects, packed as Windows packs them.
#include <windowsx.h>

#include "sdl_events.h"
#include "window_fixture.h"

namespace win32_test {
namespace {

using MessageTranslationTest = WindowTest;

constexpr LPARAM keyLParam(unsigned scanCode, bool extended, bool altContext) {
    return 1 | (LPARAM{scanCode} << 16) | (extended ? LPARAM{1} << 24 : 0) | (altContext ? LPARAM{1} << 29 : 0);
}
constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

MSG onlyMessage() {
    const std::vector<MSG> messages = takeQueuedMessages();
    EXPECT_EQ(messages.size(), 1u);
    return messages.empty() ? MSG{} : messages.front();
}

struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode key;
    Uint16 modifiers;
    UINT message;
    WPARAM virtualKey;
    LPARAM lParam;
};

TEST_F(MessageTranslationTest, KeyPressesCarryVirtualKeyAndScanCodeBits) {
    const KeyCase cases[] = {
        {"letter", SDL_SCANCODE_W, SDLK_w, KMOD_NONE, WM_KEYDOWN, 'W', keyLParam(0x11, false, false)},
        {"letter on AZERTY", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, WM_KEYDOWN, 'A', keyLParam(0x10, false, false)},
        {"digit", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, WM_KEYDOWN, '0', keyLParam(0x0B, false, false)},
        {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, WM_KEYDOWN, VK_ESCAPE, keyLParam(0x01, false, false)},
        {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, WM_KEYDOWN, VK_SPACE, keyLParam(0x39, false, false)},
        {"arrow is extended", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, WM_KEYDOWN, VK_UP, keyLParam(0x48, true, false)},
        {"right control", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, WM_KEYDOWN, VK_CONTROL, keyLParam(0x1D, true, false)},
        {"right shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, WM_KEYDOWN, VK_SHIFT, keyLParam(0x36, false, false)},
        {"keypad with Num Lock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, WM_KEYDOWN, VK_NUMPAD5, keyLParam(0x4C, false, false)},
        {"keypad without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, WM_KEYDOWN, VK_UP, keyLParam(0x48, false, false)},
        {"OEM key", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, WM_KEYDOWN, VK_OEM_1, keyLParam(0x27, false, false)},
        {"F10 is a system key", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, WM_SYSKEYDOWN, VK_F10, keyLParam(0x44, false, false)},
        {"Alt itself", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU, keyLParam(0x38, false, true)},
        {"Alt combination", SDL_SCANCODE_F, SDLK_f, KMOD_LALT, WM_SYSKEYDOWN, 'F', keyLParam(0x21, false, true)},
        {"Ctrl+Alt is AltGr", SDL_SCANCODE_E, SDLK_e, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN, 'E', keyLParam(0x12, false, false)},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        pushKey(sdlId(), true, c.scancode, c.key, c.modifiers);
        const MSG message = onlyMessage();
        EXPECT_EQ(message.hwnd, window);
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.wParam, c.virtualKey);
        EXPECT_EQ(message.lParam, c.lParam);
    }
}

TEST_F(MessageTranslationTest, RepeatAndReleaseSetPreviousStateAndTransitionBits) {
    pushKey(sdlId(), true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true);
    pushKey(sdlId(), false, SDL_SCANCODE_A, SDLK_a);
    pushKey(sdlId(), false, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);
    const std::vector<MSG> messages = takeQueuedMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(messages[0].lParam, keyLParam(0x1E, false, false) | previousStateBit);
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(messages[1].lParam, keyLParam(0x1E, false, false) | previousStateBit | transitionBit);
    EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_SYSKEYUP));
    EXPECT_EQ(messages[2].lParam, keyLParam(0x3E, false, true) | previousStateBit | transitionBit);
}

TEST_F(MessageTranslationTest, TextBecomesUtf16CharacterMessages) {
    pushText(sdlId(), "a\xC3\xA9\xF0\x9F\x98\x80");  // a, e acute, U+1F600
    const std::vector<MSG> messages = takeQueuedMessages();
    ASSERT_EQ(messages.size(), 4u);
    const WPARAM expected[] = {'a', 0xE9, 0xD83D, 0xDE00};
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].message, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(messages[i].wParam, expected[i]);
    }
}

TEST_F(MessageTranslationTest, MouseMovePacksClientCoordinatesIntoSixteenBitWords) {
    struct Case {
        int x, y;
        WORD low, high;
    };
    const Case cases[] = {{10, 20, 10, 20}, {0, 0, 0, 0}, {-1, -2, 0xFFFF, 0xFFFE}, {-300, 5, 0xFED4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        pushMotion(sdlId(), c.x, c.y);
        const MSG message = onlyMessage();
        EXPECT_EQ(message.message, static_cast<UINT>(WM_MOUSEMOVE));
        EXPECT_EQ(LOWORD(message.lParam), c.low);
        EXPECT_EQ(HIWORD(message.lParam), c.high);
        EXPECT_GE(message.lParam, 0) << "the packed value is unsigned, as MAKELPARAM makes it";
        EXPECT_EQ(GET_X_LPARAM(message.lParam), c.x);
        EXPECT_EQ(GET_Y_LPARAM(message.lParam), c.y);
        POINT screen{c.x, c.y};
        ClientToScreen(window, &screen);
        EXPECT_EQ(message.pt.x, screen.x);
        EXPECT_EQ(message.pt.y, screen.y);
    }
}

TEST_F(MessageTranslationTest, MouseMoveReportsHeldButtons) {
    pushMotion(sdlId(), 1, 1, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK);
    EXPECT_EQ(onlyMessage().wParam, static_cast<WPARAM>(MK_LBUTTON | MK_RBUTTON));
}

TEST_F(MessageTranslationTest, ButtonsBecomeTheirDownAndUpMessages) {
    struct Case {
        Uint8 button;
        bool down;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, true, WM_LBUTTONDOWN, MK_LBUTTON},
        {SDL_BUTTON_LEFT, false, WM_LBUTTONUP, 0},
        {SDL_BUTTON_RIGHT, true, WM_RBUTTONDOWN, MK_RBUTTON},
        {SDL_BUTTON_RIGHT, false, WM_RBUTTONUP, 0},
        {SDL_BUTTON_MIDDLE, true, WM_MBUTTONDOWN, MK_MBUTTON},
        {SDL_BUTTON_MIDDLE, false, WM_MBUTTONUP, 0},
        {SDL_BUTTON_X1, true, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1)},
        {SDL_BUTTON_X1, false, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1)},
        {SDL_BUTTON_X2, true, WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON2, XBUTTON2)},
        {SDL_BUTTON_X2, false, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2)},
    };
    pushMotion(sdlId(), 0, 0, 0);  // no button held before the first case
    drainQueue();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << int(c.button) << (c.down ? " down" : " up"));
        pushButton(sdlId(), c.down, c.button, 30, 40);
        const MSG message = onlyMessage();
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.wParam, c.wParam);
        EXPECT_EQ(message.lParam, MAKELPARAM(30, 40));
    }
}

TEST_F(MessageTranslationTest, SecondClickIsADoubleClickOnlyForClassesThatAskForIt) {
    pushButton(sdlId(), true, SDL_BUTTON_LEFT, 5, 5, 2);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_LBUTTONDOWN));

    WNDCLASSEXW doubleClickClass{};
    doubleClickClass.cbSize = sizeof(doubleClickClass);
    doubleClickClass.style = CS_DBLCLKS;
    doubleClickClass.lpfnWndProc = recordingProcedure;
    doubleClickClass.lpszClassName = L"DoubleClicks";
    ASSERT_NE(RegisterClassExW(&doubleClickClass), 0);
    const HWND other = CreateWindowExW(0, L"DoubleClicks", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    drainQueue();
    pushButton(SDL_GetWindowID(platform::win32::sdlWindowOf(other)), true, SDL_BUTTON_LEFT, 5, 5, 2);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_LBUTTONDBLCLK));
    DestroyWindow(other);
    UnregisterClassW(L"DoubleClicks", nullptr);
}

TEST_F(MessageTranslationTest, WheelCarriesMultiplesOfWheelDeltaAndScreenCoordinates) {
    struct Case {
        float x, y;
        Uint32 direction;
        UINT message;
        short delta;
    };
    const Case cases[] = {
        {0, 1, SDL_MOUSEWHEEL_NORMAL, WM_MOUSEWHEEL, WHEEL_DELTA},
        {0, -2, SDL_MOUSEWHEEL_NORMAL, WM_MOUSEWHEEL, -2 * WHEEL_DELTA},
        {0, 1, SDL_MOUSEWHEEL_FLIPPED, WM_MOUSEWHEEL, -WHEEL_DELTA},
        {0, 0.5f, SDL_MOUSEWHEEL_NORMAL, WM_MOUSEWHEEL, WHEEL_DELTA / 2},
        {1, 0, SDL_MOUSEWHEEL_NORMAL, WM_MOUSEHWHEEL, WHEEL_DELTA},
    };
    POINT screen{7, 9};
    ClientToScreen(window, &screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        pushWheel(sdlId(), c.x, c.y, 7, 9, c.direction);
        const MSG message = onlyMessage();
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(message.wParam), c.delta);
        EXPECT_EQ(GET_X_LPARAM(message.lParam), screen.x);
        EXPECT_EQ(GET_Y_LPARAM(message.lParam), screen.y);
    }
}

TEST_F(MessageTranslationTest, WindowEventsBecomeCloseFocusAndLeaveMessages) {
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_CLOSE));

    SetFocus(nullptr);
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(GetForegroundWindow(), window);

    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);

    // Leaving is reported once per TrackMouseEvent request.
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_LEAVE);
    EXPECT_TRUE(takeQueuedMessages().empty());
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_LEAVE);
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_LEAVE);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_MOUSELEAVE));
}

TEST_F(MessageTranslationTest, LosingTheFocusReleasesTheKeysTheWindowHolds) {
    SetFocus(window);
    pushKey(sdlId(), true, SDL_SCANCODE_W, SDLK_w);
    pushKey(sdlId(), true, SDL_SCANCODE_UP, SDLK_UP);
    pushKey(sdlId(), true, SDL_SCANCODE_A, SDLK_a);
    pushKey(sdlId(), false, SDL_SCANCODE_A, SDLK_a);
    drainQueue();
    ASSERT_LT(GetKeyState('W'), 0);

    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_FOCUS_LOST);
    const std::vector<MSG> messages = takeQueuedMessages();
    ASSERT_EQ(messages.size(), 3u) << "the two held keys are released, the released one is not";
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(VK_UP));
    EXPECT_EQ(messages[0].lParam, keyLParam(0x48, true, false) | previousStateBit | transitionBit);
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>('W'));
    EXPECT_EQ(messages[1].lParam, keyLParam(0x11, false, false) | previousStateBit | transitionBit);
    EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_GE(GetKeyState('W'), 0);

    // Released once: a second loss of focus has nothing left to release.
    SetFocus(window);
    drainQueue();
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(onlyMessage().message, static_cast<UINT>(WM_KILLFOCUS));
}

TEST_F(MessageTranslationTest, EventsForUnknownWindowsAreDropped) {
    pushMotion(sdlId() + 1000, 1, 1);
    pushButton(sdlId() + 1000, true, SDL_BUTTON_LEFT, 1, 1);
    pushWindowEvent(sdlId() + 1000, SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(takeQueuedMessages().empty());
}

void pushEveryInput(Uint32 windowId) {
    pushKey(windowId, true, SDL_SCANCODE_A, SDLK_a);
    pushKey(windowId, false, SDL_SCANCODE_A, SDLK_a);
    pushText(windowId, "a");
    pushMotion(windowId, 5, 6);
    pushButton(windowId, true, SDL_BUTTON_LEFT, 5, 6);
    pushButton(windowId, false, SDL_BUTTON_LEFT, 5, 6);
    pushWheel(windowId, 0.0f, 1.0f, 5, 6);
}

TEST_F(MessageTranslationTest, DisabledWindowReceivesNoMouseOrKeyboardInput) {
    SetFocus(window);
    SetCapture(window);
    drainQueue();
    receivedMessages().clear();
    EnableWindow(window, FALSE);
    std::vector<UINT> told;
    for (const ReceivedMessage& message : receivedMessages()) told.push_back(message.message);
    const std::vector<UINT> expectedTold = {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE};
    EXPECT_EQ(told, expectedTold);
    EXPECT_EQ(GetCapture(), nullptr) << "the default procedure ends the capture on WM_CANCELMODE";

    pushEveryInput(sdlId());
    pushWindowEvent(sdlId(), SDL_WINDOWEVENT_CLOSE);
    const std::vector<MSG> whileDisabled = takeQueuedMessages();
    ASSERT_EQ(whileDisabled.size(), 1u) << "only the window system's own request gets through";
    EXPECT_EQ(whileDisabled[0].message, static_cast<UINT>(WM_CLOSE));

    EnableWindow(window, TRUE);
    pushEveryInput(sdlId());
    std::vector<UINT> kinds;
    for (const MSG& message : takeQueuedMessages()) kinds.push_back(message.message);
    const std::vector<UINT> expected = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        WM_MOUSEWHEEL};
    EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace win32_test
