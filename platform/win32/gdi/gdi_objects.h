// The table of GDI objects the layer hands out. Handles are values of the table's own, never
// handed out twice, so a handle is checked before it is used and a deleted, stale or foreign one
// is refused instead of dereferenced.
#pragma once

#include <windows.h>

#include <mutex>

namespace platform::win32::gdi {

struct GdiObject {
    explicit GdiObject(DWORD objectType) : type(objectType) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const DWORD type;
    HGDIOBJ handle = nullptr;  // set when the object enters the table
    // How many device contexts have the object selected; DeleteObject refuses it until none has.
    int selections = 0;
    bool stock = false;
};

// One lock for GDI's objects and device contexts: programs may call GDI from any thread.
std::recursive_mutex& gdiLock();

// Takes ownership of a new object and answers its handle.
HGDIOBJ registerObject(GdiObject* object);
// The live or stock object a handle names, or null; with a type, only an object of that type.
GdiObject* findObject(HGDIOBJ handle);
GdiObject* findObject(HGDIOBJ handle, DWORD type);
// Removes a registered object from the table and destroys it; false for an unknown handle.
bool destroyObject(HGDIOBJ handle);

template <typename T>
T* findObjectAs(HGDIOBJ handle, DWORD type) {
    return static_cast<T*>(findObject(handle, type));
}

}  // namespace platform::win32::gdi
