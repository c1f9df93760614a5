#include "win32/user/message_queue.h"

#include <SDL.h>

#include <algorithm>
#include <deque>

#include "win32/user/event_translation.h"
#include "win32/user/key_state.h"
#include "win32/user/video.h"
#include "win32/user/window_geometry.h"
#include "win32/user/window_paint.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

std::deque<MSG>& queue() {
    static std::deque<MSG> messages;
    return messages;
}

void translatePendingEvents() {
    if (!videoStarted()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) translateEvent(event);
}

// A null filter window takes every message; -1 takes only messages posted to the thread.
bool matchesWindow(const MSG& message, HWND filter) {
    if (filter == nullptr) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return message.hwnd == nullptr;
    return message.hwnd == filter;
}

// A filter that names a window must name one that exists.
bool filterWindowExists(HWND filter) {
    if (filter == nullptr || filter == reinterpret_cast<HWND>(-1) || findWindow(filter) != nullptr) return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

bool rangeTakes(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// WM_QUIT is retrieved whatever the range.
bool matchesRange(const MSG& message, UINT first, UINT last) {
    return message.message == WM_QUIT || rangeTakes(message.message, first, last);
}

bool isCursorPlacingMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
           message == WM_MBUTTONDOWN || message == WM_XBUTTONDOWN;
}

// Windows asks the window under the cursor to set the cursor shape (WM_SETCURSOR) while it
// retrieves a mouse message, unless the mouse is captured.
void offerCursorShape(const MSG& message) {
    if (!isCursorPlacingMessage(message.message) || GetCapture() != nullptr) return;
    RECT client;
    if (!GetClientRect(message.hwnd, &client)) return;
    const int x = static_cast<short>(LOWORD(message.lParam));
    const int y = static_cast<short>(HIWORD(message.lParam));
    if (x < client.left || y < client.top || x >= client.right || y >= client.bottom) return;
    SendMessageW(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd), MAKELPARAM(HTCLIENT, message.message));
}

}  // namespace

MSG stampedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG stamped{};
    stamped.hwnd = window;
    stamped.message = message;
    stamped.wParam = wParam;
    stamped.lParam = lParam;
    stamped.time = videoStarted() ? SDL_GetTicks() : 0;
    GetCursorPos(&stamped.pt);
    return stamped;
}

void appendMessage(const MSG& message) { queue().push_back(message); }

void prependMessage(const MSG& message) { queue().push_front(message); }

void discardMessagesOf(HWND window) {
    auto& messages = queue();
    messages.erase(std::remove_if(messages.begin(), messages.end(), [window](const MSG& m) { return m.hwnd == window; }),
                   messages.end());
}

}  // namespace platform::win32

using namespace platform::win32;

BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!filterWindowExists(window)) return FALSE;
    translatePendingEvents();
    reportChangedGeometry();
    auto& messages = queue();
    const auto found = std::find_if(messages.begin(), messages.end(), [&](const MSG& m) {
        return matchesWindow(m, window) && matchesRange(m, filterMin, filterMax);
    });
    if (found == messages.end()) {
        // WM_PAINT is made, not queued: it comes when nothing else is waiting.
        const bool threadMessagesOnly = window == reinterpret_cast<HWND>(-1);
        if (threadMessagesOnly || !rangeTakes(WM_PAINT, filterMin, filterMax)) return FALSE;
        return pendingPaintMessage(window, *message) ? TRUE : FALSE;
    }
    *message = *found;
    if (removeMessage & PM_REMOVE) {
        messages.erase(found);
        recordRetrievedInput(*message);
        offerCursorShape(*message);
        notifyRetrievedMessageObservers(*message);
    }
    return TRUE;
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && findWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Input that happened before the post is queued ahead of it.
    translatePendingEvents();
    appendMessage(stampedMessage(window, message, wParam, lParam));
    return TRUE;
}

BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    while (!PeekMessageW(message, window, filterMin, filterMax, PM_REMOVE)) {
        // The window may be destroyed while the caller waits for its messages.
        if (!filterWindowExists(window)) return -1;
        // Sleep until the window system has something, or briefly when it is not running.
        if (videoStarted()) {
            SDL_WaitEventTimeout(nullptr, 10);
        } else {
            SDL_Delay(1);
        }
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    translatePendingEvents();
    appendMessage(stampedMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

BOOL WINAPI TranslateMessage(const MSG* message) {
    if (message == nullptr) return FALSE;
    const bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    const bool keyUp = message->message == WM_KEYUP || message->message == WM_SYSKEYUP;
    if (!keyDown && !keyUp) return FALSE;
    // Printable characters come from the window system's text input as WM_CHAR already; the
    // keys whose characters are control codes are translated here.
    if (keyDown) {
        WPARAM character = 0;
        switch (message->wParam) {
            case VK_BACK: character = 0x08; break;
            case VK_TAB: character = 0x09; break;
            case VK_RETURN: character = 0x0D; break;
            case VK_ESCAPE: character = 0x1B; break;
            default: break;
        }
        if (character != 0) {
            const UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
            prependMessage(stampedMessage(message->hwnd, charMessage, character, message->lParam));
        }
    }
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) return 0;
    if (findWindow(message->hwnd) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}
