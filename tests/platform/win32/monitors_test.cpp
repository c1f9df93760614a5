// Monitors, display devices and modes, window placement and the cursor clip, on SDL's
// offscreen display (one monitor).
#include <windows.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "window_fixture.h"

namespace win32_test {
namespace {

class MonitorsTest : public WindowTest {};

TEST_F(MonitorsTest, EveryWayToFindAMonitorLeadsToTheOneDisplay) {
    const HMONITOR primary = MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
    ASSERT_NE(primary, nullptr);
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};

    EXPECT_EQ(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL), primary);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTONEAREST), primary);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTOPRIMARY), primary);
    const RECT partly{-100, -100, 50, 50};
    EXPECT_EQ(MonitorFromRect(&partly, MONITOR_DEFAULTTONULL), primary);
    const RECT away{-900, -900, -800, -800};
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromRect(&away, MONITOR_DEFAULTTONEAREST), primary);

    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(primary, &info));
    EXPECT_TRUE(EqualRect(&info.rcMonitor, &screen));
    EXPECT_TRUE(EqualRect(&info.rcWork, &screen));
    EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
    EXPECT_STREQ(info.szDevice, L"\\\\.\\DISPLAY1");

    MONITORINFOEXA narrow{};
    narrow.cbSize = sizeof narrow;
    ASSERT_TRUE(GetMonitorInfoA(primary, &narrow));
    EXPECT_STREQ(narrow.szDevice, "\\\\.\\DISPLAY1");

    MONITORINFO wrongSize{};
    wrongSize.cbSize = sizeof wrongSize + 4;
    EXPECT_FALSE(GetMonitorInfoW(primary, &wrongSize));
    MONITORINFO plain{};
    plain.cbSize = sizeof plain;
    EXPECT_FALSE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(&plain), &plain)) << "not a monitor";

    struct Seen {
        std::vector<HMONITOR> monitors;
        std::vector<RECT> rects;
    } seen;
    const auto record = [](HMONITOR monitor, HDC, LPRECT rect, LPARAM data) -> BOOL {
        auto* into = reinterpret_cast<Seen*>(data);
        into->monitors.push_back(monitor);
        into->rects.push_back(*rect);
        return TRUE;
    };
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, record, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.monitors.size(), 1u);
    EXPECT_EQ(seen.monitors[0], primary);
    EXPECT_TRUE(EqualRect(&seen.rects[0], &screen));
    const RECT clip{-10, 20, 30, 40};
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &clip, record, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.rects.size(), 2u);
    const RECT clipped{0, 20, 30, 40};
    EXPECT_TRUE(EqualRect(&seen.rects[1], &clipped));
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, &away, record, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen.rects.size(), 2u) << "no monitor meets the clip";
}

