#include "d3d11/dxgi_adapter.h"

#include "d3d11/dxgi_factory.h"

namespace platform::d3d11 {

ComRef<IDXGIAdapter> Adapter::createWithOwnFactory() {
    const ComRef<IDXGIFactory> factory = ComRef<IDXGIFactory>::adopt(new Factory());
    return ComRef<IDXGIAdapter>::adopt(new Adapter(factory.get()));
}

HRESULT STDMETHODCALLTYPE Adapter::GetParent(REFIID riid, void** ppParent) {
    if (!ppParent) return E_INVALIDARG;
    return factory->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE Adapter::EnumOutputs(UINT, IDXGIOutput** ppOutput) {
    if (!ppOutput) return E_INVALIDARG;
    *ppOutput = nullptr;
    return DXGI_ERROR_NOT_FOUND;
}

}  // namespace platform::d3d11
