// Command lists on the immediate context: it executes them and never records one.
#include "d3d11/context.h"
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

void STDMETHODCALLTYPE ImmediateContext::ExecuteCommandList(ID3D11CommandList* pCommandList, BOOL) {
    if (pCommandList)
        device.debugLayer().report(DebugSeverity::Error,
                                   "ID3D11DeviceContext::ExecuteCommandList: command lists are not offered yet; call "
                                   "dropped");
}

// Only a deferred context records; the immediate context's answer is documented as
// DXGI_ERROR_INVALID_CALL.
HRESULT STDMETHODCALLTYPE ImmediateContext::FinishCommandList(BOOL, ID3D11CommandList** ppCommandList) {
    if (ppCommandList) *ppCommandList = nullptr;
    return device.debugLayer().fail(DXGI_ERROR_INVALID_CALL,
                                    "ID3D11DeviceContext::FinishCommandList: the immediate context records nothing");
}

UINT STDMETHODCALLTYPE ImmediateContext::GetContextFlags() { return 0; }

}  // namespace platform::d3d11
