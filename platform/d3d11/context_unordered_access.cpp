// Unordered-access views on the compute and pixel stages, their clears and counters, and
// dispatch with arguments from a buffer. Not offered yet: every call is dropped and says so.
#include "d3d11/context.h"
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {
namespace {

void reportNotOffered(Device& device, const char* call) {
    device.debugLayer().report(DebugSeverity::Error,
                               "ID3D11DeviceContext::%s: unordered access is not offered; call dropped", call);
}

}  // namespace

void STDMETHODCALLTYPE ImmediateContext::CSSetUnorderedAccessViews(UINT, UINT, ID3D11UnorderedAccessView* const*,
                                                                   const UINT*) {
    reportNotOffered(device, "CSSetUnorderedAccessViews");
}

void STDMETHODCALLTYPE ImmediateContext::CSGetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                                   ID3D11UnorderedAccessView** ppUnorderedAccessViews) {
    if (!ppUnorderedAccessViews || StartSlot >= D3D11_1_UAV_SLOT_COUNT) return;
    const UINT count = NumUAVs < D3D11_1_UAV_SLOT_COUNT - StartSlot ? NumUAVs : D3D11_1_UAV_SLOT_COUNT - StartSlot;
    for (UINT i = 0; i < count; ++i) ppUnorderedAccessViews[i] = nullptr;
}

void STDMETHODCALLTYPE ImmediateContext::OMSetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,
    UINT, UINT NumUAVs, ID3D11UnorderedAccessView* const*, const UINT*) {
    if (NumRTVs != D3D11_KEEP_RENDER_TARGETS_AND_DEPTH_STENCIL)
        OMSetRenderTargets(NumRTVs, ppRenderTargetViews, pDepthStencilView);
    if (NumUAVs != D3D11_KEEP_UNORDERED_ACCESS_VIEWS && NumUAVs != 0)
        reportNotOffered(device, "OMSetRenderTargetsAndUnorderedAccessViews");
}

void STDMETHODCALLTYPE ImmediateContext::OMGetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView** ppRenderTargetViews, ID3D11DepthStencilView** ppDepthStencilView,
    UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView** ppUnorderedAccessViews) {
    OMGetRenderTargets(NumRTVs, ppRenderTargetViews, ppDepthStencilView);
    CSGetUnorderedAccessViews(UAVStartSlot, NumUAVs, ppUnorderedAccessViews);
}

void STDMETHODCALLTYPE ImmediateContext::ClearUnorderedAccessViewUint(ID3D11UnorderedAccessView*, const UINT[4]) {
    reportNotOffered(device, "ClearUnorderedAccessViewUint");
}

void STDMETHODCALLTYPE ImmediateContext::ClearUnorderedAccessViewFloat(ID3D11UnorderedAccessView*, const FLOAT[4]) {
    reportNotOffered(device, "ClearUnorderedAccessViewFloat");
}

void STDMETHODCALLTYPE ImmediateContext::CopyStructureCount(ID3D11Buffer*, UINT, ID3D11UnorderedAccessView*) {
    reportNotOffered(device, "CopyStructureCount");
}

void STDMETHODCALLTYPE ImmediateContext::DispatchIndirect(ID3D11Buffer*, UINT) {
    reportNotOffered(device, "DispatchIndirect");
}

}  // namespace platform::d3d11
