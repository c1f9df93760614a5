// Calling window procedures, and the default procedure.
#include <windows.h>

#include "window_class.h"
#include "window_table.h"

using namespace platform::win32;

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
    return CallWindowProcW(record->windowClass->procedure, window, message, wParam, lParam);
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
            // Alt+F4 closes the window.
            if (wParam == VK_F4 && (lParam & (1 << 29))) SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}
