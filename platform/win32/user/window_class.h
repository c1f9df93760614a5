// The registry of window classes, keyed by name without regard to case, as Windows compares them.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

struct WindowClass {
    std::wstring name;
    ATOM atom;
    UINT style;
    WNDPROC procedure;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    int windowExtraBytes;
};

// Looks a class up by name, or by atom when the name is an integer atom; null if none.
const WindowClass* findWindowClass(LPCWSTR nameOrAtom);

}  // namespace platform::win32
