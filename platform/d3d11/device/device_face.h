// Base of the interfaces a device answers through objects of its own (ID3D11Debug,
// ID3D11InfoQueue): they share the device's identity and reference count, so QueryInterface,
// AddRef and Release all go to the device.
#pragma once

#include "d3d11/device/device.h"

namespace platform::d3d11 {

template <typename Interface>
class DeviceFace : public Interface {
public:
    explicit DeviceFace(Device& device) : owner(device) {}
    DeviceFace(const DeviceFace&) = delete;
    DeviceFace& operator=(const DeviceFace&) = delete;
    virtual ~DeviceFace() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        return owner.QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner.Release(); }

protected:
    Device& device() const { return owner; }

private:
    Device& owner;
};

}  // namespace platform::d3d11
