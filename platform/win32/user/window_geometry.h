// Keeps a window procedure told of its window's size, place and show state: WM_SIZE and
// WM_MOVE follow every change, whether the program or the window system made it.
#pragma once

#include <windows.h>

namespace platform::win32 {

struct WindowRecord;

// Sends WM_SIZE and WM_MOVE for what changed since the procedure was last told; with
// evenIfUnchanged both are sent (creation and the first showing report the geometry anew).
void reportGeometry(HWND window, bool evenIfUnchanged = false);

// Sends WM_SIZE and WM_MOVE to the windows whose geometry the window system changed. Called
// by the queue when a message is asked for, so procedures are told only where Windows would
// deliver sent messages, never inside PostMessage or a procedure's own call.
void reportChangedGeometry();

// The client area's size as Windows reports it: zero while the window is minimised.
void clientSizeOf(const WindowRecord& record, int& width, int& height);

}  // namespace platform::win32
