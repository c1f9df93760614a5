// The device's IDXGIDevice1 face: private data, residency, scheduling priority and frame latency;
// and what swap chains ask of it.
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {

PresentingDevice& presentingDeviceOf(ID3D11Device& device) { return static_cast<Device&>(device); }

ID3D11DeviceContext& Device::apiImmediateContext() { return *context; }

// Presenting blits the back buffer or, at the window's size, draws it sampled as a texture: both
// must see what shaders wrote to it through unordered-access views.
void Device::beforePresent() {
    context->awaitShaderWrites(ImmediateContext::kTransferReads | GL_TEXTURE_FETCH_BARRIER_BIT);
}

void Device::afterPresent() { context->invalidateGlState(); }

HRESULT STDMETHODCALLTYPE Device::SetPrivateData(REFGUID Name, UINT DataSize, const void* pData) {
    return privateData.set(Name, DataSize, pData);
}

HRESULT STDMETHODCALLTYPE Device::SetPrivateDataInterface(REFGUID Name, const IUnknown* pUnknown) {
    return privateData.setInterface(Name, pUnknown);
}

HRESULT STDMETHODCALLTYPE Device::GetPrivateData(REFGUID Name, UINT* pDataSize, void* pData) {
    if (!pDataSize) return DXGI_ERROR_INVALID_CALL;
    return privateData.get(Name, pDataSize, pData);
}

HRESULT STDMETHODCALLTYPE Device::QueryResourceResidency(IUnknown* const* ppResources,
                                                         DXGI_RESIDENCY* pResidencyStatus, UINT NumResources) {
    if (!ppResources || !pResidencyStatus) return debugLayer().fail(E_INVALIDARG, msg::QueryResourceResidencyNull);
    // GL keeps every resource where the driver can reach it.
    for (UINT i = 0; i < NumResources; ++i) pResidencyStatus[i] = DXGI_RESIDENCY_FULLY_RESIDENT;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::SetGPUThreadPriority(INT Priority) {
    if (Priority < -7 || Priority > 7) return debugLayer().fail(E_INVALIDARG, msg::SetGpuThreadPriorityRange, Priority);
    gpuThreadPriority = Priority;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::GetGPUThreadPriority(INT* pPriority) {
    if (!pPriority) return E_POINTER;
    *pPriority = gpuThreadPriority;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::SetMaximumFrameLatency(UINT MaxLatency) {
    if (MaxLatency > 16) return DXGI_ERROR_INVALID_CALL;
    maximumFrameLatency = MaxLatency == 0 ? kDefaultFrameLatency : MaxLatency;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::GetMaximumFrameLatency(UINT* pMaxLatency) {
    if (!pMaxLatency) return DXGI_ERROR_INVALID_CALL;
    *pMaxLatency = maximumFrameLatency;
    return S_OK;
}

}  // namespace platform::d3d11
