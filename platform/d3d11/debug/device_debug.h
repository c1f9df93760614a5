// ID3D11Debug of a device created with D3D11_CREATE_DEVICE_DEBUG: feature masks and the swap
// chain it presents between operations are recorded; live objects are reported on request.
#pragma once

#include <d3d11.h>

#include "d3d11/device/device_face.h"

namespace platform::d3d11 {

class DeviceDebug final : public DeviceFace<ID3D11Debug> {
public:
    using DeviceFace::DeviceFace;

    HRESULT STDMETHODCALLTYPE SetFeatureMask(UINT Mask) override;
    UINT STDMETHODCALLTYPE GetFeatureMask() override;
    HRESULT STDMETHODCALLTYPE SetPresentPerRenderOpDelay(UINT Milliseconds) override;
    UINT STDMETHODCALLTYPE GetPresentPerRenderOpDelay() override;
    HRESULT STDMETHODCALLTYPE SetSwapChain(IDXGISwapChain* pSwapChain) override;
    HRESULT STDMETHODCALLTYPE GetSwapChain(IDXGISwapChain** ppSwapChain) override;
    HRESULT STDMETHODCALLTYPE ValidateContext(ID3D11DeviceContext* pContext) override;
    // Writes the number of live COM objects of the layer to standard error.
    HRESULT STDMETHODCALLTYPE ReportLiveDeviceObjects(D3D11_RLDO_FLAGS Flags) override;
    HRESULT STDMETHODCALLTYPE ValidateContextForDispatch(ID3D11DeviceContext* pContext) override;

private:
    UINT featureMask = 0;
    UINT presentDelay = 0;
    // Not a reference: a swap chain holds its device, so the device holding it back would keep
    // both alive forever. The application clears it before releasing the swap chain.
    IDXGISwapChain* swapChain = nullptr;
};

}  // namespace platform::d3d11
