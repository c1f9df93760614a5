// Device contexts: GetDC and ReleaseDC, CreateCompatibleDC and DeleteDC, selecting objects, and
// the text colours and background mode. Every DC starts with the stock system font, white brush
// and black pen selected, as on Windows.
#include "win32/gdi/device_context.h"

#include <utility>

#include "win32/gdi/fonts.h"

namespace platform::win32::gdi {

DeviceContext::DeviceContext(DWORD objectType, HWND owner, bool released)
    : GdiObject(objectType),
      window(owner),
      releasedByReleaseDC(released),
      font(findObject(GetStockObject(SYSTEM_FONT))),
      brush(findObject(GetStockObject(WHITE_BRUSH))),
      pen(findObject(GetStockObject(BLACK_PEN))) {
    font->selections += 1;
    brush->selections += 1;
    pen->selections += 1;
}

DeviceContext::~DeviceContext() {
    font->selections -= 1;
    brush->selections -= 1;
    pen->selections -= 1;
}

DeviceContext* findDeviceContext(HDC dc) {
    GdiObject* object = findObject(dc);
    if (object == nullptr || (object->type != OBJ_DC && object->type != OBJ_MEMDC)) return nullptr;
    return static_cast<DeviceContext*>(object);
}

std::shared_ptr<RealizedFont> selectedFontOf(HDC dc) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr) return nullptr;
    return realizationOf(*static_cast<Font*>(context->font));
}

}  // namespace platform::win32::gdi

using namespace platform::win32::gdi;

namespace {

// Runs an accessor of a DC under the GDI lock; a handle that is no DC answers the failure value.
template <typename Result, typename Access>
Result withDeviceContext(HDC dc, Result failure, Access access) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return failure;
    }
    return access(*context);
}

GdiObject*& slotOf(DeviceContext& context, DWORD type) {
    static GdiObject* none = nullptr;
    switch (type) {
        case OBJ_FONT: return context.font;
        case OBJ_BRUSH: return context.brush;
        case OBJ_PEN: return context.pen;
        default: return none;
    }
}

}  // namespace

// A window's DC, or the screen's for a null window; each call hands out a DC of its own.
HDC WINAPI GetDC(HWND window) {
    if (window != nullptr && !IsWindow(window)) return nullptr;
    return static_cast<HDC>(registerObject(new DeviceContext(OBJ_DC, window, true)));
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr || !context->releasedByReleaseDC) return 0;
    return destroyObject(dc) ? 1 : 0;
}

// A memory DC compatible with the given one, or with the screen for null.
HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && findDeviceContext(dc) == nullptr) return nullptr;
    return static_cast<HDC>(registerObject(new DeviceContext(OBJ_MEMDC, nullptr, false)));
}

BOOL WINAPI DeleteDC(HDC dc) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    DeviceContext* context = findDeviceContext(dc);
    if (context == nullptr || context->releasedByReleaseDC) return FALSE;
    return destroyObject(dc) ? TRUE : FALSE;
}

// Selects a font, brush or pen and answers the one it replaces; null for anything else.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    return withDeviceContext<HGDIOBJ>(dc, nullptr, [&](DeviceContext& context) -> HGDIOBJ {
        GdiObject* selected = findObject(object);
        if (selected == nullptr) return nullptr;
        GdiObject*& slot = slotOf(context, selected->type);
        if (slot == nullptr) return nullptr;
        GdiObject* previous = slot;
        previous->selections -= 1;
        selected->selections += 1;
        slot = selected;
        return previous->handle;
    });
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    return withDeviceContext<HGDIOBJ>(dc, nullptr, [&](DeviceContext& context) -> HGDIOBJ {
        GdiObject* selected = slotOf(context, type);
        return selected != nullptr ? selected->handle : nullptr;
    });
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return withDeviceContext<COLORREF>(dc, CLR_INVALID, [&](DeviceContext& context) {
        return std::exchange(context.textColor, color);
    });
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return withDeviceContext<COLORREF>(dc, CLR_INVALID, [](DeviceContext& context) { return context.textColor; });
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return withDeviceContext<COLORREF>(dc, CLR_INVALID, [&](DeviceContext& context) {
        return std::exchange(context.backgroundColor, color);
    });
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return withDeviceContext<COLORREF>(dc, CLR_INVALID,
                                       [](DeviceContext& context) { return context.backgroundColor; });
}

int WINAPI SetBkMode(HDC dc, int mode) {
    return withDeviceContext<int>(dc, 0, [&](DeviceContext& context) {
        if (mode != TRANSPARENT && mode != OPAQUE) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return std::exchange(context.backgroundMode, mode);
    });
}

int WINAPI GetBkMode(HDC dc) {
    return withDeviceContext<int>(dc, 0, [](DeviceContext& context) { return context.backgroundMode; });
}
