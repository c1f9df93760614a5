// The data an application attaches to a COM object by GUID (SetPrivateData,
// SetPrivateDataInterface, GetPrivateData), with the size protocol DXGI and Direct3D document.
// Any thread may call these at any time, so each holds the store's lock.
#pragma once

#include <unknwn.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class PrivateDataStore {
public:
    PrivateDataStore() = default;
    PrivateDataStore(const PrivateDataStore&) = delete;
    PrivateDataStore& operator=(const PrivateDataStore&) = delete;
    ~PrivateDataStore();

    // Copies the bytes under the name; null data removes the entry.
    HRESULT set(REFGUID name, UINT size, const void* data);
    // Holds a reference to the interface under the name; null removes the entry.
    HRESULT setInterface(REFGUID name, const IUnknown* object);
    // With null data, reports the size. A buffer too small gets DXGI_ERROR_MORE_DATA and the size
    // it needs; an unknown name DXGI_ERROR_NOT_FOUND and size 0. An interface entry hands out
    // its pointer with a new reference.
    HRESULT get(REFGUID name, UINT* size, void* data) const;

private:
    struct Entry {
        GUID name;
        std::vector<std::uint8_t> bytes;
        IUnknown* object = nullptr;
    };

    void remove(REFGUID name);

    mutable std::mutex lock;
    std::vector<Entry> entries;
};

}  // namespace platform
