// Stream output, class linkage, predicates and counters on the device. The device has no
// device-dependent counters and D3D11 names no well-known ones, so every counter is out of range.
#include <new>

#include "d3d11/pipeline/class_linkage.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/queries/query.h"
#include "d3d11/pipeline/shader.h"
#include "d3d11/pipeline/stream_output.h"
#include "hlsl/container.h"

namespace platform::d3d11 {

HRESULT STDMETHODCALLTYPE Device::CreateGeometryShaderWithStreamOutput(
    const void* pShaderBytecode, SIZE_T BytecodeLength, const D3D11_SO_DECLARATION_ENTRY* pSODeclaration,
    UINT NumEntries, const UINT* pBufferStrides, UINT NumStrides, UINT RasterizedStream, ID3D11ClassLinkage*,
    ID3D11GeometryShader** ppGeometryShader) {
    if (ppGeometryShader) *ppGeometryShader = nullptr;
    constexpr const char* kCreate = "ID3D11Device::CreateGeometryShaderWithStreamOutput";
    DebugLayer& debug = debugLayer();
    if (!pShaderBytecode || BytecodeLength == 0) {
        return debug.fail(E_INVALIDARG, msg::CreateStreamOutputShaderNoBytecode, kCreate);
    }
    // A vertex or domain shader stands for the stage before: its outputs are streamed out
    // without a geometry shader.
    std::optional<hlsl::CompiledShader> code = hlsl::readContainer(pShaderBytecode, BytecodeLength);
    if (!code || (code->stage != hlsl::ShaderStage::Geometry && code->stage != hlsl::ShaderStage::Vertex &&
                  code->stage != hlsl::ShaderStage::Domain)) {
        return debug.fail(E_INVALIDARG, msg::CreateStreamOutputShaderBytecode, kCreate, size_t(BytecodeLength));
    }
    StreamOutputLayout layout;
    const HRESULT valid = buildStreamOutputLayout(debug, code->reflection.outputs, pSODeclaration, NumEntries,
                                                  pBufferStrides, NumStrides, RasterizedStream, layout);
    if (FAILED(valid)) return valid;
    if (!ppGeometryShader) return S_FALSE;
    try {
        auto* shader = new GeometryShader(*this, std::move(*code));
        shader->setStreamOutput(std::move(layout));
        *ppGeometryShader = shader;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::CreateClassLinkage(ID3D11ClassLinkage** ppLinkage) {
    return ClassLinkage::create(*this, ppLinkage);
}

HRESULT STDMETHODCALLTYPE Device::CreatePredicate(const D3D11_QUERY_DESC* pPredicateDesc,
                                                  ID3D11Predicate** ppPredicate) {
    return Query::createPredicate(*this, pPredicateDesc, ppPredicate);
}

HRESULT STDMETHODCALLTYPE Device::CreateCounter(const D3D11_COUNTER_DESC* pCounterDesc, ID3D11Counter** ppCounter) {
    if (ppCounter) *ppCounter = nullptr;
    if (!pCounterDesc) return debugLayer().fail(E_INVALIDARG, msg::CreateCounterNullDesc);
    return debugLayer().fail(E_INVALIDARG, msg::CreateCounterOutOfRange, unsigned(pCounterDesc->Counter));
}

void STDMETHODCALLTYPE Device::CheckCounterInfo(D3D11_COUNTER_INFO* pCounterInfo) {
    if (!pCounterInfo) return;
    *pCounterInfo = {};
    pCounterInfo->NumDetectableParallelUnits = 1;
}

HRESULT STDMETHODCALLTYPE Device::CheckCounter(const D3D11_COUNTER_DESC* pDesc, D3D11_COUNTER_TYPE*, UINT*, LPSTR,
                                               UINT*, LPSTR, UINT*, LPSTR, UINT*) {
    if (!pDesc) return debugLayer().fail(E_INVALIDARG, msg::CheckCounterNullDesc);
    return debugLayer().fail(E_INVALIDARG, msg::CheckCounterOutOfRange, unsigned(pDesc->Counter));
}

}  // namespace platform::d3d11
