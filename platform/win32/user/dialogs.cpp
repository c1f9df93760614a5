// Dialog calls on windows that have no child controls: every item lookup misses, as it does on
// Windows for an identifier no child carries. Enabling and disabling works on any window.
#include "win32/user/window_table.h"

using namespace platform::win32;

namespace {

BOOL noSuchItem(HWND dialog) {
    SetLastError(findWindow(dialog) ? ERROR_CONTROL_ID_NOT_FOUND : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

}  // namespace

HWND WINAPI GetDlgItem(HWND dialog, int) { return noSuchItem(dialog), nullptr; }

// Every window is top level, whose identifier field holds its menu; Windows returns that field
// too, though for a top-level window it is no control identifier.
int WINAPI GetDlgCtrlID(HWND window) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(record->identifier);
}

BOOL WINAPI SetDlgItemTextW(HWND dialog, int, LPCWSTR) { return noSuchItem(dialog); }

UINT WINAPI GetDlgItemTextW(HWND dialog, int, LPWSTR text, int maxCount) {
    if (text != nullptr && maxCount > 0) text[0] = L'\0';
    noSuchItem(dialog);
    return 0;
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int, UINT, BOOL) { return noSuchItem(dialog); }

UINT WINAPI GetDlgItemInt(HWND dialog, int, BOOL* translated, BOOL) {
    if (translated != nullptr) *translated = FALSE;
    noSuchItem(dialog);
    return 0;
}

LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int, UINT, WPARAM, LPARAM) {
    noSuchItem(dialog);
    return 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int, UINT) { return noSuchItem(dialog); }

UINT WINAPI IsDlgButtonChecked(HWND dialog, int) {
    noSuchItem(dialog);
    return BST_UNCHECKED;
}

// Returns whether the window was disabled before. A window being disabled first gets
// WM_CANCELMODE, so it ends whatever mouse interaction (a capture) it is in; WM_ENABLE then tells
// it of the change.
BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool wasDisabled = (record->style & WS_DISABLED) != 0;
    if (enable) record->style &= ~DWORD(WS_DISABLED);
    else record->style |= WS_DISABLED;
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (!enable) SendMessageW(window, WM_CANCELMODE, 0, 0);
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr && (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

INT_PTR WINAPI DialogBoxParamW(HINSTANCE, LPCWSTR, HWND, DLGPROC, LPARAM) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
}

HWND WINAPI CreateDialogParamW(HINSTANCE, LPCWSTR, HWND, DLGPROC, LPARAM) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE, LPCDLGTEMPLATEW dialogTemplate, HWND, DLGPROC, LPARAM) {
    SetLastError(dialogTemplate == nullptr ? ERROR_INVALID_PARAMETER : ERROR_CANNOT_FIND_WND_CLASS);
    return -1;
}

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE, LPCDLGTEMPLATEW dialogTemplate, HWND, DLGPROC, LPARAM) {
    SetLastError(dialogTemplate == nullptr ? ERROR_INVALID_PARAMETER : ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
}

// No window is a dialog box.
BOOL WINAPI EndDialog(HWND dialog, INT_PTR) {
    SetLastError(findWindow(dialog) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE, LPCWSTR) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

// Tables made from entries would need WM_COMMAND translation; none is made.
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL, int) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL) { return FALSE; }

int WINAPI TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message) {
    if (table == nullptr || message == nullptr) SetLastError(ERROR_INVALID_PARAMETER);
    else if (!IsWindow(window)) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
}
