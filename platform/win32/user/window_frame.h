// The non-client frame drawn around a window's client area, with the metrics of Windows 10
// at 96 dots per inch: a 23-pixel caption, 3-pixel fixed frames, 8-pixel sizing frames.
#pragma once

#include <windows.h>

namespace platform::win32 {

namespace frame_metrics {
constexpr int captionHeight = 23;  // SM_CYCAPTION
constexpr int borderWidth = 1;     // SM_CXBORDER
constexpr int fixedFrameWidth = 3; // SM_CXFIXEDFRAME
constexpr int sizingFrameWidth = 4;  // SM_CXSIZEFRAME
constexpr int paddedBorderWidth = 4; // SM_CXPADDEDBORDER, added to sizing frames
constexpr int clientEdgeWidth = 2;   // SM_CXEDGE
constexpr int menuBarHeight = 20;    // SM_CYMENU
}  // namespace frame_metrics

// How far the window's outer rectangle extends beyond its client area on each side.
struct FrameInsets {
    int left;
    int top;
    int right;
    int bottom;
};

FrameInsets frameInsetsOf(DWORD style, DWORD exStyle, bool hasMenu = false);

}  // namespace platform::win32
