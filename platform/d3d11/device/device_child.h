// Base of every object a device creates: it keeps the device alive (its GL context stays valid
// until the last child is gone) and answers GetDevice. A child released for the last time on a
// thread other than the GL thread is destroyed later on the GL thread, where deleting its GL
// objects, and telling the device's listeners of them, is safe. Children see the device only
// through DeviceServices.
#pragma once

#include <memory>

#include "common/com_object.h"
#include "common/private_data.h"
#include "d3d11/device/device_services.h"

namespace platform::d3d11 {

// The device itself is known only to the creation functions, in their sources.
class Device;

template <typename Primary, typename... AlsoAnswersTo>
class DeviceChild : public ComObject<Primary, AlsoAnswersTo..., ID3D11DeviceChild> {
public:
    explicit DeviceChild(DeviceServices& owner) : owner(owner) { owner.childCreated(); }

    void STDMETHODCALLTYPE GetDevice(ID3D11Device** ppDevice) override {
        if (!ppDevice) return;
        ID3D11Device& device = owner.apiDevice();
        device.AddRef();
        *ppDevice = &device;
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

    DeviceServices& device() const { return owner; }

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
    DeviceServices& owner;
    PrivateDataStore privateData;
};

}  // namespace platform::d3d11
