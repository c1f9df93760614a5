// Stream output, class linkage, predicates and counters on the device. Not offered yet: each
// creation is refused with E_NOTIMPL; the device reports no device-dependent counters.
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

HRESULT STDMETHODCALLTYPE Device::CreateGeometryShaderWithStreamOutput(
    const void*, SIZE_T, const D3D11_SO_DECLARATION_ENTRY*, UINT, const UINT*, UINT, UINT, ID3D11ClassLinkage*,
    ID3D11GeometryShader** ppGeometryShader) {
    if (ppGeometryShader) *ppGeometryShader = nullptr;
    return debugLayer().fail(E_NOTIMPL,
                             "ID3D11Device::CreateGeometryShaderWithStreamOutput: stream output is not offered");
}

HRESULT STDMETHODCALLTYPE Device::CreateClassLinkage(ID3D11ClassLinkage** ppLinkage) {
    if (ppLinkage) *ppLinkage = nullptr;
    return debugLayer().fail(E_NOTIMPL, "ID3D11Device::CreateClassLinkage: dynamic shader linkage is not offered");
}

HRESULT STDMETHODCALLTYPE Device::CreatePredicate(const D3D11_QUERY_DESC*, ID3D11Predicate** ppPredicate) {
    if (ppPredicate) *ppPredicate = nullptr;
    return debugLayer().fail(E_NOTIMPL, "ID3D11Device::CreatePredicate: predicates are not offered");
}

HRESULT STDMETHODCALLTYPE Device::CreateCounter(const D3D11_COUNTER_DESC* pCounterDesc, ID3D11Counter** ppCounter) {
    if (ppCounter) *ppCounter = nullptr;
    if (!pCounterDesc) return debugLayer().fail(E_INVALIDARG, "ID3D11Device::CreateCounter: pCounterDesc is null");
    return debugLayer().fail(DXGI_ERROR_UNSUPPORTED, "ID3D11Device::CreateCounter: counter %d is not offered",
                             int(pCounterDesc->Counter));
}

void STDMETHODCALLTYPE Device::CheckCounterInfo(D3D11_COUNTER_INFO* pCounterInfo) {
    if (!pCounterInfo) return;
    *pCounterInfo = {};
    pCounterInfo->NumDetectableParallelUnits = 1;
}

HRESULT STDMETHODCALLTYPE Device::CheckCounter(const D3D11_COUNTER_DESC* pDesc, D3D11_COUNTER_TYPE*, UINT*, LPSTR,
                                               UINT*, LPSTR, UINT*, LPSTR, UINT*) {
    if (!pDesc) return debugLayer().fail(E_INVALIDARG, "ID3D11Device::CheckCounter: pDesc is null");
    return debugLayer().fail(E_INVALIDARG, "ID3D11Device::CheckCounter: counter %d is not offered",
                             int(pDesc->Counter));
}

}  // namespace platform::d3d11
