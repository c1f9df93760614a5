// Base of every object a device creates: it keeps the device alive (its GL context stays valid
// until the last child is gone) and answers GetDevice. A child released for the last time on a
// thread other than the GL thread is destroyed later on the GL thread, where deleting its GL
// objects and dropping them from the immediate context's caches is safe.
#pragma once

#include <memory>

#include "common/com_object.h"
#include "common/private_data.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {

template <typename Primary, typename... AlsoAnswersTo>
class DeviceChild : public ComObject<Primary, AlsoAnswersTo..., ID3D11DeviceChild> {
public:
    explicit DeviceChild(Device& owner) : owner(owner) { owner.childCreated(); }

    void STDMETHODCALLTYPE GetDevice(ID3D11Device** ppDevice) override {
        if (!ppDevice) return;
        owner.AddRef();
        *ppDevice = &owner;
    }

    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, UINT* pDataSize, void* pData) override {
        return privateData.get(guid, pDataSize, pData);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, UINT DataSize, const void* pData) override {
        return privateData.set(guid, DataSize, pData);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID guid, const IUnknown* pData) override {
        return privateData.setInterface(guid, pData);
    }

    Device& device() const { return owner; }

protected:
    ~DeviceChild() override { owner.childDestroyed(); }

    void destroy() override {
        GlThreadReleases& releases = owner.glThreadReleases();
        if (releases.onGlThread()) {
            delete this;
            return;
        }
        releases.keep(std::shared_ptr<DeviceChild>(this, [](DeviceChild* child) { delete child; }));
    }

private:
    Device& owner;
    PrivateDataStore privateData;
};

}  // namespace platform::d3d11
