#include "win32/user/event_translation.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <optional>

#include "common/wide_string.h"
#include "win32/user/cursor_position.h"
#include "win32/user/keyboard_hooks.h"
#include "win32/user/message_queue.h"
#include "win32/user/mouse_capture.h"
#include "win32/user/virtual_keys.h"
#include "win32/user/window_class.h"
#include "win32/user/window_focus.h"
#include "win32/user/window_paint.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

// lParam bits of keyboard messages.
constexpr LPARAM repeatCountOne = 1;
constexpr int scanCodeShift = 16;
constexpr LPARAM extendedBit = LPARAM{1} << 24;
constexpr LPARAM contextBit = LPARAM{1} << 29;
constexpr LPARAM previousStateBit = LPARAM{1} << 30;
constexpr LPARAM transitionBit = LPARAM{1} << 31;

// Button state across events, since the SDL button event carries only the button that changed.
Uint32 buttonsDown = 0;

// The keys whose WM_KEYDOWN was queued without a WM_KEYUP yet: the window and the lParam of
// the press. A window that loses the focus gets their releases, so no key stays held in a
// program's own key table while the user works elsewhere.
struct HeldKey {
    HWND window;
    LPARAM lParam;
};
std::array<std::optional<HeldKey>, 256> heldKeys;

HWND windowOf(Uint32 sdlWindowId) {
    const WindowRecord* record = findWindowBySdlId(sdlWindowId);
    return record ? record->handle : nullptr;
}

// A disabled window receives no mouse or keyboard input: what the user aims at it is dropped.
bool acceptsInput(HWND window) { return window != nullptr && IsWindowEnabled(window); }

// Keyboard input goes to the focus window when the event names no window of ours.
HWND keyboardTarget(Uint32 sdlWindowId) {
    const HWND window = windowOf(sdlWindowId);
    return window ? window : GetFocus();
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor) {
    MSG translated = stampedMessage(window, message, wParam, lParam);
    translated.pt = cursor;
    appendMessage(translated);
}

POINT screenPoint(HWND window, int clientX, int clientY) {
    POINT point{clientX, clientY};
    ClientToScreen(window, &point);
    return point;
}

POINT currentCursor() {
    POINT point{};
    GetCursorPos(&point);
    return point;
}

