#include "win32/user/mouse_capture.h"

#include <SDL.h>

#include <set>

#include "win32/user/video.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

HWND capture = nullptr;

std::set<HWND>& leaveTracked() {
    static std::set<HWND> windows;
    return windows;
}

}  // namespace

bool takeMouseLeaveRequest(HWND window) { return leaveTracked().erase(window) != 0; }

void forgetMouseTrackingOf(HWND window) { leaveTracked().erase(window); }

}  // namespace platform::win32

using namespace platform::win32;

// SDL keeps reporting the mouse outside the window while it is captured, with coordinates
// relative to the window, which is what the captured window receives on Windows.
HWND WINAPI SetCapture(HWND window) {
    const HWND previous = capture;
    if (findWindow(window) == nullptr) return previous;
    capture = window;
    if (videoStarted()) SDL_CaptureMouse(SDL_TRUE);
    if (previous != nullptr && previous != window) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    const HWND previous = capture;
    if (previous == nullptr) return TRUE;
    capture = nullptr;
    if (videoStarted()) SDL_CaptureMouse(SDL_FALSE);
    SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture() { return capture; }

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack) {
    if (eventTrack == nullptr || eventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (eventTrack->dwFlags & TME_QUERY) {
        const bool tracking = !leaveTracked().empty();
        eventTrack->dwFlags = tracking ? TME_LEAVE : 0;
        eventTrack->hwndTrack = tracking ? *leaveTracked().begin() : nullptr;
        eventTrack->dwHoverTime = 0;
        return TRUE;
    }
    if (findWindow(eventTrack->hwndTrack) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Hover and non-client tracking are not offered.
    if (eventTrack->dwFlags & (TME_HOVER | TME_NONCLIENT)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (eventTrack->dwFlags & TME_LEAVE) {
        if (eventTrack->dwFlags & TME_CANCEL) {
            leaveTracked().erase(eventTrack->hwndTrack);
        } else {
            leaveTracked().insert(eventTrack->hwndTrack);
        }
    }
    return TRUE;
}
