// Base of buffers and textures: it answers GetType with the resource's dimension and GetDesc with
// the description the resource was created with, as the creation call resolved it.
#pragma once

#include <d3d11.h>

#include "d3d11/device/device_child.h"

namespace platform::d3d11 {

template <typename Interface, typename Description, D3D11_RESOURCE_DIMENSION dimension>
class Resource : public DeviceChild<Interface, ID3D11Resource> {
public:
    void STDMETHODCALLTYPE GetType(D3D11_RESOURCE_DIMENSION* pResourceDimension) override {
        if (pResourceDimension) *pResourceDimension = dimension;
    }
    void STDMETHODCALLTYPE GetDesc(Description* pDesc) override {
        if (pDesc) *pDesc = description;
    }

    const Description& desc() const { return description; }

protected:
    Resource(DeviceServices& device, const Description& desc)
        : DeviceChild<Interface, ID3D11Resource>(device), description(desc) {}

    Description description;
};

}  // namespace platform::d3d11
