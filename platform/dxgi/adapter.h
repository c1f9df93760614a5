// The one DXGI adapter: the GL implementation the device renders with. Its parent is the
// factory that enumerated it; its outputs are the displays SDL reports.
#pragma once

#include <dxgi.h>

#include "dxgi/object.h"

namespace platform::d3d11 {

class Adapter final : public DxgiObject<IDXGIAdapter1, IDXGIAdapter> {
public:
    explicit Adapter(IDXGIFactory* factory) : factory(ComRef<IDXGIFactory>::share(factory)) {}
    // An adapter under a new factory of its own, for a device created without one.
    static ComRef<IDXGIAdapter> createWithOwnFactory();

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE EnumOutputs(UINT Output, IDXGIOutput** ppOutput) override;
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_ADAPTER_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE CheckInterfaceSupport(REFGUID InterfaceName, LARGE_INTEGER* pUMDVersion) override;
    HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_ADAPTER_DESC1* pDesc) override;

private:
    ComRef<IDXGIFactory> factory;
};

}  // namespace platform::d3d11
