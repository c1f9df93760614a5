// Device contexts: the window, screen and memory DCs programs get from GetDC and
// CreateCompatibleDC, with the objects selected into them and their text colours and mode.
#pragma once

#include <windows.h>

#include <memory>

#include "win32/gdi/gdi_objects.h"
#include "win32/gdi/realized_font.h"

namespace platform::win32::gdi {

struct DeviceContext : GdiObject {
    DeviceContext(DWORD objectType, HWND owner, bool released);
    ~DeviceContext() override;

    HWND window;                // null for the screen and for memory DCs
    bool releasedByReleaseDC;   // from GetDC: ReleaseDC ends it, DeleteDC refuses it
    GdiObject* font;
    GdiObject* brush;
    GdiObject* pen;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

// The device context a handle names, or null.
DeviceContext* findDeviceContext(HDC dc);

// The realization of the font selected into a DC (a new DC has the system font); null for a
// handle that is not a DC or when no font is installed.
std::shared_ptr<RealizedFont> selectedFontOf(HDC dc);

}  // namespace platform::win32::gdi
