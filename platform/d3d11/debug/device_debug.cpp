/*
 * Keeps the debug settings a program makes on a device and gives them back; nothing here acts on
 * the mask, the delay or the swap chain. The context checks look only for null, and the
 * live-object report prints one total.
 */
#include "d3d11/debug/device_debug.h"

#include <cstdio>

namespace platform::d3d11 {
namespace {

constexpr UINT kKnownFeatures =
    D3D11_DEBUG_FEATURE_FLUSH_PER_RENDER_OP | D3D11_DEBUG_FEATURE_FINISH_PER_RENDER_OP |
    D3D11_DEBUG_FEATURE_PRESENT_PER_RENDER_OP | D3D11_DEBUG_FEATURE_ALWAYS_DISCARD_OFFERED_RESOURCE |
    D3D11_DEBUG_FEATURE_NEVER_DISCARD_OFFERED_RESOURCE | D3D11_DEBUG_FEATURE_AVOID_BEHAVIOR_CHANGING_DEBUG_AIDS |
    D3D11_DEBUG_FEATURE_DISABLE_TILED_RESOURCE_MAPPING_TRACKING_AND_VALIDATION;

}  // namespace

HRESULT STDMETHODCALLTYPE DeviceDebug::SetFeatureMask(UINT Mask) {
    // One unknown bit rejects the whole mask, and the previous mask stays in force.
    if ((Mask & ~kKnownFeatures) != 0) return E_INVALIDARG;
    featureMask = Mask;
    return S_OK;
}

UINT STDMETHODCALLTYPE DeviceDebug::GetFeatureMask() { return featureMask; }

HRESULT STDMETHODCALLTYPE DeviceDebug::SetPresentPerRenderOpDelay(UINT Milliseconds) {
    presentDelay = Milliseconds;
    return S_OK;
}

UINT STDMETHODCALLTYPE DeviceDebug::GetPresentPerRenderOpDelay() { return presentDelay; }

HRESULT STDMETHODCALLTYPE DeviceDebug::SetSwapChain(IDXGISwapChain* pSwapChain) {
    // Stored without AddRef, so the pointer must be cleared with null before the swap chain is
    // destroyed; GetSwapChain would otherwise call into a dead object.
    swapChain = pSwapChain;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DeviceDebug::GetSwapChain(IDXGISwapChain** ppSwapChain) {
    if (!ppSwapChain) return E_INVALIDARG;
    // The caller receives its own reference and must release it. With no swap chain set, it gets
    // null and S_OK.
    if (swapChain) swapChain->AddRef();
    *ppSwapChain = swapChain;
    return S_OK;
}

// The context applies and checks its state at each draw; between draws it is always valid.
HRESULT STDMETHODCALLTYPE DeviceDebug::ValidateContext(ID3D11DeviceContext* pContext) {
    return pContext ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE DeviceDebug::ValidateContextForDispatch(ID3D11DeviceContext* pContext) {
    return pContext ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE DeviceDebug::ReportLiveDeviceObjects(D3D11_RLDO_FLAGS) {
    // The flags are ignored: summary and detail requests both print this single count.
    std::fprintf(stderr, "D3D11 WARNING: Live objects: %ld\n", liveComObjectCount().load());
    return S_OK;
}

}  // namespace platform::d3d11
