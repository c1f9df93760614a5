// ID3D11Device::CreateDeferredContext. Commands are recorded on the immediate context only;
// like a single-threaded device, this one makes no deferred contexts.
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

HRESULT STDMETHODCALLTYPE Device::CreateDeferredContext(UINT ContextFlags, ID3D11DeviceContext** ppDeferredContext) {
    if (ppDeferredContext) *ppDeferredContext = nullptr;
    if (ContextFlags != 0)
        return debugLayer().fail(E_INVALIDARG, "ID3D11Device::CreateDeferredContext: ContextFlags must be 0");
    return debugLayer().fail(DXGI_ERROR_INVALID_CALL,
                             "ID3D11Device::CreateDeferredContext: deferred contexts are not offered");
}

}  // namespace platform::d3d11