TEST_F(MonitorsTest, DisplayDevicesAndModesNameTheDisplay) {
    DISPLAY_DEVICEW adapter{};
    adapter.cb = sizeof adapter;
    ASSERT_TRUE(EnumDisplayDevicesW(nullptr, 0, &adapter, 0));
    EXPECT_STREQ(adapter.DeviceName, L"\\\\.\\DISPLAY1");
    EXPECT_TRUE(adapter.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE);
    EXPECT_TRUE(adapter.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP);
    EXPECT_FALSE(EnumDisplayDevicesW(nullptr, 1, &adapter, 0));
    DISPLAY_DEVICEW monitor{};
    monitor.cb = sizeof monitor;
    ASSERT_TRUE(EnumDisplayDevicesW(L"\\\\.\\display1", 0, &monitor, 0)) << "names ignore case";
    EXPECT_STREQ(monitor.DeviceName, L"\\\\.\\DISPLAY1\\Monitor0");
    EXPECT_FALSE(EnumDisplayDevicesW(L"\\\\.\\DISPLAY1", 1, &monitor, 0));

    DEVMODEW current{};
    current.dmSize = sizeof current;
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current));
    EXPECT_EQ(current.dmPelsWidth, DWORD(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(current.dmPelsHeight, DWORD(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(current.dmBitsPerPel, 32u);
    EXPECT_TRUE(current.dmFields & DM_PELSWIDTH);
    DEVMODEW registry{};
    registry.dmSize = sizeof registry;
    ASSERT_TRUE(EnumDisplaySettingsW(L"\\\\.\\DISPLAY1", ENUM_REGISTRY_SETTINGS, &registry));
    DWORD count = 0;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    while (EnumDisplaySettingsW(nullptr, count, &mode)) ++count;
    EXPECT_GE(count, 1u);
    EXPECT_FALSE(EnumDisplaySettingsW(L"\\\\.\\DISPLAY9", ENUM_CURRENT_SETTINGS, &mode));

    // Each listed mode can be tested; a made-up one cannot.
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, 0, &mode));
    EXPECT_EQ(ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
    DEVMODEW odd = mode;
    odd.dmPelsWidth = 123;
    EXPECT_EQ(ChangeDisplaySettingsExW(nullptr, &odd, nullptr, CDS_TEST, nullptr), DISP_CHANGE_BADMODE);
    EXPECT_EQ(ChangeDisplaySettingsExW(L"\\\\.\\DISPLAY7", &mode, nullptr, CDS_TEST, nullptr), DISP_CHANGE_BADPARAM);
    EXPECT_EQ(ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0x100, nullptr), DISP_CHANGE_BADFLAGS);
    EXPECT_EQ(ChangeDisplaySettingsExW(nullptr, &mode, window, CDS_TEST, nullptr), DISP_CHANGE_BADPARAM)
        << "the window argument is reserved";
}

TEST_F(MonitorsTest, PlacementFollowsShowStatesAndRemembersTheNormalRectangle) {
    ShowWindow(window, SW_SHOW);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window, &outer));

    WINDOWPLACEMENT placement{};
    EXPECT_FALSE(GetWindowPlacement(window, &placement)) << "length unset";
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &outer));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_FALSE(IsZoomed(window));

    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(window));
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(EqualRect(&placement.rcNormalPosition, &outer)) << "the rectangle it will restore to";

    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    EXPECT_FALSE(IsZoomed(window));

    WINDOWPLACEMENT restore = placement;
    restore.showCmd = SW_RESTORE;
    restore.rcNormalPosition = RECT{50, 60, 450, 360};
    ASSERT_TRUE(SetWindowPlacement(window, &restore));
    EXPECT_FALSE(IsIconic(window));
    restore.length = 0;
    EXPECT_FALSE(SetWindowPlacement(window, &restore));
    EXPECT_FALSE(GetWindowPlacement(nullptr, &placement));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(GetMenu(window), nullptr) << "created without a menu";
    EXPECT_FALSE(DestroyMenu(GetMenu(window)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
}

TEST_F(MonitorsTest, DefaultPlacedWindowsCascadeFromTheTopLeftOfTheWorkArea) {
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const auto defaultPlaced = [&] {
        return CreateWindowExW(0, className, L"Default", style, CW_USEDEFAULT, 12345, 200, 150, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    };
    const HWND first = defaultPlaced();
    const HWND second = defaultPlaced();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RECT a, b;
    ASSERT_TRUE(GetWindowRect(first, &a));
    ASSERT_TRUE(GetWindowRect(second, &b));
    for (const RECT& placed : {a, b}) {
        EXPECT_EQ(placed.right - placed.left, 200);
        EXPECT_EQ(placed.bottom - placed.top, 150);
        RECT inside;
        EXPECT_TRUE(IntersectRect(&inside, &placed, &work) && EqualRect(&inside, &placed)) << "within the work area";
    }
    EXPECT_LT(a.left - work.left, (work.right - work.left) / 2) << "from the top left, not centred";
    EXPECT_LT(a.top - work.top, (work.bottom - work.top) / 2);
    const int step = b.left - a.left;
    EXPECT_GT(step, 0) << "each window further down and to the right";
    EXPECT_EQ(b.top - a.top, step);
    DestroyWindow(second);
    DestroyWindow(first);
}

TEST_F(MonitorsTest, CursorClipIsReportedAndFreed) {
    RECT screen;
    ASSERT_TRUE(GetClipCursor(&screen));
    const RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(EqualRect(&screen, &whole)) << "unclipped, the cursor has the whole screen";
    const RECT area{100, 100, 200, 150};
    ASSERT_TRUE(ClipCursor(&area));
    RECT clip;
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_TRUE(EqualRect(&clip, &area));
    const RECT beyond{-50, -50, 20, 20};
    ASSERT_TRUE(ClipCursor(&beyond));
    ASSERT_TRUE(GetClipCursor(&clip));
    const RECT onScreen{0, 0, 20, 20};
    EXPECT_TRUE(EqualRect(&clip, &onScreen)) << "limited to the screen";
    ASSERT_TRUE(ClipCursor(nullptr));
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_TRUE(EqualRect(&clip, &whole));
}

}  // namespace
}  // namespace win32_test
