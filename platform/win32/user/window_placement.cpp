// Window placement: the show state and the normal (restored) rectangle of a window, and the
// rectangle the cursor is confined to.
#include <SDL.h>

#include <optional>

#include "win32/user/display.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

WindowRecord* validWindow(HWND window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// The confinement ClipCursor set, in screen coordinates, and the window it was applied to.
std::optional<RECT> cursorClip;
SDL_Window* clippedWindow = nullptr;

RECT virtualScreen() {
    RECT screen{0, 0, 0, 0};
    for (int index = 0; index < displayCount(); ++index) {
        const RECT display = displayRect(index);
        UnionRect(&screen, &screen, &display);
    }
    return screen;
}

// SDL confines the cursor per window, in client coordinates: the clip is applied to the window
// that has the keyboard, limited to its client area.
void applyCursorClip() {
    if (clippedWindow != nullptr) SDL_SetWindowMouseRect(clippedWindow, nullptr);
    clippedWindow = nullptr;
    if (!cursorClip) return;
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (focused == nullptr) return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(focused, &x, &y);
    const SDL_Rect area{cursorClip->left - x, cursorClip->top - y, cursorClip->right - cursorClip->left,
                        cursorClip->bottom - cursorClip->top};
    if (SDL_SetWindowMouseRect(focused, &area) == 0) clippedWindow = focused;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

BOOL WINAPI IsIconic(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr && record->state == ShowState::minimized ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr && record->state == ShowState::maximized ? TRUE : FALSE;
}

BOOL WINAPI GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr) return FALSE;
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    placement->flags = 0;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    switch (record->state) {
        case ShowState::minimized: placement->showCmd = SW_SHOWMINIMIZED; break;
        case ShowState::maximized: placement->showCmd = SW_SHOWMAXIMIZED; break;
        default: placement->showCmd = SW_SHOWNORMAL; break;
    }
    if (record->state == ShowState::restored) return GetWindowRect(window, &placement->rcNormalPosition);
    placement->rcNormalPosition = record->normalRect;
    return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return FALSE;
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT& normal = placement->rcNormalPosition;
    if (record->state == ShowState::restored) {
        SetWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        record->normalRect = normal;
    }
    if (findWindow(window) == nullptr) return FALSE;
    ShowWindow(window, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL WINAPI ClipCursor(const RECT* rect) {
    if (rect == nullptr) {
        cursorClip.reset();
    } else {
        // The clip never reaches beyond the screen.
        RECT clip;
        const RECT screen = virtualScreen();
        if (!IntersectRect(&clip, rect, &screen)) clip = RECT{rect->left, rect->top, rect->left, rect->top};
        cursorClip = clip;
    }
    applyCursorClip();
    return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT rect) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = cursorClip ? *cursorClip : virtualScreen();
    return TRUE;
}

HMENU WINAPI GetMenu(HWND window) {
    const WindowRecord* record = validWindow(window);
    return record != nullptr ? reinterpret_cast<HMENU>(record->identifier) : nullptr;
}

BOOL WINAPI DestroyMenu(HMENU) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
}
