// ID3D11Device::CreateDeferredContext and ID3D11Device1::CreateDeferredContext1: contexts that
// record command lists, on any thread, for the immediate context to execute.
#include "d3d11/debug/debug_layer.h"
#include "d3d11/deferred/deferred_context.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {
namespace {

// Both calls validate alike. Like every creation call with an optional out-pointer, a null one
// answers S_FALSE once the arguments are valid.
template <typename Interface>
HRESULT createDeferredContext(Device& device, UINT contextFlags, Interface** out, const char* call) {
    if (out) *out = nullptr;
    DebugLayer& debug = device.debugLayer();
    if (contextFlags != 0) return debug.fail(E_INVALIDARG, msg::CreateDeferredContextFlags, call);
    if (device.GetCreationFlags() & D3D11_CREATE_DEVICE_SINGLETHREADED) {
        return debug.fail(DXGI_ERROR_INVALID_CALL, msg::CreateDeferredContextSingleThreaded, call);
    }
    if (!out) return S_FALSE;
    *out = new DeferredContext(device, device.immediateContext(), contextFlags);
    return S_OK;
}

}  // namespace

HRESULT STDMETHODCALLTYPE Device::CreateDeferredContext(UINT ContextFlags, ID3D11DeviceContext** ppDeferredContext) {
    return createDeferredContext(*this, ContextFlags, ppDeferredContext, "CreateDeferredContext");
}

HRESULT STDMETHODCALLTYPE Device::CreateDeferredContext1(UINT ContextFlags, ID3D11DeviceContext1** ppDeferredContext) {
    return createDeferredContext(*this, ContextFlags, ppDeferredContext, "CreateDeferredContext1");
}

}  // namespace platform::d3d11
