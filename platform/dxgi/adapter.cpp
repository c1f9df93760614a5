#include "dxgi/adapter.h"

#include <SDL.h>

#include <algorithm>
#include <new>

#include "dxgi/factory.h"
#include "dxgi/output.h"
#include "d3d11/gl/renderer_identity.h"
#include "win32/user/window_registry.h"

namespace platform::d3d11 {

ComRef<IDXGIAdapter> Adapter::createWithOwnFactory() {
    const ComRef<IDXGIFactory> factory = ComRef<IDXGIFactory>::adopt(new Factory());
    return ComRef<IDXGIAdapter>::adopt(new Adapter(factory.get()));
}

HRESULT STDMETHODCALLTYPE Adapter::GetParent(REFIID riid, void** ppParent) {
    if (!ppParent) return DXGI_ERROR_INVALID_CALL;
    return factory->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE Adapter::EnumOutputs(UINT index, IDXGIOutput** ppOutput) {
    if (!ppOutput) return DXGI_ERROR_INVALID_CALL;
    *ppOutput = nullptr;
    if (!platform::win32::initialiseVideo()) return DXGI_ERROR_NOT_FOUND;
    const int displays = SDL_GetNumVideoDisplays();
    if (displays <= 0 || index >= UINT(displays)) return DXGI_ERROR_NOT_FOUND;
    *ppOutput = new (std::nothrow) Output(this, int(index));
    return *ppOutput ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE Adapter::GetDesc(DXGI_ADAPTER_DESC* pDesc) {
    if (!pDesc) return E_INVALIDARG;
    DXGI_ADAPTER_DESC1 desc;
    GetDesc1(&desc);
    *pDesc = DXGI_ADAPTER_DESC{};
    std::copy(std::begin(desc.Description), std::end(desc.Description), pDesc->Description);
    pDesc->VendorId = desc.VendorId;
    pDesc->DeviceId = desc.DeviceId;
    pDesc->SubSysId = desc.SubSysId;
    pDesc->Revision = desc.Revision;
    pDesc->DedicatedVideoMemory = desc.DedicatedVideoMemory;
    pDesc->DedicatedSystemMemory = desc.DedicatedSystemMemory;
    pDesc->SharedSystemMemory = desc.SharedSystemMemory;
    pDesc->AdapterLuid = desc.AdapterLuid;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Adapter::GetDesc1(DXGI_ADAPTER_DESC1* pDesc) {
    if (!pDesc) return E_INVALIDARG;
    *pDesc = DXGI_ADAPTER_DESC1{};
    const RendererIdentity& identity = rendererIdentity();
    const size_t length = std::min(identity.description.size(), std::size(pDesc->Description) - 1);
    std::copy_n(identity.description.begin(), length, pDesc->Description);
    pDesc->VendorId = identity.vendorId;
    // GL tells no video memory size; like an integrated adapter, this one shares half of the
    // system memory.
    const int systemMegabytes = SDL_GetSystemRAM();
    if (systemMegabytes > 0) pDesc->SharedSystemMemory = SIZE_T(systemMegabytes) * 1024 * 1024 / 2;
    pDesc->AdapterLuid = LUID{1, 0};
    pDesc->Flags = identity.software ? DXGI_ADAPTER_FLAG_SOFTWARE : DXGI_ADAPTER_FLAG_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Adapter::CheckInterfaceSupport(REFGUID, LARGE_INTEGER* pUMDVersion) {
    if (pUMDVersion) pUMDVersion->QuadPart = 0;
    // The call answers for Direct3D 10 device interfaces only, and there is no Direct3D 10 here.
    return DXGI_ERROR_UNSUPPORTED;
}

}  // namespace platform::d3d11
