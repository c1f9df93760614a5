// The update region of each window: what needs painting, and the WM_PAINT message that the
// queue hands out while a visible window has one and no other message is waiting.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Marks the whole client area for painting, background included.
void invalidateWholeWindow(HWND window);

// A WM_PAINT message for a visible window, among those the filter takes (null: any window),
// whose update region is not empty; false if none. The message stays until the window is
// validated, as WM_PAINT does on Windows.
bool pendingPaintMessage(HWND filter, MSG& message);

}  // namespace platform::win32
