// Keyboard focus and the foreground window. Calls made by the program change them at once
// and send WM_KILLFOCUS / WM_SETFOCUS; changes reported by the window system arrive as
// queued messages instead (see event_translation).
#pragma once

#include <windows.h>

namespace platform::win32 {

// Gives window the focus (null removes it), sending the focus messages; returns the previous focus.
HWND moveFocus(HWND window);

// Records a focus change reported by the window system, without sending anything; returns
// the previous focus.
HWND recordFocus(HWND window);
void recordForeground(HWND window);

// Forgets a window that is being destroyed.
void forgetFocusOf(HWND window);

}  // namespace platform::win32
