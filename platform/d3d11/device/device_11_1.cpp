// ID3D11Device1: what Direct3D 11.1 adds to the device. The device offers feature level 11_0, so
// the 11.1 calls serve what that level can do and answer the documented codes for the rest.
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/pipeline/state_objects.h"

namespace platform::d3d11 {

void STDMETHODCALLTYPE Device::GetImmediateContext1(ID3D11DeviceContext1** ppImmediateContext) {
    if (!ppImmediateContext) return;
    context->AddRef();
    *ppImmediateContext = context.get();
}

HRESULT STDMETHODCALLTYPE Device::CreateDeviceContextState(UINT Flags, const D3D_FEATURE_LEVEL* pFeatureLevels,
                                                           UINT FeatureLevels, UINT SDKVersion, REFIID,
                                                           D3D_FEATURE_LEVEL* pChosenFeatureLevel,
                                                           ID3DDeviceContextState** ppContextState) {
    if (ppContextState) *ppContextState = nullptr;
    if (pChosenFeatureLevel) *pChosenFeatureLevel = D3D_FEATURE_LEVEL(0);
    if ((Flags & ~UINT(D3D11_1_CREATE_DEVICE_CONTEXT_STATE_SINGLETHREADED)) != 0) {
        return debugLayer().fail(E_INVALIDARG, msg::CreateDeviceContextStateFlags, Flags);
    }
    if (!pFeatureLevels || FeatureLevels == 0 || SDKVersion != D3D11_SDK_VERSION) {
        return debugLayer().fail(E_INVALIDARG, msg::CreateDeviceContextStateLevels);
    }
    // Context states exist to switch a context between Direct3D 10 and 11 emulation, and there
    // is no Direct3D 10 here.
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Device::OpenSharedResource1(HANDLE, REFIID, void** ppResource) {
    if (ppResource) *ppResource = nullptr;
    // The layer shares no resources, so no handle names one.
    return debugLayer().fail(E_INVALIDARG, msg::OpenSharedResourceUnknownHandle, "ID3D11Device1::OpenSharedResource1");
}

HRESULT STDMETHODCALLTYPE Device::OpenSharedResourceByName(LPCWSTR, DWORD, REFIID, void** ppResource) {
    if (ppResource) *ppResource = nullptr;
    return debugLayer().fail(E_INVALIDARG, msg::OpenSharedResourceUnknownHandle,
                             "ID3D11Device1::OpenSharedResourceByName");
}

}  // namespace platform::d3d11
