// Painting: update regions, BeginPaint/EndPaint, and invalidating and validating.
#include "win32/user/window_paint.h"

#include <algorithm>

#include "win32/user/message_queue.h"
#include "win32/user/window_geometry.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

RECT clientRectOf(const WindowRecord& record) {
    int width = 0;
    int height = 0;
    clientSizeOf(record, width, height);
    return RECT{0, 0, width, height};
}

bool isEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

RECT unionOf(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The update region is kept as its bounding rectangle: painting more than was asked for is
// always allowed.
void invalidate(WindowRecord& record, const RECT* rect, bool erase) {
    const RECT client = clientRectOf(record);
    const RECT added = rect ? intersection(*rect, client) : client;
    if (isEmpty(added)) return;
    UpdateRegion& update = record.update;
    update.bounds = update.invalid ? unionOf(update.bounds, added) : added;
    update.invalid = true;
    update.erase = update.erase || erase;
}

bool isVisible(const WindowRecord& record) { return IsWindowVisible(record.handle) != FALSE; }

}  // namespace

void invalidateWholeWindow(HWND window) {
    if (WindowRecord* record = findWindow(window)) invalidate(*record, nullptr, true);
}

bool pendingPaintMessage(HWND filter, MSG& message) {
    for (HWND window : allWindows()) {
        if (filter != nullptr && filter != window) continue;
        const WindowRecord* record = findWindow(window);
        if (!record->update.invalid || !isVisible(*record)) continue;
        message = stampedMessage(window, WM_PAINT, 0, 0);
        return true;
    }
    return false;
}

}  // namespace platform::win32

using namespace platform::win32;

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (window == nullptr) {
        for (HWND each : allWindows()) invalidate(*findWindow(each), nullptr, erase != FALSE);
        return TRUE;
    }
    WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    invalidate(*record, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
    if (window == nullptr) {
        for (HWND each : allWindows()) findWindow(each)->update = UpdateRegion{};
        return TRUE;
    }
    WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A rectangle that leaves part of the region uncovered leaves the region as it is.
    if (rect == nullptr || !record->update.invalid || contains(*rect, record->update.bounds)) {
        record->update = UpdateRegion{};
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (rect != nullptr) *rect = record->update.invalid ? record->update.bounds : RECT{0, 0, 0, 0};
    return record->update.invalid ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (record->update.invalid && IsWindowVisible(window)) SendMessageW(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || paint == nullptr) {
        SetLastError(record == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const UpdateRegion update = record->update;
    record->update = UpdateRegion{};
    *paint = PAINTSTRUCT{};
    paint->hdc = GetDC(window);
    paint->rcPaint = update.invalid ? update.bounds : RECT{0, 0, 0, 0};
    // The background is erased through WM_ERASEBKGND; a procedure that leaves it to the
    // painting code answers zero, and the painting code learns it from fErase.
    if (update.erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0;
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint != nullptr) ReleaseDC(window, paint->hdc);
    return TRUE;
}
