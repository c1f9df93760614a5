#include "win32/user/key_state.h"

#include <SDL.h>

#include <array>

#include "win32/user/video.h"
#include "win32/user/virtual_keys.h"

namespace platform::win32 {
namespace {

constexpr SHORT downBit = static_cast<SHORT>(0x8000);
constexpr SHORT toggledBit = 0x0001;

struct KeyEntry {
    bool down = false;
    bool toggled = false;
};

std::array<KeyEntry, 256>& keys() {
    static std::array<KeyEntry, 256> table;
    return table;
}

void setKey(int virtualKey, bool down) {
    KeyEntry& entry = keys()[virtualKey & 0xFF];
    if (down && !entry.down) entry.toggled = !entry.toggled;
    entry.down = down;
}

constexpr LPARAM extendedBit = 1 << 24;
constexpr unsigned rightShiftScanCode = 0x36;

// The side of a modifier comes from the scan code and extended bit, as Windows derives it.
void setModifier(int virtualKey, LPARAM lParam, bool down) {
    const bool extended = (lParam & extendedBit) != 0;
    int left = 0;
    int right = 0;
    bool isRight = extended;
    switch (virtualKey) {
        case VK_SHIFT:
            left = VK_LSHIFT;
            right = VK_RSHIFT;
            isRight = ((lParam >> 16) & 0xFF) == rightShiftScanCode;
            break;
        case VK_CONTROL: left = VK_LCONTROL; right = VK_RCONTROL; break;
        case VK_MENU: left = VK_LMENU; right = VK_RMENU; break;
        default: setKey(virtualKey, down); return;
    }
    setKey(isRight ? right : left, down);
    setKey(virtualKey, keys()[left].down || keys()[right].down);
}

}  // namespace

void recordRetrievedInput(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: setModifier(static_cast<int>(message.wParam), message.lParam, true); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: setModifier(static_cast<int>(message.wParam), message.lParam, false); break;
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: setKey(VK_LBUTTON, true); break;
        case WM_LBUTTONUP: setKey(VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: setKey(VK_RBUTTON, true); break;
        case WM_RBUTTONUP: setKey(VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: setKey(VK_MBUTTON, true); break;
        case WM_MBUTTONUP: setKey(VK_MBUTTON, false); break;
        case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK:
        case WM_XBUTTONUP:
            setKey(GET_XBUTTON_WPARAM(message.wParam) == XBUTTON1 ? VK_XBUTTON1 : VK_XBUTTON2,
                   message.message != WM_XBUTTONUP);
            break;
        default: break;
    }
}

}  // namespace platform::win32

using namespace platform::win32;

SHORT WINAPI GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF) return 0;
    const KeyEntry& entry = keys()[virtualKey];
    return static_cast<SHORT>((entry.down ? downBit : 0) | (entry.toggled ? toggledBit : 0));
}

SHORT WINAPI GetAsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 0xFF || !videoStarted()) return 0;
    Uint32 buttonMask = 0;
    switch (virtualKey) {
        case VK_LBUTTON: buttonMask = SDL_BUTTON_LMASK; break;
        case VK_RBUTTON: buttonMask = SDL_BUTTON_RMASK; break;
        case VK_MBUTTON: buttonMask = SDL_BUTTON_MMASK; break;
        case VK_XBUTTON1: buttonMask = SDL_BUTTON_X1MASK; break;
        case VK_XBUTTON2: buttonMask = SDL_BUTTON_X2MASK; break;
        default: break;
    }
    if (buttonMask != 0) return (SDL_GetGlobalMouseState(nullptr, nullptr) & buttonMask) ? downBit : 0;

    int count = 0;
    const Uint8* pressed = SDL_GetKeyboardState(&count);
    for (SDL_Scancode scancode : scancodesOf(virtualKey)) {
        if (scancode < count && pressed[scancode]) return downBit;
    }
    return 0;
}
