#include "dxgi/factory.h"

#include <dxgi1_3.h>

#include <new>

#include "dxgi/adapter.h"
#include "dxgi/swap_chain.h"
#include "dxgi/swap_chain_description.h"
#include "dxgi/window_association.h"

namespace platform::d3d11 {

HRESULT Factory::create(REFIID riid, void** ppFactory) {
    if (!ppFactory) return DXGI_ERROR_INVALID_CALL;
    *ppFactory = nullptr;
    auto* created = new (std::nothrow) Factory();
    if (!created) return E_OUTOFMEMORY;
    const ComRef<IDXGIFactory2> factory = ComRef<IDXGIFactory2>::adopt(created);
    return factory->QueryInterface(riid, ppFactory);
}

HRESULT STDMETHODCALLTYPE Factory::GetParent(REFIID, void** ppParent) {
    if (!ppParent) return DXGI_ERROR_INVALID_CALL;
    *ppParent = nullptr;
    return E_NOINTERFACE;  // a factory has no parent
}

HRESULT STDMETHODCALLTYPE Factory::EnumAdapters(UINT index, IDXGIAdapter** ppAdapter) {
    if (!ppAdapter) return DXGI_ERROR_INVALID_CALL;
    IDXGIAdapter1* adapter = nullptr;
    const HRESULT result = EnumAdapters1(index, &adapter);
    *ppAdapter = adapter;
    return result;
}

HRESULT STDMETHODCALLTYPE Factory::EnumAdapters1(UINT index, IDXGIAdapter1** ppAdapter) {
    if (!ppAdapter) return DXGI_ERROR_INVALID_CALL;
    *ppAdapter = nullptr;
    if (index != 0) return DXGI_ERROR_NOT_FOUND;
    *ppAdapter = new (std::nothrow) Adapter(this);
    return *ppAdapter ? S_OK : E_OUTOFMEMORY;
}

// The one adapter never goes away and no other appears.
BOOL STDMETHODCALLTYPE Factory::IsCurrent() { return TRUE; }

Factory::~Factory() { forgetFactory(this); }

HRESULT STDMETHODCALLTYPE Factory::MakeWindowAssociation(HWND WindowHandle, UINT Flags) {
    if ((Flags & ~UINT(DXGI_MWA_VALID)) != 0) return DXGI_ERROR_INVALID_CALL;
    // The flags govern the window's swap chains made by this factory; Print Screen is never watched.
    associatedWindow = WindowHandle;
    associateWindow(this, WindowHandle, Flags);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::GetWindowAssociation(HWND* pWindowHandle) {
    if (!pWindowHandle) return DXGI_ERROR_INVALID_CALL;
    *pWindowHandle = associatedWindow;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::CreateSwapChain(IUnknown* pDevice, DXGI_SWAP_CHAIN_DESC* pDesc,
                                                   IDXGISwapChain** ppSwapChain) {
    if (ppSwapChain) *ppSwapChain = nullptr;
    if (!pDesc || !ppSwapChain) return DXGI_ERROR_INVALID_CALL;
    DXGI_SWAP_CHAIN_DESC1 desc;
    DXGI_SWAP_CHAIN_FULLSCREEN_DESC fullscreen;
    splitDescription(*pDesc, &desc, &fullscreen);
    IDXGISwapChain1* created = nullptr;
    const HRESULT result =
        SwapChain::create(this, pDevice, pDesc->OutputWindow, &desc, &fullscreen, nullptr, &created);
    *ppSwapChain = created;
    return result;
}

HRESULT STDMETHODCALLTYPE Factory::CreateSoftwareAdapter(HMODULE Module, IDXGIAdapter** ppAdapter) {
    if (ppAdapter) *ppAdapter = nullptr;
    if (!Module || !ppAdapter) return DXGI_ERROR_INVALID_CALL;
    return DXGI_ERROR_UNSUPPORTED;  // no rasterizer module can be loaded beside the GL one
}

BOOL STDMETHODCALLTYPE Factory::IsWindowedStereoEnabled() { return FALSE; }

HRESULT STDMETHODCALLTYPE Factory::CreateSwapChainForHwnd(IUnknown* pDevice, HWND hWnd,
                                                          const DXGI_SWAP_CHAIN_DESC1* pDesc,
                                                          const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* pFullscreenDesc,
                                                          IDXGIOutput* pRestrictToOutput,
                                                          IDXGISwapChain1** ppSwapChain) {
    return SwapChain::create(this, pDevice, hWnd, pDesc, pFullscreenDesc, pRestrictToOutput, ppSwapChain);
}

HRESULT STDMETHODCALLTYPE Factory::CreateSwapChainForCoreWindow(IUnknown* pDevice, IUnknown* pWindow,
                                                                const DXGI_SWAP_CHAIN_DESC1* pDesc, IDXGIOutput*,
                                                                IDXGISwapChain1** ppSwapChain) {
    if (ppSwapChain) *ppSwapChain = nullptr;
    if (!pDevice || !pWindow || !pDesc || !ppSwapChain) return DXGI_ERROR_INVALID_CALL;
    return DXGI_ERROR_UNSUPPORTED;  // there are no CoreWindows on this system
}

HRESULT STDMETHODCALLTYPE Factory::CreateSwapChainForComposition(IUnknown* pDevice, const DXGI_SWAP_CHAIN_DESC1* pDesc,
                                                                 IDXGIOutput*, IDXGISwapChain1** ppSwapChain) {
    if (ppSwapChain) *ppSwapChain = nullptr;
    if (!pDevice || !pDesc || !ppSwapChain) return DXGI_ERROR_INVALID_CALL;
    return DXGI_ERROR_UNSUPPORTED;  // there is no DirectComposition on this system
}

HRESULT STDMETHODCALLTYPE Factory::GetSharedResourceAdapterLuid(HANDLE, LUID* pLuid) {
    if (pLuid) *pLuid = LUID{};
    return E_INVALIDARG;  // no resource is shared, so no handle names one
}

HRESULT Factory::registerStatusListener(DWORD* cookie) {
    if (!cookie) return DXGI_ERROR_INVALID_CALL;
    *cookie = nextCookie++;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Factory::RegisterStereoStatusWindow(HWND WindowHandle, UINT, DWORD* pdwCookie) {
    if (!WindowHandle) return DXGI_ERROR_INVALID_CALL;
    return registerStatusListener(pdwCookie);
}

HRESULT STDMETHODCALLTYPE Factory::RegisterStereoStatusEvent(HANDLE hEvent, DWORD* pdwCookie) {
    if (!hEvent) return DXGI_ERROR_INVALID_CALL;
    return registerStatusListener(pdwCookie);
}

void STDMETHODCALLTYPE Factory::UnregisterStereoStatus(DWORD) {}

HRESULT STDMETHODCALLTYPE Factory::RegisterOcclusionStatusWindow(HWND WindowHandle, UINT, DWORD* pdwCookie) {
    if (!WindowHandle) return DXGI_ERROR_INVALID_CALL;
    return registerStatusListener(pdwCookie);
}

HRESULT STDMETHODCALLTYPE Factory::RegisterOcclusionStatusEvent(HANDLE hEvent, DWORD* pdwCookie) {
    if (!hEvent) return DXGI_ERROR_INVALID_CALL;
    return registerStatusListener(pdwCookie);
}

void STDMETHODCALLTYPE Factory::UnregisterOcclusionStatus(DWORD) {}

}  // namespace platform::d3d11

HRESULT WINAPI CreateDXGIFactory(REFIID riid, void** ppFactory) {
    return platform::d3d11::Factory::create(riid, ppFactory);
}

HRESULT WINAPI CreateDXGIFactory1(REFIID riid, void** ppFactory) {
    return platform::d3d11::Factory::create(riid, ppFactory);
}

HRESULT WINAPI CreateDXGIFactory2(UINT Flags, REFIID riid, void** ppFactory) {
    if (ppFactory) *ppFactory = nullptr;
    if ((Flags & ~UINT(DXGI_CREATE_FACTORY_DEBUG)) != 0) return DXGI_ERROR_INVALID_CALL;
    return platform::d3d11::Factory::create(riid, ppFactory);
}
