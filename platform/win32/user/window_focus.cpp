/*
 * Holds one focus window and one foreground window for the whole process. SetFocus and
 * SetForegroundWindow go through moveFocus, which sends the focus messages at once; recordFocus
 * and recordForeground only store what they are given. DestroyWindow calls forgetFocusOf so that
 * neither variable keeps a dead handle.
 */
#include "win32/user/window_focus.h"

#include <SDL.h>

#include "win32/user/window_registry.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

HWND focus = nullptr;
HWND foreground = nullptr;

}  // namespace

HWND moveFocus(HWND window) {
    const HWND previous = focus;
    if (previous == window) return previous;
    // Stored before the messages go out, so GetFocus called from a WM_KILLFOCUS handler already
    // gives the new window. A previous window that no longer exists is sent nothing.
    focus = window;
    if (previous != nullptr && findWindow(previous) != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window != nullptr) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND recordFocus(HWND window) {
    const HWND previous = focus;
    focus = window;
    return previous;
}

void recordForeground(HWND window) { foreground = window; }

void forgetFocusOf(HWND window) {
    if (focus == window) focus = nullptr;
    if (foreground == window) foreground = nullptr;
}

}  // namespace platform::win32

using namespace platform::win32;

HWND WINAPI SetFocus(HWND window) {
    if (window != nullptr && findWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return moveFocus(window);
}

HWND WINAPI GetFocus() { return focus; }

BOOL WINAPI SetForegroundWindow(HWND window) {
    SDL_Window* sdlWindow = sdlWindowOf(window);
    if (sdlWindow == nullptr) return FALSE;
    SDL_RaiseWindow(sdlWindow);
    foreground = window;
    // If the window already has the focus, it is raised but no focus messages are sent.
    moveFocus(window);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() { return foreground; }

// One thread owns every window, so its active window is the foreground window while the
// program is in front, and none otherwise.
HWND WINAPI GetActiveWindow() { return foreground; }
