// The screen: its size and metrics, the display mode, monitors and the screen's device capabilities.
#include "win32/user/display.h"

#include <SDL.h>

#include <cstddef>
#include <optional>

#include "win32/gdi/device_context.h"
#include "win32/user/video.h"
#include "win32/user/window_frame.h"
#include "win32/user/window_registry.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

constexpr int standardDpi = 96;
constexpr int displayBitsPerPixel = 32;

// The mode set by ChangeDisplaySettingsW, until it is restored.
std::optional<SDL_DisplayMode> changedMode;

SDL_Rect primaryBounds() {
    SDL_Rect bounds{0, 0, 0, 0};
    if (changedMode) return SDL_Rect{0, 0, changedMode->w, changedMode->h};
    if (initialiseVideo()) SDL_GetDisplayBounds(0, &bounds);
    return bounds;
}

// The display mode of the primary display that has the requested size, depth and rate;
// fields the caller leaves out keep the current mode's values.
std::optional<SDL_DisplayMode> findMode(const DEVMODEW& request) {
    SDL_DisplayMode current;
    if (SDL_GetDesktopDisplayMode(0, &current) != 0) return std::nullopt;
    const int width = (request.dmFields & DM_PELSWIDTH) ? static_cast<int>(request.dmPelsWidth) : current.w;
    const int height = (request.dmFields & DM_PELSHEIGHT) ? static_cast<int>(request.dmPelsHeight) : current.h;
    const int rate = (request.dmFields & DM_DISPLAYFREQUENCY) ? static_cast<int>(request.dmDisplayFrequency) : 0;
    if ((request.dmFields & DM_BITSPERPEL) && request.dmBitsPerPel != displayBitsPerPixel) return std::nullopt;
    for (int index = 0; index < SDL_GetNumDisplayModes(0); ++index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, index, &mode) != 0) continue;
        if (mode.w == width && mode.h == height && (rate <= 1 || mode.refresh_rate == rate)) return mode;
    }
    return std::nullopt;
}

// SDL's offscreen driver reports a nominal 1024x768 display with no screen behind it; headless
// programs get the room of the full-HD screen that windowed runs have.
constexpr SDL_Rect headlessDesktop{0, 0, 1920, 1080};

// The rectangle that holds every display.
SDL_Rect desktopBounds() {
    SDL_Rect desktop = primaryBounds();
    if (changedMode || !initialiseVideo()) return desktop;
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) SDL_UnionRect(&desktop, &headlessDesktop, &desktop);
    for (int index = 1; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(index, &display) == 0) SDL_UnionRect(&desktop, &display, &desktop);
    }
    return desktop;
}

constexpr int maximumMonitors = 16;
int monitors[maximumMonitors];

HMONITOR monitorHandle(int displayIndex) {
    if (displayIndex < 0 || displayIndex >= maximumMonitors) displayIndex = 0;
    return reinterpret_cast<HMONITOR>(&monitors[displayIndex]);
}

}  // namespace

HMONITOR monitorOfDisplay(int displayIndex) { return monitorHandle(displayIndex); }

int displayOfMonitor(HMONITOR monitor) {
    for (int index = 0; index < displayCount(); ++index)
        if (monitor == monitorHandle(index)) return index;
    return -1;
}

int displayCount() {
    if (!initialiseVideo()) return 0;
    const int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count < maximumMonitors ? count : maximumMonitors;
}

RECT displayRect(int displayIndex) {
    SDL_Rect bounds{0, 0, 0, 0};
    if (displayIndex == 0) bounds = primaryBounds();
    else if (initialiseVideo()) SDL_GetDisplayBounds(displayIndex, &bounds);
    return RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

void applyDisplayModeTo(SDL_Window* window, const RECT& outer) {
    if (!changedMode) return;
    if (outer.left > 0 || outer.top > 0 || outer.right < changedMode->w || outer.bottom < changedMode->h) return;
    SDL_SetWindowDisplayMode(window, &*changedMode);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
}

}  // namespace platform::win32

using namespace platform::win32;

int WINAPI GetSystemMetrics(int index) {
    using namespace frame_metrics;
    switch (index) {
        case SM_CXSCREEN: return primaryBounds().w;
        case SM_CYSCREEN: return primaryBounds().h;
        case SM_CYCAPTION: return captionHeight;
        case SM_CXBORDER:
        case SM_CYBORDER: return borderWidth;
        case SM_CXFIXEDFRAME:
        case SM_CYFIXEDFRAME: return fixedFrameWidth;
        case SM_CXSIZEFRAME:
        case SM_CYSIZEFRAME: return sizingFrameWidth;
        case SM_CXEDGE:
        case SM_CYEDGE: return clientEdgeWidth;
        case SM_CXPADDEDBORDER: return paddedBorderWidth;
        // The largest window is the desktop with a sizing frame beyond it on every side.
        case SM_CXMAXTRACK: return desktopBounds().w + 2 * (sizingFrameWidth + paddedBorderWidth);
        case SM_CYMAXTRACK: return desktopBounds().h + 2 * (sizingFrameWidth + paddedBorderWidth);
        case SM_MOUSEPRESENT:
        case SM_MOUSEWHEELPRESENT: return initialiseVideo() ? 1 : 0;
        case SM_CMOUSEBUTTONS: return initialiseVideo() ? 5 : 0;
        case SM_CMONITORS: return initialiseVideo() ? SDL_GetNumVideoDisplays() : 0;
        default: return 0;
    }
}

LONG WINAPI ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags) {
    if (mode == nullptr) {
        // Back to the mode in the registry: every window leaves full screen.
        changedMode.reset();
        for (HWND window : allWindows()) SDL_SetWindowFullscreen(findWindow(window)->sdlWindow, 0);
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (mode->dmSize < offsetof(DEVMODEW, dmICMMethod)) return DISP_CHANGE_BADPARAM;
    if (!initialiseVideo()) return DISP_CHANGE_FAILED;
    const auto found = findMode(*mode);
    if (!found) return DISP_CHANGE_BADMODE;
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    changedMode = found;
    return DISP_CHANGE_SUCCESSFUL;
}

HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags) {
    if (SDL_Window* sdlWindow = sdlWindowOf(window)) return monitorHandle(SDL_GetWindowDisplayIndex(sdlWindow));
    return flags == MONITOR_DEFAULTTONULL ? nullptr : monitorHandle(0);
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (gdi::findDeviceContext(dc) == nullptr) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return standardDpi;
        case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL: return displayBitsPerPixel;
        default: return 0;
    }
}

BOOL WINAPI SetProcessDPIAware() { return TRUE; }
