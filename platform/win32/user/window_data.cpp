// The values a window carries: its procedure, styles, instance, identifier, user data and the
// class's extra window memory (Get/SetWindowLongPtr and the 32-bit forms), and its text length.
#include <windows.h>

#include <SDL.h>

#include <cstring>
#include <optional>

#include "common/wide_string.h"
#include "win32/user/window_table.h"

using namespace platform::win32;

namespace {

WindowRecord* validWindow(HWND window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// Where a value of `size` bytes at `offset` lies in the extra window memory, if wholly inside.
std::optional<size_t> extraOffset(const WindowRecord& record, int offset, size_t size) {
    if (offset < 0 || static_cast<size_t>(offset) > record.extraBytes.size() ||
        record.extraBytes.size() - static_cast<size_t>(offset) < size) {
        SetLastError(ERROR_INVALID_INDEX);
        return std::nullopt;
    }
    return static_cast<size_t>(offset);
}

template <typename Value>
std::optional<Value> readExtra(const WindowRecord& record, int offset) {
    const auto at = extraOffset(record, offset, sizeof(Value));
    if (!at) return std::nullopt;
    Value value;
    std::memcpy(&value, record.extraBytes.data() + *at, sizeof(Value));
    return value;
}

template <typename Value>
std::optional<Value> writeExtra(WindowRecord& record, int offset, Value value) {
    const auto at = extraOffset(record, offset, sizeof(Value));
    if (!at) return std::nullopt;
    Value previous;
    std::memcpy(&previous, record.extraBytes.data() + *at, sizeof(Value));
    std::memcpy(record.extraBytes.data() + *at, &value, sizeof(Value));
    return previous;
}

// The window system's frame follows the style as window creation sets it up.
void applyStyleToSdlWindow(const WindowRecord& record) {
    SDL_SetWindowResizable(record.sdlWindow, (record.style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowBordered(record.sdlWindow, (record.style & (WS_CAPTION | WS_THICKFRAME)) ? SDL_TRUE : SDL_FALSE);
}

// The procedure may adjust the new style while it hears of the change (WM_STYLECHANGING),
// and hears of the change made (WM_STYLECHANGED).
LONG_PTR changeStyle(HWND window, int index, DWORD requested) {
    WindowRecord* record = findWindow(window);
    DWORD& stored = index == GWL_STYLE ? record->style : record->exStyle;
    STYLESTRUCT change{stored, requested};
    SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    record = findWindow(window);
    if (record == nullptr) return 0;
    DWORD& target = index == GWL_STYLE ? record->style : record->exStyle;
    const DWORD previous = target;
    target = change.styleNew;
    if (index == GWL_STYLE) applyStyleToSdlWindow(*record);
    change.styleOld = previous;
    SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(previous);
}

std::optional<LONG_PTR> attribute(const WindowRecord& record, int index) {
    switch (index) {
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record.procedure);
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record.instance);
        case GWLP_HWNDPARENT: return 0;  // every window is top level and unowned
        case GWLP_ID: return record.identifier;
        case GWL_STYLE: return static_cast<LONG_PTR>(record.style);
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(record.exStyle);
        case GWLP_USERDATA: return record.userData;
        default: return std::nullopt;
    }
}

// Sets an attribute and returns its previous value; empty when the index names none.
std::optional<LONG_PTR> setAttribute(HWND window, WindowRecord& record, int index, LONG_PTR value) {
    LONG_PTR previous = 0;
    switch (index) {
        case GWLP_WNDPROC:
            if (value == 0) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            previous = reinterpret_cast<LONG_PTR>(record.procedure);
            record.procedure = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWLP_HINSTANCE:
            previous = reinterpret_cast<LONG_PTR>(record.instance);
            record.instance = reinterpret_cast<HINSTANCE>(value);
            return previous;
        case GWLP_ID:
            previous = record.identifier;
            record.identifier = value;
            return previous;
        case GWLP_USERDATA:
            previous = record.userData;
            record.userData = value;
            return previous;
        case GWL_STYLE:
        case GWL_EXSTYLE:
            return changeStyle(window, index, static_cast<DWORD>(value));
        default:
            return std::nullopt;
    }
}

bool isPointerAttribute(int index) {
    return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

}  // namespace

// A successful call leaves the last error as it was, so a previous value of zero is told
// from a failure by clearing the error first, as the documentation asks of callers.
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    if (index >= 0) return readExtra<LONG_PTR>(*record, index).value_or(0);
    if (const auto value = attribute(*record, index)) return *value;
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    if (index >= 0) return writeExtra<LONG_PTR>(*record, index, value).value_or(0);
    if (index == GWLP_HWNDPARENT) {
        SetLastError(ERROR_NOT_SUPPORTED);  // windows have no owners here
        return 0;
    }
    if (const auto previous = setAttribute(window, *record, index, value)) return *previous;
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
}

// The 32-bit forms reach 32-bit values: styles, the identifier, user data truncated, and
// 4-byte values of the extra memory; pointers do not fit.
LONG WINAPI GetWindowLongW(HWND window, int index) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    if (index >= 0) return readExtra<LONG>(*record, index).value_or(0);
    if (isPointerAttribute(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

LONG WINAPI SetWindowLongW(HWND window, int index, LONG value) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    if (index >= 0) return writeExtra<LONG>(*record, index, value).value_or(0);
    if (isPointerAttribute(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    const LONG_PTR widened = (index == GWL_STYLE || index == GWL_EXSTYLE)
                                 ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                 : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetWindowLongPtrW(window, index, widened));
}

// Every window is a Unicode window, so the ANSI forms are the same calls.
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) { return GetWindowLongPtrW(window, index); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    return SetWindowLongPtrW(window, index, value);
}
LONG WINAPI GetWindowLongA(HWND window, int index) { return GetWindowLongW(window, index); }
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value) { return SetWindowLongW(window, index, value); }

int WINAPI GetWindowTextLengthW(HWND window) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    return static_cast<int>(platform::wideFromUtf8(SDL_GetWindowTitle(record->sdlWindow)).size());
}

// The length in UTF-8 bytes, the narrow text's units.
int WINAPI GetWindowTextLengthA(HWND window) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr) return 0;
    return static_cast<int>(std::strlen(SDL_GetWindowTitle(record->sdlWindow)));
}
