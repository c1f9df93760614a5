// Window size and placement: the outer rectangle, moving and sizing, the window text, and the
// WM_SIZE / WM_MOVE reports that follow every change.
#include "win32/user/window_geometry.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "common/wide_string.h"
#include "win32/user/window_frame.h"
#include "win32/user/window_paint.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

WindowRecord* validWindow(HWND window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

// Window sizes travel in 16-bit words of WM_SIZE's lParam; larger values keep their low bits,
// as on Windows.
LPARAM packedSize(int width, int height) {
    return MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height));
}

// The sign survives in 16 bits: -5 travels as 0xFFFB, and a reader that takes the word as a short
// gets -5 back.
LPARAM packedPosition(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// Outer sizes the program asks for are clamped to what an SDL window can have.
int clientExtent(long long outer, int insets) {
    // The subtraction is done in long long, so extreme sizes cannot overflow. An outer width of 10
    // with insets of 16 gives 1, not -6.
    return static_cast<int>(std::clamp(outer - insets, 1LL, static_cast<long long>(SHRT_MAX)));
}

// Client positions are outer positions moved by the frame, kept in a range SDL can add to.
int clientCoordinate(long long outer, int inset) {
    return static_cast<int>(std::clamp(outer + inset, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

}  // namespace

// A minimised window counts as 0 by 0 whatever SDL says, so GetClientRect and WM_SIZE both give an
// empty client area.
void clientSizeOf(const WindowRecord& record, int& width, int& height) {
    width = 0;
    height = 0;
    if (record.state == ShowState::minimized) return;
    SDL_GetWindowSize(record.sdlWindow, &width, &height);
}

// Reports the windows flagged as possibly changed. A procedure called on the way may destroy other
// windows, so each handle is looked up afresh.
void reportChangedGeometry() {
    for (HWND window : allWindows()) {
        WindowRecord* record = findWindow(window);
        if (record == nullptr || !record->geometryMayHaveChanged) continue;
        // Cleared before the report, so that a change flagged while the messages are handled is
        // kept for the next call.
        record->geometryMayHaveChanged = false;
        reportGeometry(window);
    }
}

// Compares the window's present state, size and place with those last reported and sends only what
// differs, or both messages when evenIfUnchanged is set. A window being destroyed reports nothing.
void reportGeometry(HWND window, bool evenIfUnchanged) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || record->destroying) return;

    ReportedGeometry now;
    now.reported = true;
    now.state = record->state;
    clientSizeOf(*record, now.clientWidth, now.clientHeight);
    SDL_GetWindowPosition(record->sdlWindow, &now.clientX, &now.clientY);

    const ReportedGeometry before = record->reported;
    // Stored before anything is sent, so a nested report from inside a WM_SIZE handler compares
    // with the new values and does not send the same change again.
    record->reported = now;
    // The first report counts as a change of both size and place. A change of state counts as a
    // change of size even if the numbers are equal.
    const bool sizeChanged = !before.reported || before.state != now.state || before.clientWidth != now.clientWidth ||
                             before.clientHeight != now.clientHeight;
    const bool moved = !before.reported || before.clientX != now.clientX || before.clientY != now.clientY;
    // A minimised window keeps its place; it reports no move.
    const bool reportMove = now.state != ShowState::minimized && (evenIfUnchanged || moved);

    if (sizeChanged) invalidateWholeWindow(window);
    if (evenIfUnchanged || sizeChanged) {
        // The state is sent as it is, so ShowState's values have to match SIZE_RESTORED,
        // SIZE_MINIMIZED and SIZE_MAXIMIZED.
        SendMessageW(window, WM_SIZE, static_cast<WPARAM>(now.state), packedSize(now.clientWidth, now.clientHeight));
    }
    // The WM_SIZE handler may have destroyed the window.
    if (reportMove && findWindow(window) != nullptr) {
        SendMessageW(window, WM_MOVE, 0, packedPosition(now.clientX, now.clientY));
    }
}

}  // namespace platform::win32

using namespace platform::win32;

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr || rect == nullptr) return FALSE;
    int width = 0;
    int height = 0;
    clientSizeOf(*record, width, height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

// Adds the frame back around SDL's client area: 784 by 561 at 108,131, with insets of 8, 31, 8 and
// 8, gives 100,100 to 900,700.
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr || rect == nullptr) return FALSE;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(record->sdlWindow, &x, &y);
    SDL_GetWindowSize(record->sdlWindow, &width, &height);
    const FrameInsets insets = frameInsetsOf(record->style, record->exStyle);
    *rect = RECT{x - insets.left, y - insets.top, x + width + insets.right, y + height + insets.bottom};
    return TRUE;
}

// Applies size, place, stacking and visibility in that order, each unless its flag rules it out,
// and reports the geometry at the end. ShowWindow may already have reported it, in which case the
// last call finds nothing new to send.
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return FALSE;
    SDL_Window* sdlWindow = record->sdlWindow;
    const FrameInsets insets = frameInsetsOf(record->style, record->exStyle);

    if ((flags & SWP_NOSIZE) == 0) {
        // A minimised or maximised window given a size becomes a normal window of that size.
        if (record->state == ShowState::maximized) SDL_RestoreWindow(sdlWindow);
        record->state = ShowState::restored;
        SDL_SetWindowSize(sdlWindow, clientExtent(width, insets.left + insets.right),
                          clientExtent(height, insets.top + insets.bottom));
    }
    if ((flags & SWP_NOMOVE) == 0) {
        SDL_SetWindowPosition(sdlWindow, clientCoordinate(x, insets.left), clientCoordinate(y, insets.top));
    }
    // Only the two topmost handles have an effect; any other insertAfter leaves the stacking order
    // alone.
    if ((flags & SWP_NOZORDER) == 0) {
        if (insertAfter == HWND_TOPMOST) SDL_SetWindowAlwaysOnTop(sdlWindow, SDL_TRUE);
        if (insertAfter == HWND_NOTOPMOST) SDL_SetWindowAlwaysOnTop(sdlWindow, SDL_FALSE);
    }
    // SW_SHOWNA shows the window without taking the foreground, as SWP_NOACTIVATE asks.
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    if (findWindow(window) != nullptr) reportGeometry(window);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) return FALSE;
    if (repaint) InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

// The text is not stored here: it goes to the window procedure as WM_SETTEXT, and the procedure's
// answer decides the result.
BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text) {
    if (validWindow(window) == nullptr) return FALSE;
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    // The wide copy lives until the call returns. A null text stays null and does not become an
    // empty string.
    const std::wstring wide = text ? platform::wideFromUtf8(text) : std::wstring();
    return SetWindowTextW(window, text ? wide.c_str() : nullptr);
}

int WINAPI GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
    const WindowRecord* record = validWindow(window);
    // A maxCount of zero or less must stop here, since the subtraction below is unsigned and would
    // wrap.
    if (record == nullptr || text == nullptr || maxCount <= 0) return 0;
    const std::wstring title = platform::wideFromUtf8(SDL_GetWindowTitle(record->sdlWindow));
    // One place is kept for the terminator: with maxCount 4, the title "Window" is cut to "Win"
    // and the result is 3.
    const size_t copied = std::min(title.size(), static_cast<size_t>(maxCount) - 1);
    title.copy(text, copied);
    text[copied] = L'\0';
    return static_cast<int>(copied);
}
