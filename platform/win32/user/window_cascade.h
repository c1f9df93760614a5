// Where CW_USEDEFAULT places a window: each new window one step further down and to the right
// of the last, from the top left of the work area, starting over when the next one would not
// fit.
#pragma once

#include <windows.h>

namespace platform::win32 {

// The outer top-left corner for the next default-placed window of the outer size.
POINT nextCascadePosition(int outerWidth, int outerHeight);

}  // namespace platform::win32