WPARAM mouseKeyFlags(Uint32 buttons) {
    WPARAM flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    if (buttons & SDL_BUTTON_X1MASK) flags |= MK_XBUTTON1;
    if (buttons & SDL_BUTTON_X2MASK) flags |= MK_XBUTTON2;
    const SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
    if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

void translateKey(const SDL_KeyboardEvent& key) {
    const auto identity = keyIdentityOf(key.keysym);
    const HWND window = keyboardTarget(key.windowID);
    if (!identity || window == nullptr) return;

    const bool down = key.state == SDL_PRESSED;
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0 || identity->virtualKey == VK_MENU;
    const bool ctrlHeld = (key.keysym.mod & KMOD_CTRL) != 0;
    // Alt combinations and F10 are system keys; with Ctrl also held (AltGr) they are ordinary keys.
    const bool systemKey = (altHeld || identity->virtualKey == VK_F10) && !ctrlHeld;

    LPARAM lParam = repeatCountOne | (LPARAM{identity->scanCode} << scanCodeShift);
    if (identity->extended) lParam |= extendedBit;
    if (systemKey && altHeld) lParam |= contextBit;
    if (!down || key.repeat) lParam |= previousStateBit;
    if (!down) lParam |= transitionBit;

    const UINT message = systemKey ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    const DWORD hookFlags = (identity->extended ? LLKHF_EXTENDED : 0u) | (altHeld ? LLKHF_ALTDOWN : 0u) |
                            (down ? 0u : LLKHF_UP);
    if (keyboardHooksConsume(message, KBDLLHOOKSTRUCT{identity->virtualKey, identity->scanCode, hookFlags,
                                                      key.timestamp, 0}))
        return;
    if (!acceptsInput(window)) return;
    post(window, message, identity->virtualKey, lParam, currentCursor());
    heldKeys[identity->virtualKey & 0xFF] = down ? std::optional<HeldKey>(HeldKey{window, lParam}) : std::nullopt;
}

void releaseHeldKeys(HWND window) {
    for (size_t virtualKey = 0; virtualKey < heldKeys.size(); ++virtualKey) {
        if (!heldKeys[virtualKey] || heldKeys[virtualKey]->window != window) continue;
        const LPARAM lParam = (heldKeys[virtualKey]->lParam & ~contextBit) | previousStateBit | transitionBit;
        post(window, WM_KEYUP, virtualKey, lParam, currentCursor());
        heldKeys[virtualKey].reset();
    }
}

// Text arrives as UTF-8; WM_CHAR carries UTF-16 code units, so characters beyond the basic
// plane become surrogate pairs.
void translateText(const SDL_TextInputEvent& text) {
    const HWND window = keyboardTarget(text.windowID);
    if (!acceptsInput(window)) return;
    const std::wstring characters = platform::wideFromUtf8(text.text);
    for (wchar_t character : characters) {
        const auto codePoint = static_cast<std::uint32_t>(character);
        if (codePoint >= 0x10000) {
            const std::uint32_t offset = codePoint - 0x10000;
            post(window, WM_CHAR, 0xD800 + (offset >> 10), repeatCountOne, currentCursor());
            post(window, WM_CHAR, 0xDC00 + (offset & 0x3FF), repeatCountOne, currentCursor());
        } else {
            post(window, WM_CHAR, codePoint, repeatCountOne, currentCursor());
        }
    }
}

// Without a window under the pointer (a warp on a driver that tracks no mouse focus) the
// motion belongs to the window holding the capture, else the foreground window, as a warp
// made by SetCursorPos is relative to it.
HWND motionTarget(Uint32 sdlWindowId) {
    if (sdlWindowId != 0) return windowOf(sdlWindowId);
    return GetCapture() ? GetCapture() : GetForegroundWindow();
}

void translateMotion(const SDL_MouseMotionEvent& motion) {
    const HWND window = motionTarget(motion.windowID);
    if (window == nullptr) return;
    buttonsDown = motion.state;
    const POINT screen = screenPoint(window, motion.x, motion.y);
    noteCursorPosition(screen);
    if (!acceptsInput(window)) return;
    post(window, WM_MOUSEMOVE, mouseKeyFlags(buttonsDown), MAKELPARAM(motion.x, motion.y), screen);
}

void translateButton(const SDL_MouseButtonEvent& button) {
    const HWND window = windowOf(button.windowID);
    if (window == nullptr) return;
    const bool down = button.state == SDL_PRESSED;
    if (down) {
        buttonsDown |= SDL_BUTTON(button.button);
    } else {
        buttonsDown &= ~SDL_BUTTON(button.button);
    }
    if (!acceptsInput(window)) return;
    // A second click within the double-click time is a double click for classes that ask for them.
    const bool doubleClick = down && button.clicks >= 2 && button.clicks % 2 == 0 &&
                             (findWindow(window)->windowClass->style & CS_DBLCLKS);

    UINT message = 0;
    WORD xButton = 0;
    switch (button.button) {
        case SDL_BUTTON_LEFT: message = down ? (doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP; break;
        case SDL_BUTTON_RIGHT: message = down ? (doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP; break;
        case SDL_BUTTON_MIDDLE: message = down ? (doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP; break;
        case SDL_BUTTON_X1:
        case SDL_BUTTON_X2:
            message = down ? (doubleClick ? WM_XBUTTONDBLCLK : WM_XBUTTONDOWN) : WM_XBUTTONUP;
            xButton = button.button == SDL_BUTTON_X1 ? XBUTTON1 : XBUTTON2;
            break;
        default: return;
    }
    const WPARAM wParam = MAKEWPARAM(mouseKeyFlags(buttonsDown), xButton);
    post(window, message, wParam, MAKELPARAM(button.x, button.y), screenPoint(window, button.x, button.y));
}

// Wheel messages carry the distance in multiples of WHEEL_DELTA per notch (finer for smooth
// wheels) and, unlike other mouse messages, the cursor position in screen coordinates.
void translateWheel(const SDL_MouseWheelEvent& wheel) {
    const HWND window = windowOf(wheel.windowID);
    if (!acceptsInput(window)) return;
    const float direction = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    const POINT cursor = screenPoint(window, wheel.mouseX, wheel.mouseY);
    const WPARAM keys = mouseKeyFlags(buttonsDown);
    const auto postAxis = [&](UINT message, float notches) {
        const int delta = static_cast<int>(std::lround(notches * direction * WHEEL_DELTA));
        if (delta != 0) post(window, message, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                             MAKELPARAM(cursor.x, cursor.y), cursor);
    };
    postAxis(WM_MOUSEWHEEL, wheel.preciseY);
    postAxis(WM_MOUSEHWHEEL, wheel.preciseX);
}

// The procedure hears of the change when the program next asks for a message.
void changeGeometry(HWND window, std::optional<ShowState> state) {
    WindowRecord* record = findWindow(window);
    if (state) record->state = *state;
    record->geometryMayHaveChanged = true;
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    const HWND window = windowOf(event.windowID);
    if (window == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            post(window, WM_CLOSE, 0, 0, currentCursor());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            recordForeground(window);
            const HWND previous = recordFocus(window);
            if (previous == window) break;
            if (previous != nullptr) post(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0, currentCursor());
            post(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, currentCursor());
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (GetFocus() != window) break;
            releaseHeldKeys(window);
            recordFocus(nullptr);
            if (GetForegroundWindow() == window) recordForeground(nullptr);
            post(window, WM_KILLFOCUS, 0, 0, currentCursor());
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (takeMouseLeaveRequest(window)) post(window, WM_MOUSELEAVE, 0, 0, currentCursor());
            break;
        case SDL_WINDOWEVENT_MINIMIZED: changeGeometry(window, ShowState::minimized); break;
        case SDL_WINDOWEVENT_MAXIMIZED: changeGeometry(window, ShowState::maximized); break;
        case SDL_WINDOWEVENT_RESTORED: changeGeometry(window, ShowState::restored); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: changeGeometry(window, std::nullopt); break;
        case SDL_WINDOWEVENT_EXPOSED: invalidateWholeWindow(window); break;
        default:
            break;
    }
}

}  // namespace

void forgetHeldKeysOf(HWND window) {
    for (auto& held : heldKeys) {
        if (held && held->window == window) held.reset();
    }
}

void translateEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event.key); break;
        case SDL_TEXTINPUT: translateText(event.text); break;
        case SDL_MOUSEMOTION: translateMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: translateButton(event.button); break;
        case SDL_MOUSEWHEEL: translateWheel(event.wheel); break;
        case SDL_WINDOWEVENT: translateWindowEvent(event.window); break;
        default: break;
    }
}

}  // namespace platform::win32
