// Monitors and display devices: each SDL display is one monitor on one adapter, both named
// \\.\DISPLAYn with n counted from 1; its modes are SDL's modes at 32 bits per pixel.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cwctype>
#include <string>

#include "common/wide_string.h"
#include "win32/user/display.h"
#include "win32/user/window_registry.h"

namespace platform::win32 {
namespace {

constexpr DWORD bitsPerPixel = 32;

std::wstring adapterName(int displayIndex) { return L"\\\\.\\DISPLAY" + std::to_wstring(displayIndex + 1); }

// The display a device name names (any letter case); -1 when it names none. A null name is the
// primary display.
int displayNamed(LPCWSTR name) {
    if (name == nullptr) return displayCount() > 0 ? 0 : -1;
    const std::wstring wanted(name);
    for (int index = 0; index < displayCount(); ++index) {
        const std::wstring candidate = adapterName(index);
        if (candidate.size() == wanted.size() &&
            std::equal(candidate.begin(), candidate.end(), wanted.begin(),
                       [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }))
            return index;
    }
    return -1;
}

template <std::size_t N>
void copyText(WCHAR (&destination)[N], const std::wstring& text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::copy_n(text.c_str(), length, destination);
    destination[length] = L'\0';
}

long long overlapArea(const RECT& a, const RECT& b) {
    const long long width = static_cast<long long>(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const long long height = static_cast<long long>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The squared distance from a point to the nearest point of a rectangle (zero inside it).
long long distanceSquared(const RECT& rect, POINT point) {
    const auto outside = [](long long value, long long low, long long high) {
        return value < low ? low - value : value >= high ? value - high + 1 : 0;
    };
    const long long dx = outside(point.x, rect.left, rect.right);
    const long long dy = outside(point.y, rect.top, rect.bottom);
    return dx * dx + dy * dy;
}

HMONITOR fallback(DWORD flags, int nearest) {
    if (displayCount() == 0) return nullptr;
    if (flags & MONITOR_DEFAULTTONEAREST) return monitorOfDisplay(nearest);
    if (flags & MONITOR_DEFAULTTOPRIMARY) return monitorOfDisplay(0);
    return nullptr;
}

void describeMode(DEVMODEW& mode, const SDL_DisplayMode& sdlMode, int displayIndex, bool withPosition) {
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
    mode.dmBitsPerPel = bitsPerPixel;
    mode.dmPelsWidth = static_cast<DWORD>(sdlMode.w);
    mode.dmPelsHeight = static_cast<DWORD>(sdlMode.h);
    mode.dmDisplayFlags = 0;
    // 0 names the display's default rate, as Windows reports it where the rate is unknown.
    mode.dmDisplayFrequency = static_cast<DWORD>(sdlMode.refresh_rate > 0 ? sdlMode.refresh_rate : 0);
    if (withPosition) {
        const RECT rect = displayRect(displayIndex);
        mode.dmFields |= DM_POSITION | DM_DISPLAYORIENTATION;
        mode.dmPosition = POINTL{rect.left, rect.top};
        mode.dmDisplayOrientation = 0;
    }
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
    int nearest = 0;
    long long nearestDistance = LLONG_MAX;
    for (int index = 0; index < displayCount(); ++index) {
        const long long distance = distanceSquared(displayRect(index), point);
        if (distance == 0) return monitorOfDisplay(index);
        if (distance < nearestDistance) nearestDistance = distance, nearest = index;
    }
    return fallback(flags, nearest);
}

HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags) {
    if (rect == nullptr) return fallback(flags, 0);
    int best = -1;
    long long bestArea = 0;
    for (int index = 0; index < displayCount(); ++index) {
        const long long area = overlapArea(*rect, displayRect(index));
        if (area > bestArea) bestArea = area, best = index;
    }
    if (best >= 0) return monitorOfDisplay(best);
    const POINT centre{static_cast<LONG>((static_cast<long long>(rect->left) + rect->right) / 2),
                       static_cast<LONG>((static_cast<long long>(rect->top) + rect->bottom) / 2)};
    return MonitorFromPoint(centre, flags);
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
    const int display = displayOfMonitor(monitor);
    if (display < 0 || info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = displayRect(display);
    info->rcWork = info->rcMonitor;
    info->dwFlags = display == 0 ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXW))
        copyText(static_cast<MONITORINFOEXW*>(info)->szDevice, adapterName(display));
    return TRUE;
}

BOOL WINAPI GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
    if (info == nullptr || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MONITORINFOEXW wide{};
    wide.cbSize = sizeof wide;
    if (!GetMonitorInfoW(monitor, &wide)) return FALSE;
    info->rcMonitor = wide.rcMonitor;
    info->rcWork = wide.rcWork;
    info->dwFlags = wide.dwFlags;
    if (info->cbSize == sizeof(MONITORINFOEXA)) {
        const std::string name = platform::utf8FromWide(wide.szDevice);
        auto* extended = static_cast<MONITORINFOEXA*>(info);
        const std::size_t length = std::min(name.size(), sizeof extended->szDevice - 1);
        std::copy_n(name.c_str(), length, extended->szDevice);
        extended->szDevice[length] = '\0';
    }
    return TRUE;
}

BOOL WINAPI EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC procedure, LPARAM data) {
    if (procedure == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int index = 0; index < displayCount(); ++index) {
        RECT visible = displayRect(index);
        if (clip != nullptr && !IntersectRect(&visible, &visible, clip)) continue;
        if (!procedure(monitorOfDisplay(index), nullptr, &visible, data)) break;
    }
    return TRUE;
}

BOOL WINAPI EnumDisplaySettingsExW(LPCWSTR deviceName, DWORD modeIndex, DEVMODEW* mode, DWORD) {
    const int display = displayNamed(deviceName);
    if (display < 0 || mode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SDL_DisplayMode sdlMode;
    if (modeIndex == ENUM_CURRENT_SETTINGS) {
        if (SDL_GetCurrentDisplayMode(display, &sdlMode) != 0) return FALSE;
        const RECT rect = displayRect(display);
        // The primary display's size follows a mode ChangeDisplaySettingsW set.
        sdlMode.w = rect.right - rect.left;
        sdlMode.h = rect.bottom - rect.top;
        describeMode(*mode, sdlMode, display, true);
        return TRUE;
    }
    if (modeIndex == ENUM_REGISTRY_SETTINGS) {
        if (SDL_GetDesktopDisplayMode(display, &sdlMode) != 0) return FALSE;
        describeMode(*mode, sdlMode, display, true);
        return TRUE;
    }
    if (modeIndex >= static_cast<DWORD>(std::max(0, SDL_GetNumDisplayModes(display))) ||
        SDL_GetDisplayMode(display, static_cast<int>(modeIndex), &sdlMode) != 0)
        return FALSE;
    describeMode(*mode, sdlMode, display, false);
    return TRUE;
}

BOOL WINAPI EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeIndex, DEVMODEW* mode) {
    return EnumDisplaySettingsExW(deviceName, modeIndex, mode, 0);
}

LONG WINAPI ChangeDisplaySettingsExW(LPCWSTR deviceName, DEVMODEW* mode, HWND reserved, DWORD flags,
                                     LPVOID videoParameters) {
    constexpr DWORD knownFlags = CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN | CDS_GLOBAL | CDS_SET_PRIMARY |
                                 CDS_NORESET | CDS_RESET;
    if (flags & ~knownFlags) return DISP_CHANGE_BADFLAGS;
    if (reserved != nullptr || videoParameters != nullptr) return DISP_CHANGE_BADPARAM;
    const int display = displayNamed(deviceName);
    if (display < 0) return deviceName == nullptr ? DISP_CHANGE_FAILED : DISP_CHANGE_BADPARAM;
    // Only the primary display's mode can change: SDL switches modes for a full-screen window.
    if (display != 0) return mode == nullptr ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_FAILED;
    return ChangeDisplaySettingsW(mode, flags);
}

BOOL WINAPI EnumDisplayDevicesW(LPCWSTR device, DWORD deviceIndex, PDISPLAY_DEVICEW displayDevice, DWORD) {
    if (displayDevice == nullptr || displayDevice->cb < offsetof(DISPLAY_DEVICEW, DeviceID)) return FALSE;
    const bool full = displayDevice->cb >= sizeof(DISPLAY_DEVICEW);
    if (device == nullptr) {
        if (deviceIndex >= static_cast<DWORD>(displayCount())) return FALSE;
        const int display = static_cast<int>(deviceIndex);
        copyText(displayDevice->DeviceName, adapterName(display));
        copyText(displayDevice->DeviceString, platform::wideFromUtf8(SDL_GetCurrentVideoDriver()) + L" display");
        displayDevice->StateFlags =
            DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | (display == 0 ? DISPLAY_DEVICE_PRIMARY_DEVICE : 0);
        if (full) {
            copyText(displayDevice->DeviceID, L"SDL\\DISPLAY" + std::to_wstring(display + 1));
            copyText(displayDevice->DeviceKey, L"");
        }
        return TRUE;
    }
    // Each adapter drives one monitor, the display itself.
    const int display = displayNamed(device);
    if (display < 0 || deviceIndex != 0) return FALSE;
    copyText(displayDevice->DeviceName, adapterName(display) + L"\\Monitor0");
    const char* name = SDL_GetDisplayName(display);
    copyText(displayDevice->DeviceString, platform::wideFromUtf8(name ? name : "Monitor"));
    displayDevice->StateFlags = DISPLAY_DEVICE_ACTIVE | DISPLAY_DEVICE_ATTACHED;
    if (full) {
        copyText(displayDevice->DeviceID, L"MONITOR\\SDL" + std::to_wstring(display + 1));
        copyText(displayDevice->DeviceKey, L"");
    }
    return TRUE;
}
