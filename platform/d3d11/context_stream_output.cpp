// Stream-output targets, DrawAuto and predicated rendering. Not offered yet: setting a target or
// a predicate is dropped and says so; the Get calls report nothing bound.
#include "d3d11/context.h"
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

void STDMETHODCALLTYPE ImmediateContext::SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,
                                                      const UINT*) {
    bool anyTarget = false;
    for (UINT i = 0; ppSOTargets && i < NumBuffers && i < D3D11_SO_BUFFER_SLOT_COUNT; ++i)
        anyTarget = anyTarget || ppSOTargets[i];
    if (anyTarget)
        device.debugLayer().report(DebugSeverity::Error,
                                   "ID3D11DeviceContext::SOSetTargets: stream output is not offered; call dropped");
}

void STDMETHODCALLTYPE ImmediateContext::SOGetTargets(UINT NumBuffers, ID3D11Buffer** ppSOTargets) {
    for (UINT i = 0; ppSOTargets && i < NumBuffers && i < D3D11_SO_BUFFER_SLOT_COUNT; ++i) ppSOTargets[i] = nullptr;
}

void STDMETHODCALLTYPE ImmediateContext::DrawAuto() {
    device.debugLayer().report(DebugSeverity::Error,
                               "ID3D11DeviceContext::DrawAuto: no stream-output buffer is bound; draw dropped");
}

void STDMETHODCALLTYPE ImmediateContext::SetPredication(ID3D11Predicate* pPredicate, BOOL) {
    if (pPredicate)
        device.debugLayer().report(DebugSeverity::Error,
                                   "ID3D11DeviceContext::SetPredication: predicates are not offered; call dropped");
}

void STDMETHODCALLTYPE ImmediateContext::GetPredication(ID3D11Predicate** ppPredicate, BOOL* pPredicateValue) {
    if (ppPredicate) *ppPredicate = nullptr;
    if (pPredicateValue) *pPredicateValue = FALSE;
}

}  // namespace platform::d3d11
