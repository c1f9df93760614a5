// GDI objects: the stock brushes and pens, and rectangular regions.
#include <windows.h>

#include <memory>
#include <set>

namespace {

constexpr int stockObjectCount = 9;  // WHITE_BRUSH .. NULL_PEN

struct StockObject {
    int index;
};
StockObject stockObjects[stockObjectCount];

struct Region {
    RECT bounds;
};

std::set<Region*>& regions() {
    static std::set<Region*> live;
    return live;
}

bool isStockObject(HGDIOBJ object) {
    for (StockObject& stock : stockObjects) {
        if (object == &stock) return true;
    }
    return false;
}

}  // namespace

HGDIOBJ WINAPI GetStockObject(int object) {
    if (object < 0 || object >= stockObjectCount) return nullptr;
    return &stockObjects[object];
}

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    auto* region = new Region{RECT{left, top, right, bottom}};
    regions().insert(region);
    return reinterpret_cast<HRGN>(region);
}

// Deleting a stock object is allowed and does nothing.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    if (isStockObject(object)) return TRUE;
    auto* region = static_cast<Region*>(object);
    if (regions().erase(region) == 0) return FALSE;
    delete region;
    return TRUE;
}
