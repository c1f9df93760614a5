#include "private_data.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

PrivateDataStore::~PrivateDataStore() {
    for (Entry& entry : entries) {
        if (entry.object) entry.object->Release();
    }
}

void PrivateDataStore::remove(REFGUID name) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (found == entries.end()) return;
    if (found->object) found->object->Release();
    entries.erase(found);
}

HRESULT PrivateDataStore::set(REFGUID name, UINT size, const void* data) {
    const std::lock_guard<std::mutex> hold(lock);
    remove(name);
    if (!data) return S_OK;
    if (size == 0) return E_INVALIDARG;
    try {
        Entry entry{name, std::vector<std::uint8_t>(size), nullptr};
        std::memcpy(entry.bytes.data(), data, size);
        entries.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PrivateDataStore::setInterface(REFGUID name, const IUnknown* object) {
    const std::lock_guard<std::mutex> hold(lock);
    remove(name);
    if (!object) return S_OK;
    auto* held = const_cast<IUnknown*>(object);
    try {
        entries.push_back(Entry{name, {}, held});
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    held->AddRef();
    return S_OK;
}

HRESULT PrivateDataStore::get(REFGUID name, UINT* size, void* data) const {
    if (!size) return E_INVALIDARG;
    const std::lock_guard<std::mutex> hold(lock);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (found == entries.end()) {
        *size = 0;
        return DXGI_ERROR_NOT_FOUND;
    }
    const UINT needed = found->object ? UINT(sizeof(IUnknown*)) : UINT(found->bytes.size());
    if (!data) {
        *size = needed;
        return S_OK;
    }
    if (*size < needed) {
        *size = needed;
        return DXGI_ERROR_MORE_DATA;
    }
    *size = needed;
    if (found->object) {
        found->object->AddRef();
        std::memcpy(data, &found->object, sizeof(IUnknown*));
    } else {
        std::memcpy(data, found->bytes.data(), needed);
    }
    return S_OK;
}

}  // namespace platform
