// The last cursor position the layer saw, for window systems that cannot report the pointer
// outside a window (SDL's offscreen driver has no pointer at all).
#pragma once

#include <windows.h>

namespace platform::win32 {

void noteCursorPosition(POINT screen);

}  // namespace platform::win32
