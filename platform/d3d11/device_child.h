// Base of every object a device creates: it keeps the device alive (its GL context stays valid
// until the last child is gone) and answers GetDevice.
#pragma once

#include "common/com_object.h"
#include "d3d11/device.h"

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

    Device& device() const { return owner; }

protected:
    ~DeviceChild() override { owner.childDestroyed(); }

private:
    Device& owner;
};

}  // namespace platform::d3d11
