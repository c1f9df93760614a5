// Mouse capture and mouse-leave tracking (TrackMouseEvent with TME_LEAVE).
#pragma once

#include <windows.h>

namespace platform::win32 {

// True, once, if window asked to be told when the mouse leaves it; the request is then spent,
// as WM_MOUSELEAVE ends tracking on Windows.
bool takeMouseLeaveRequest(HWND window);

void forgetMouseTrackingOf(HWND window);

}  // namespace platform::win32
