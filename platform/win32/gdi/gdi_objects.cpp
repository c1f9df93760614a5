// GDI objects: the handle table, the stock objects, rectangular regions and the calls every
// object answers (GetObjectType, DeleteObject).
#include "win32/gdi/gdi_objects.h"

#include <array>
#include <memory>
#include <unordered_map>

#include "win32/gdi/fonts.h"

namespace platform::win32::gdi {
namespace {

struct Region : GdiObject {
    explicit Region(const RECT& rect) : GdiObject(OBJ_REGION), bounds(rect) {}
    RECT bounds;
};

std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>& liveObjects() {
    static std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> live;
    return live;
}

// Handle values count up in steps of four from a base no small integer or pointer cast reaches
// by accident; the stock objects take the first ones.
HGDIOBJ nextHandle() {
    static ULONG_PTR next = 0x10000;
    next += 4;
    return reinterpret_cast<HGDIOBJ>(next);
}

// The stock objects of GetStockObject's indices, made once; fonts come from fonts.cpp.
constexpr int stockObjectCount = DC_PEN + 1;

DWORD stockTypeOf(int index) {
    if (index <= NULL_BRUSH || index == DC_BRUSH) return OBJ_BRUSH;
    if (index <= NULL_PEN || index == DC_PEN) return OBJ_PEN;
    if (index == DEFAULT_PALETTE) return OBJ_PAL;
    if (index >= OEM_FIXED_FONT) return OBJ_FONT;
    return 0;  // 9 names no stock object
}

std::array<GdiObject*, stockObjectCount>& stockObjects() {
    static std::array<GdiObject*, stockObjectCount> objects = [] {
        std::array<GdiObject*, stockObjectCount> made{};
        for (int index = 0; index < stockObjectCount; ++index) {
            const DWORD type = stockTypeOf(index);
            if (type == OBJ_FONT) {
                made[index] = stockFont(index);
            } else if (type != 0) {
                made[index] = new GdiObject(type);
            }
            if (made[index] != nullptr) {
                made[index]->stock = true;
                made[index]->handle = nextHandle();
            }
        }
        return made;
    }();
    return objects;
}

}  // namespace

std::recursive_mutex& gdiLock() {
    static std::recursive_mutex lock;
    return lock;
}

HGDIOBJ registerObject(GdiObject* object) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    stockObjects();  // the stock objects take their handles first
    object->handle = nextHandle();
    liveObjects().emplace(object->handle, std::unique_ptr<GdiObject>(object));
    return object->handle;
}

GdiObject* findObject(HGDIOBJ handle) {
    if (handle == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    const auto live = liveObjects().find(handle);
    if (live != liveObjects().end()) return live->second.get();
    for (GdiObject* stock : stockObjects()) {
        if (stock != nullptr && stock->handle == handle) return stock;
    }
    return nullptr;
}

GdiObject* findObject(HGDIOBJ handle, DWORD type) {
    GdiObject* object = findObject(handle);
    return object != nullptr && object->type == type ? object : nullptr;
}

bool destroyObject(HGDIOBJ handle) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    return liveObjects().erase(handle) != 0;
}

}  // namespace platform::win32::gdi

using namespace platform::win32::gdi;

HGDIOBJ WINAPI GetStockObject(int object) {
    if (object < 0 || object >= stockObjectCount) return nullptr;
    GdiObject* stock = stockObjects()[object];
    return stock != nullptr ? stock->handle : nullptr;
}

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    return static_cast<HRGN>(registerObject(new Region(RECT{left, top, right, bottom})));
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    GdiObject* found = findObject(object);
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->type;
}

// Deleting a stock object is allowed and does nothing; an object still selected into a device
// context is refused. Device contexts themselves go through DeleteDC or ReleaseDC.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    GdiObject* found = findObject(object);
    if (found == nullptr || found->type == OBJ_DC || found->type == OBJ_MEMDC) return FALSE;
    if (found->stock) return TRUE;
    if (found->selections > 0) return FALSE;
    return destroyObject(object) ? TRUE : FALSE;
}
