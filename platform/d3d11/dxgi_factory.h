// The DXGI factory: enumerates the one adapter and creates swap chains for devices.
#pragma once

#include <dxgi.h>

#include "common/com_object.h"

namespace platform::d3d11 {

class Factory final : public ComObject<IDXGIFactory, IDXGIObject> {
public:
    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE EnumAdapters(UINT Adapter, IDXGIAdapter** ppAdapter) override;
    HRESULT STDMETHODCALLTYPE MakeWindowAssociation(HWND WindowHandle, UINT Flags) override;
    HRESULT STDMETHODCALLTYPE GetWindowAssociation(HWND* pWindowHandle) override;
    HRESULT STDMETHODCALLTYPE CreateSwapChain(IUnknown* pDevice, DXGI_SWAP_CHAIN_DESC* pDesc,
                                              IDXGISwapChain** ppSwapChain) override;

private:
    HWND associatedWindow = nullptr;
};

}  // namespace platform::d3d11
