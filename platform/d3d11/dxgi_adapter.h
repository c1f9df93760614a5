// The one DXGI adapter: the GL implementation the device renders with. Its parent is the
// factory that enumerated it.
#pragma once

#include <dxgi.h>

#include "common/com_object.h"

namespace platform::d3d11 {

class Adapter final : public ComObject<IDXGIAdapter, IDXGIObject> {
public:
    explicit Adapter(IDXGIFactory* factory) : factory(ComRef<IDXGIFactory>::share(factory)) {}
    // An adapter under a new factory of its own, for a device created without one.
    static ComRef<IDXGIAdapter> createWithOwnFactory();

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE EnumOutputs(UINT Output, IDXGIOutput** ppOutput) override;

private:
    ComRef<IDXGIFactory> factory;
};

}  // namespace platform::d3d11
