/*
 * Derives frame thickness from style bits alone and grows client rectangles by it, without needing
 * a window.
 */
#include "win32/user/window_frame.h"

namespace platform::win32 {

FrameInsets frameInsetsOf(DWORD style, DWORD exStyle, bool hasMenu) {
    using namespace frame_metrics;
    int edge = 0;
    // The kinds of edge exclude each other, and the sizing frame wins over the fixed one.
    if (style & WS_THICKFRAME) {
        edge = sizingFrameWidth + paddedBorderWidth;
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        edge = fixedFrameWidth;
    } else if (style & WS_BORDER) {
        edge = borderWidth;
    }
    if (exStyle & WS_EX_CLIENTEDGE) edge += clientEdgeWidth;

    int top = edge;
    // Both bits of WS_CAPTION must be set, so WS_BORDER alone gives no caption.
    // WS_OVERLAPPEDWINDOW gets 4 + 4 = 8 on each side and 8 + 23 = 31 at the top.
    if ((style & WS_CAPTION) == WS_CAPTION) top += captionHeight;
    if (hasMenu) top += menuBarHeight;
    return FrameInsets{edge, top, edge, edge};
}

}  // namespace platform::win32

using namespace platform::win32;

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const FrameInsets insets = frameInsetsOf(style, exStyle, menu != FALSE);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
