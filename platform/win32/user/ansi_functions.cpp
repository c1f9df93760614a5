// The ANSI (A) entry points. Narrow text is UTF-8; each function converts it and calls its
// wide twin. Resource ids travel in the pointer's low word and pass through unconverted.
#include <windows.h>

#include <optional>
#include <string>

#include "common/wide_string.h"

namespace {

// Wide text for a narrow argument: absent for a null pointer.
std::optional<std::wstring> wideOf(LPCSTR text) {
    if (text == nullptr) return std::nullopt;
    return platform::wideFromUtf8(text);
}

LPCWSTR pointerTo(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

// A resource name that is an integer id keeps its value; a string name is converted.
struct ResourceName {
    explicit ResourceName(LPCSTR name) {
        if (IS_INTRESOURCE(name)) {
            id = reinterpret_cast<LPCWSTR>(name);
        } else {
            text = wideOf(name);
        }
    }
    LPCWSTR get() const { return text ? text->c_str() : id; }

    LPCWSTR id = nullptr;
    std::optional<std::wstring> text;
};

}  // namespace

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const ResourceName menuName(windowClass->lpszMenuName);
    const ResourceName className(windowClass->lpszClassName);
    const WNDCLASSEXW wide{sizeof(WNDCLASSEXW), windowClass->style, windowClass->lpfnWndProc,
                           windowClass->cbClsExtra, windowClass->cbWndExtra, windowClass->hInstance,
                           windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                           menuName.get(), className.get(), windowClass->hIconSm};
    return RegisterClassExW(&wide);
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSEXA extended{sizeof(WNDCLASSEXA), windowClass->style, windowClass->lpfnWndProc,
                               windowClass->cbClsExtra, windowClass->cbWndExtra, windowClass->hInstance,
                               windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                               windowClass->lpszMenuName, windowClass->lpszClassName, nullptr};
    return RegisterClassExA(&extended);
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass) {
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WNDCLASSEXW extended{sizeof(WNDCLASSEXW), windowClass->style, windowClass->lpfnWndProc,
                               windowClass->cbClsExtra, windowClass->cbWndExtra, windowClass->hInstance,
                               windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                               windowClass->lpszMenuName, windowClass->lpszClassName, nullptr};
    return RegisterClassExW(&extended);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    const ResourceName name(className);
    return UnregisterClassW(name.get(), instance);
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const ResourceName wideClass(className);
    const auto wideName = wideOf(windowName);
    return CreateWindowExW(exStyle, wideClass.get(), pointerTo(wideName), style, x, y, width, height, parent, menu,
                           instance, param);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam);
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    return PeekMessageW(message, window, filterMin, filterMax, removeMessage);
}

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    return GetMessageW(message, window, filterMin, filterMax);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) { return DispatchMessageW(message); }

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR iconName) {
    const ResourceName name(iconName);
    return LoadIconW(instance, name.get());
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
    const ResourceName name(cursorName);
    return LoadCursorW(instance, name.get());
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const auto wideText = wideOf(text);
    const auto wideCaption = wideOf(caption);
    return MessageBoxW(owner, pointerTo(wideText), pointerTo(wideCaption), type);
}
