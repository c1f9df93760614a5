// The cursor: its shape (system cursors only), its display count and its position.
#include <windows.h>

#include <SDL.h>

#include "win32/user/cursor_position.h"
#include "win32/user/video.h"
#include "win32/user/window_table.h"

namespace {

struct SystemCursor {
    WORD resourceId;
    SDL_SystemCursor shape;
    SDL_Cursor* sdlCursor;  // created the first time the cursor is set
};

SystemCursor systemCursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW, nullptr},     {32513, SDL_SYSTEM_CURSOR_IBEAM, nullptr},
    {32514, SDL_SYSTEM_CURSOR_WAIT, nullptr},      {32515, SDL_SYSTEM_CURSOR_CROSSHAIR, nullptr},
    {32516, SDL_SYSTEM_CURSOR_ARROW, nullptr},     {32642, SDL_SYSTEM_CURSOR_SIZENWSE, nullptr},
    {32643, SDL_SYSTEM_CURSOR_SIZENESW, nullptr},  {32644, SDL_SYSTEM_CURSOR_SIZEWE, nullptr},
    {32645, SDL_SYSTEM_CURSOR_SIZENS, nullptr},    {32646, SDL_SYSTEM_CURSOR_SIZEALL, nullptr},
    {32648, SDL_SYSTEM_CURSOR_NO, nullptr},        {32649, SDL_SYSTEM_CURSOR_HAND, nullptr},
    {32650, SDL_SYSTEM_CURSOR_WAITARROW, nullptr}, {32651, SDL_SYSTEM_CURSOR_ARROW, nullptr},
};

HCURSOR handleOf(SystemCursor& cursor) { return reinterpret_cast<HCURSOR>(&cursor); }

SystemCursor* systemCursorOf(HCURSOR handle) {
    for (SystemCursor& cursor : systemCursors) {
        if (handleOf(cursor) == handle) return &cursor;
    }
    return nullptr;
}

HCURSOR currentCursor = nullptr;
POINT lastSeenPosition{0, 0};
// Windows starts with a display count of 0 when a mouse is installed; the cursor shows while it is >= 0.
int displayCount = 0;

// SetCursor(NULL) removes the cursor from the screen without touching the display count.
SDL_Cursor* blankCursor() {
    static SDL_Cursor* blank = nullptr;
    if (blank == nullptr) {
        const Uint8 transparent[1] = {0};
        blank = SDL_CreateCursor(transparent, transparent, 8, 1, 0, 0);
    }
    return blank;
}

// The window a warp is relative to: the foreground window, else any window of the program.
SDL_Window* warpReference() {
    if (const auto* record = platform::win32::findWindow(GetForegroundWindow())) return record->sdlWindow;
    for (HWND window : platform::win32::allWindows()) return platform::win32::findWindow(window)->sdlWindow;
    return nullptr;
}

}  // namespace

void platform::win32::noteCursorPosition(POINT screen) { lastSeenPosition = screen; }

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR cursorName) {
    // The program has no cursor resources of its own; only the system cursors exist.
    if (instance == nullptr && IS_INTRESOURCE(cursorName)) {
        const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(cursorName));
        for (SystemCursor& cursor : systemCursors) {
            if (cursor.resourceId == id) return handleOf(cursor);
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    SystemCursor* shape = systemCursorOf(cursor);
    if (cursor != nullptr && shape == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    if (platform::win32::videoStarted()) {
        if (shape == nullptr) {
            SDL_SetCursor(blankCursor());
        } else {
            if (shape->sdlCursor == nullptr) shape->sdlCursor = SDL_CreateSystemCursor(shape->shape);
            SDL_SetCursor(shape->sdlCursor);
        }
    }
    return previous;
}

int WINAPI ShowCursor(BOOL show) {
    displayCount += show ? 1 : -1;
    if (platform::win32::videoStarted()) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return displayCount;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr || !platform::win32::videoStarted()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int x = 0;
    int y = 0;
    // SDL tracks the mouse relative to the window it is in; outside every window the window
    // system is asked for the global position, and without one the last position seen stands.
    if (SDL_Window* mouseWindow = SDL_GetMouseFocus()) {
        int windowX = 0;
        int windowY = 0;
        SDL_GetMouseState(&x, &y);
        SDL_GetWindowPosition(mouseWindow, &windowX, &windowY);
        x += windowX;
        y += windowY;
    } else if (platform::win32::desktopAvailable()) {
        SDL_GetGlobalMouseState(&x, &y);
    } else {
        x = lastSeenPosition.x;
        y = lastSeenPosition.y;
    }
    *point = POINT{x, y};
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    if (!platform::win32::videoStarted()) return FALSE;
    platform::win32::noteCursorPosition(POINT{x, y});
    if (SDL_Window* window = warpReference()) {
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(window, &windowX, &windowY);
        SDL_WarpMouseInWindow(window, x - windowX, y - windowY);
        return TRUE;
    }
    return SDL_WarpMouseGlobal(x, y) == 0 ? TRUE : FALSE;
}
