#include "d3d11/dxgi_factory.h"

#include "d3d11/dxgi_adapter.h"
#include "d3d11/swap_chain.h"

namespace platform::d3d11 {

HRESULT STDMETHODCALLTYPE Factory::GetParent(REFIID, void** ppParent) {
    if (!ppParent) return E_INVALIDARG;
    *ppParent = nullptr;
    return E_NOINTERFACE;  // a factory has no parent
}

HRESULT STDMETHODCALLTYPE Factory::EnumAdapters(UINT index, IDXGIAdapter** ppAdapter) {
    if (!ppAdapter) return DXGI_ERROR_INVALID_CALL;
    *ppAdapter = nullptr;
    if (index != 0) return DXGI_ERROR_NOT_FOUND;
    *ppAdapter = new Adapter(this);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::MakeWindowAssociation(HWND WindowHandle, UINT) {
    // Alt+Enter and Print Screen are not watched here, so every flag combination has the same effect.
    associatedWindow = WindowHandle;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::GetWindowAssociation(HWND* pWindowHandle) {
    if (!pWindowHandle) return DXGI_ERROR_INVALID_CALL;
    *pWindowHandle = associatedWindow;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::CreateSwapChain(IUnknown* pDevice, DXGI_SWAP_CHAIN_DESC* pDesc,
                                                   IDXGISwapChain** ppSwapChain) {
    return SwapChain::create(this, pDevice, pDesc, ppSwapChain);
}

}  // namespace platform::d3d11

HRESULT WINAPI CreateDXGIFactory(REFIID riid, void** ppFactory) {
    if (!ppFactory) return DXGI_ERROR_INVALID_CALL;
    *ppFactory = nullptr;
    const platform::ComRef<IDXGIFactory> factory =
        platform::ComRef<IDXGIFactory>::adopt(new platform::d3d11::Factory());
    return factory->QueryInterface(riid, ppFactory);
}
