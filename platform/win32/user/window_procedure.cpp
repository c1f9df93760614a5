// Calling window procedures, and the default procedure.
#include <windows.h>

#include <SDL.h>

#include "common/wide_string.h"
#include "win32/user/window_class.h"
#include "win32/user/window_registry.h"
#include "win32/user/window_table.h"

using namespace platform::win32;

namespace {

// What the system menu's commands do when the procedure leaves them to the default.
LRESULT performSystemCommand(HWND window, WPARAM command) {
    switch (command & 0xFFF0) {
        case SC_CLOSE: SendMessageW(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
    }
    return 0;
}

}  // namespace

LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (procedure == nullptr) return 0;
    return procedure(window, message, wParam, lParam);
}

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CallWindowProcW(record->procedure, window, message, wParam, lParam);
}

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SETCURSOR: {
            // Inside the client area the class cursor is shown.
            const WindowRecord* record = findWindow(window);
            if (record == nullptr || LOWORD(lParam) != HTCLIENT || record->windowClass->cursor == nullptr) return FALSE;
            SetCursor(record->windowClass->cursor);
            return TRUE;
        }
        case WM_SYSKEYDOWN:
            // Alt+F4 is the system menu's Close.
            if (wParam == VK_F4 && (lParam & (1 << 29))) SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSCOMMAND:
            return performSystemCommand(window, wParam);
        case WM_CANCELMODE:
            if (GetCapture() == window) ReleaseCapture();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND: {
            // Nothing is drawn outside the renderer; a class background counts as erased.
            const WindowRecord* record = findWindow(window);
            return record != nullptr && record->windowClass->background != nullptr ? 1 : 0;
        }
        case WM_SETTEXT: {
            SDL_Window* sdlWindow = sdlWindowOf(window);
            if (sdlWindow == nullptr) return FALSE;
            const LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
            SDL_SetWindowTitle(sdlWindow, text ? platform::utf8FromWide(text).c_str() : "");
            return TRUE;
        }
        default:
            return 0;
    }
}
