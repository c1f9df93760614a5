// The deferred context's state calls: each Set* updates the context's own state, which the Get*
// calls read, and is recorded to be replayed as it was made. A call the immediate context would
// drop as a whole (slots out of range, a missing array) is dropped here too and not recorded.
#include <algorithm>
#include <array>
#include <cstddef>

#include "d3d11/deferred/deferred_context.h"
#include "d3d11/deferred/recorded_arguments.h"

namespace platform::d3d11 {
namespace {

using Context = ID3D11DeviceContext1;

constexpr const char* kStagePrefixes[kContextStageCount] = {"VS", "HS", "DS", "GS", "PS", "CS"};

bool validRange(UINT start, UINT count, std::size_t slots) { return start < slots && count <= slots - start; }

template <typename Interface, std::size_t slots>
void store(std::array<ComRef<Interface>, slots>& bound, UINT start, UINT count, Interface* const* items) {
    for (UINT i = 0; i < count; ++i) bound[start + i] = ComRef<Interface>::share(items ? items[i] : nullptr);
}

// Get*: a new reference to each object in the range, or null for an empty slot.
template <typename Interface, std::size_t slots>
void handOut(const std::array<ComRef<Interface>, slots>& bound, UINT start, UINT count, Interface** out) {
    if (!out || !validRange(start, count, slots)) return;
    for (UINT i = 0; i < count; ++i) out[i] = ComRef<Interface>(bound[start + i]).detach();
}

// Unordered-access views are numbered over the 64 slots of a Direct3D 11.1 runtime; those past
// the eight the device binds are empty.
void handOutViews(const std::array<ComRef<ID3D11UnorderedAccessView>, kContextUavSlots>& bound, UINT start, UINT count,
                  ID3D11UnorderedAccessView** out) {
    if (!out || !validRange(start, count, D3D11_1_UAV_SLOT_COUNT)) return;
    for (UINT i = 0; i < count; ++i) {
        out[i] = start + i < bound.size() ? ComRef<ID3D11UnorderedAccessView>(bound[start + i]).detach() : nullptr;
    }
}

template <typename Interface>
Interface* handOut(const ComRef<Interface>& bound) {
    return ComRef<Interface>(bound).detach();
}

bool knownTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
    const int value = int(topology);
    return (value >= D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST &&
            value <= D3D11_PRIMITIVE_TOPOLOGY_32_CONTROL_POINT_PATCHLIST);
}

}  // namespace

// Shader stages.

void DeferredContext::setShader(int stage, ID3D11DeviceChild* shader) {
    state->stages[stage].shader = ComRef<ID3D11DeviceChild>::share(shader);
    record([stage, held = hold(shader)](Context& context) { setStageShader(context, stage, held.get()); });
}

ID3D11DeviceChild* DeferredContext::getShader(int stage, UINT* classInstanceCount) {
    // Class instances are never bound: dynamic linkage is not offered.
    if (classInstanceCount) *classInstanceCount = 0;
    return handOut(state->stages[stage].shader);
}

bool DeferredContext::setConstantBuffers(int stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                                         const UINT* firstConstant, const UINT* constantCount) {
    if (!validRange(start, count, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT)) {
        debug().report(DebugSeverity::Error,
                       "ID3D11DeviceContext::%sSetConstantBuffers: StartSlot %u and NumBuffers %u go past the slots; "
                       "call dropped",
                       kStagePrefixes[stage], start, count);
        return false;
    }
    ContextState::Stage& bound = state->stages[stage];
    store(bound.constantBuffers, start, count, buffers);
    for (UINT i = 0; i < count; ++i) {
        const bool ranged = bound.constantBuffers[start + i] && firstConstant && constantCount;
        bound.firstConstant[start + i] = ranged ? firstConstant[i] : 0;
        bound.constantCount[start + i] = ranged ? constantCount[i] : 0;
    }
    return true;
}

void DeferredContext::getConstantBuffers(int stage, UINT start, UINT count, ID3D11Buffer** buffers,
                                         UINT* firstConstant, UINT* constantCount) {
    if (!validRange(start, count, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT)) return;
    const ContextState::Stage& bound = state->stages[stage];
    handOut(bound.constantBuffers, start, count, buffers);
    for (UINT i = 0; i < count; ++i) {
        ID3D11Buffer* buffer = bound.constantBuffers[start + i].get();
        UINT whole = 0;
        if (buffer) {
            D3D11_BUFFER_DESC desc{};
            buffer->GetDesc(&desc);
            whole = desc.ByteWidth / 16;  // a constant is 16 bytes
        }
        const bool ranged = bound.constantCount[start + i] != 0;
        if (firstConstant) firstConstant[i] = bound.firstConstant[start + i];
        if (constantCount) constantCount[i] = ranged ? bound.constantCount[start + i] : whole;
    }
}

bool DeferredContext::setShaderResources(int stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views) {
    if (!validRange(start, count, D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT)) {
        debug().report(DebugSeverity::Error,
                       "ID3D11DeviceContext::%sSetShaderResources: StartSlot %u and NumViews %u go past the slots; "
                       "call dropped",
                       kStagePrefixes[stage], start, count);
        return false;
    }
    store(state->stages[stage].resources, start, count, views);
    return true;
}

void DeferredContext::getShaderResources(int stage, UINT start, UINT count, ID3D11ShaderResourceView** views) {
    handOut(state->stages[stage].resources, start, count, views);
}

bool DeferredContext::setSamplers(int stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    if (!validRange(start, count, D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT)) {
        debug().report(DebugSeverity::Error,
                       "ID3D11DeviceContext::%sSetSamplers: StartSlot %u and NumSamplers %u go past the slots; call "
                       "dropped",
                       kStagePrefixes[stage], start, count);
        return false;
    }
    store(state->stages[stage].samplers, start, count, samplers);
    return true;
}

void DeferredContext::getSamplers(int stage, UINT start, UINT count, ID3D11SamplerState** samplers) {
    handOut(state->stages[stage].samplers, start, count, samplers);
}

// Each stage's calls forward to the helpers above with the stage's index and record the call as
// the application made it.
#define PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(Prefix, ShaderInterface, stage)                                  \
    void STDMETHODCALLTYPE DeferredContext::Prefix##SetShader(ShaderInterface* shader, ID3D11ClassInstance* const*, \
                                                              UINT) {                                               \
        setShader(stage, shader);                                                                                   \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##GetShader(ShaderInterface** shader, ID3D11ClassInstance**,      \
                                                              UINT* classInstanceCount) {                           \
        ComRef<ID3D11DeviceChild> bound = ComRef<ID3D11DeviceChild>::adopt(getShader(stage, classInstanceCount));   \
        if (shader) *shader = static_cast<ShaderInterface*>(bound.detach());                                        \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##SetConstantBuffers(UINT start, UINT count,                      \
                                                                       ID3D11Buffer* const* buffers) {              \
        if (!setConstantBuffers(stage, start, count, buffers, nullptr, nullptr)) return;                            \
        record([start, held = holdAll(buffers, count)](Context& context) {                                          \
            context.Prefix##SetConstantBuffers(start, held.count(), held.get());                                    \
        });                                                                                                         \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##GetConstantBuffers(UINT start, UINT count,                      \
                                                                       ID3D11Buffer** buffers) {                    \
        getConstantBuffers(stage, start, count, buffers, nullptr, nullptr);                                         \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##SetConstantBuffers1(                                            \
        UINT start, UINT count, ID3D11Buffer* const* buffers, const UINT* firstConstant, const UINT* constantCount) { \
        if ((firstConstant == nullptr) != (constantCount == nullptr)) return;                                       \
        if (!setConstantBuffers(stage, start, count, buffers, firstConstant, constantCount)) return;                \
        record([start, held = holdAll(buffers, count), first = copyOf(firstConstant, count),                        \
                counts = copyOf(constantCount, count)](Context& context) {                                          \
            context.Prefix##SetConstantBuffers1(start, held.count(), held.get(), first.get(), counts.get());        \
        });                                                                                                         \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##GetConstantBuffers1(                                            \
        UINT start, UINT count, ID3D11Buffer** buffers, UINT* firstConstant, UINT* constantCount) {                 \
        getConstantBuffers(stage, start, count, buffers, firstConstant, constantCount);                             \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##SetShaderResources(UINT start, UINT count,                      \
                                                                       ID3D11ShaderResourceView* const* views) {    \
        if (!setShaderResources(stage, start, count, views)) return;                                                \
        record([start, held = holdAll(views, count)](Context& context) {                                            \
            context.Prefix##SetShaderResources(start, held.count(), held.get());                                    \
        });                                                                                                         \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##GetShaderResources(UINT start, UINT count,                      \
                                                                       ID3D11ShaderResourceView** views) {          \
        getShaderResources(stage, start, count, views);                                                             \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##SetSamplers(UINT start, UINT count,                             \
                                                                ID3D11SamplerState* const* samplers) {              \
        if (!setSamplers(stage, start, count, samplers)) return;                                                    \
        record([start, held = holdAll(samplers, count)](Context& context) {                                         \
            context.Prefix##SetSamplers(start, held.count(), held.get());                                           \
        });                                                                                                         \
    }                                                                                                               \
    void STDMETHODCALLTYPE DeferredContext::Prefix##GetSamplers(UINT start, UINT count,                             \
                                                                ID3D11SamplerState** samplers) {                    \
        getSamplers(stage, start, count, samplers);                                                                 \
    }

PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(VS, ID3D11VertexShader, 0)
PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(HS, ID3D11HullShader, 1)
PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(DS, ID3D11DomainShader, 2)
PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(GS, ID3D11GeometryShader, 3)
PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(PS, ID3D11PixelShader, 4)
PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS(CS, ID3D11ComputeShader, 5)

#undef PLATFORM_D3D11_DEFINE_DEFERRED_STAGE_CALLS

// Input assembler.

void STDMETHODCALLTYPE DeferredContext::IASetInputLayout(ID3D11InputLayout* pInputLayout) {
    state->inputLayout = hold(pInputLayout);
    record([held = hold(pInputLayout)](Context& context) { context.IASetInputLayout(held.get()); });
}

void STDMETHODCALLTYPE DeferredContext::IAGetInputLayout(ID3D11InputLayout** ppInputLayout) {
    if (ppInputLayout) *ppInputLayout = handOut(state->inputLayout);
}

void STDMETHODCALLTYPE DeferredContext::IASetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                           ID3D11Buffer* const* ppVertexBuffers, const UINT* pStrides,
                                                           const UINT* pOffsets) {
    if (!validRange(StartSlot, NumBuffers, D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT)) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::IASetVertexBuffers: StartSlot %u and NumBuffers %u go past the "
                              "slots; call dropped",
                              StartSlot, NumBuffers);
    }
    store(state->vertexBuffers, StartSlot, NumBuffers, ppVertexBuffers);
    for (UINT i = 0; i < NumBuffers; ++i) {
        const bool bound = bool(state->vertexBuffers[StartSlot + i]);
        state->vertexStrides[StartSlot + i] = bound && pStrides ? pStrides[i] : 0;
        state->vertexOffsets[StartSlot + i] = bound && pOffsets ? pOffsets[i] : 0;
    }
    record([StartSlot, held = holdAll(ppVertexBuffers, NumBuffers), strides = copyOf(pStrides, NumBuffers),
            offsets = copyOf(pOffsets, NumBuffers)](Context& context) {
        context.IASetVertexBuffers(StartSlot, held.count(), held.get(), strides.get(), offsets.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::IAGetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                           ID3D11Buffer** ppVertexBuffers, UINT* pStrides,
                                                           UINT* pOffsets) {
    if (!validRange(StartSlot, NumBuffers, D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT)) return;
    handOut(state->vertexBuffers, StartSlot, NumBuffers, ppVertexBuffers);
    for (UINT i = 0; i < NumBuffers; ++i) {
        if (pStrides) pStrides[i] = state->vertexStrides[StartSlot + i];
        if (pOffsets) pOffsets[i] = state->vertexOffsets[StartSlot + i];
    }
}

void STDMETHODCALLTYPE DeferredContext::IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format, UINT Offset) {
    // Only 16- and 32-bit unsigned indices exist.
    if (pIndexBuffer && Format != DXGI_FORMAT_R16_UINT && Format != DXGI_FORMAT_R32_UINT) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::IASetIndexBuffer: Format %u is neither DXGI_FORMAT_R16_UINT nor "
                              "DXGI_FORMAT_R32_UINT; call dropped",
                              unsigned(Format));
    }
    state->indexBuffer = hold(pIndexBuffer);
    state->indexFormat = pIndexBuffer ? Format : DXGI_FORMAT_UNKNOWN;
    state->indexOffset = pIndexBuffer ? Offset : 0;
    record([held = hold(pIndexBuffer), Format, Offset](Context& context) {
        context.IASetIndexBuffer(held.get(), Format, Offset);
    });
}

void STDMETHODCALLTYPE DeferredContext::IAGetIndexBuffer(ID3D11Buffer** pIndexBuffer, DXGI_FORMAT* Format,
                                                         UINT* Offset) {
    if (pIndexBuffer) *pIndexBuffer = handOut(state->indexBuffer);
    if (Format) *Format = state->indexFormat;
    if (Offset) *Offset = state->indexOffset;
}

void STDMETHODCALLTYPE DeferredContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) {
    if (!knownTopology(Topology)) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::IASetPrimitiveTopology: Topology %d is not a "
                              "D3D11_PRIMITIVE_TOPOLOGY; call dropped",
                              int(Topology));
    }
    state->topology = Topology;
    record([Topology](Context& context) { context.IASetPrimitiveTopology(Topology); });
}

void STDMETHODCALLTYPE DeferredContext::IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* pTopology) {
    if (pTopology) *pTopology = state->topology;
}

// Rasterizer.

void STDMETHODCALLTYPE DeferredContext::RSSetState(ID3D11RasterizerState* pRasterizerState) {
    state->rasterizerState = hold(pRasterizerState);
    record([held = hold(pRasterizerState)](Context& context) { context.RSSetState(held.get()); });
}

void STDMETHODCALLTYPE DeferredContext::RSGetState(ID3D11RasterizerState** ppRasterizerState) {
    if (ppRasterizerState) *ppRasterizerState = handOut(state->rasterizerState);
}

void STDMETHODCALLTYPE DeferredContext::RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) {
    if (NumViewports > state->viewports.size() || (NumViewports > 0 && !pViewports)) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::RSSetViewports: NumViewports %u is over the slots or pViewports "
                              "is null; call dropped",
                              NumViewports);
    }
    std::copy(pViewports, pViewports + NumViewports, state->viewports.begin());
    state->viewportCount = NumViewports;
    record([NumViewports, viewports = state->viewports](Context& context) {
        context.RSSetViewports(NumViewports, viewports.data());
    });
}

void STDMETHODCALLTYPE DeferredContext::RSGetViewports(UINT* pNumViewports, D3D11_VIEWPORT* pViewports) {
    if (!pNumViewports) return;
    if (pViewports) {
        const UINT requested = std::min(*pNumViewports, UINT(state->viewports.size()));
        for (UINT i = 0; i < requested; ++i) {
            pViewports[i] = i < state->viewportCount ? state->viewports[i] : D3D11_VIEWPORT{};
        }
    }
    *pNumViewports = state->viewportCount;
}

void STDMETHODCALLTYPE DeferredContext::RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) {
    if (NumRects > state->scissorRects.size() || (NumRects > 0 && !pRects)) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::RSSetScissorRects: NumRects %u is over the slots or pRects is "
                              "null; call dropped",
                              NumRects);
    }
    std::copy(pRects, pRects + NumRects, state->scissorRects.begin());
    state->scissorRectCount = NumRects;
    record([NumRects, rects = state->scissorRects](Context& context) { context.RSSetScissorRects(NumRects, rects.data()); });
}

void STDMETHODCALLTYPE DeferredContext::RSGetScissorRects(UINT* pNumRects, D3D11_RECT* pRects) {
    if (!pNumRects) return;
    if (pRects) {
        const UINT requested = std::min(*pNumRects, UINT(state->scissorRects.size()));
        for (UINT i = 0; i < requested; ++i) {
            pRects[i] = i < state->scissorRectCount ? state->scissorRects[i] : D3D11_RECT{};
        }
    }
    *pNumRects = state->scissorRectCount;
}

// Output merger.

void STDMETHODCALLTYPE DeferredContext::OMSetRenderTargets(UINT NumViews,
                                                           ID3D11RenderTargetView* const* ppRenderTargetViews,
                                                           ID3D11DepthStencilView* pDepthStencilView) {
    if (NumViews > state->renderTargets.size()) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::OMSetRenderTargets: NumViews %u is over the slots; call dropped",
                              NumViews);
    }
    for (auto& target : state->renderTargets) target.reset();
    store(state->renderTargets, 0, NumViews, ppRenderTargetViews);
    state->depthStencilView = hold(pDepthStencilView);
    record([held = holdAll(ppRenderTargetViews, NumViews), depth = hold(pDepthStencilView)](Context& context) {
        context.OMSetRenderTargets(held.count(), held.get(), depth.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::OMGetRenderTargets(UINT NumViews, ID3D11RenderTargetView** ppRenderTargetViews,
                                                           ID3D11DepthStencilView** ppDepthStencilView) {
    handOut(state->renderTargets, 0, NumViews, ppRenderTargetViews);
    if (ppDepthStencilView) *ppDepthStencilView = handOut(state->depthStencilView);
}

void STDMETHODCALLTYPE DeferredContext::OMSetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,
    UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
    const UINT* pUAVInitialCounts) {
    const bool keepTargets = NumRTVs == D3D11_KEEP_RENDER_TARGETS_AND_DEPTH_STENCIL;
    const bool keepViews = NumUAVs == D3D11_KEEP_UNORDERED_ACCESS_VIEWS;
    if ((!keepTargets && NumRTVs > state->renderTargets.size()) ||
        (!keepViews && NumUAVs > 0 && !validRange(UAVStartSlot, NumUAVs, kContextUavSlots))) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::OMSetRenderTargetsAndUnorderedAccessViews: NumRTVs %u, "
                              "UAVStartSlot %u and NumUAVs %u go past the slots; call dropped",
                              NumRTVs, UAVStartSlot, NumUAVs);
    }
    // Render targets and the pixel stage's views share the slot numbers.
    if (!keepViews && NumUAVs != 0 && !keepTargets && UAVStartSlot < NumRTVs) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::OMSetRenderTargetsAndUnorderedAccessViews: UAVStartSlot %u is "
                              "below NumRTVs %u, whose slots the render targets take; call dropped",
                              UAVStartSlot, NumRTVs);
    }
    const UINT targetCount = keepTargets ? 0 : NumRTVs;
    const UINT viewCount = keepViews ? 0 : NumUAVs;
    if (!keepTargets) {
        for (auto& target : state->renderTargets) target.reset();
        store(state->renderTargets, 0, NumRTVs, ppRenderTargetViews);
        state->depthStencilView = hold(pDepthStencilView);
    }
    if (!keepViews) {
        for (auto& view : state->pixelUavs) view.reset();
        if (NumUAVs > 0) store(state->pixelUavs, UAVStartSlot, NumUAVs, ppUnorderedAccessViews);
    }
    record([NumRTVs, targets = holdAll(ppRenderTargetViews, targetCount), depth = hold(pDepthStencilView),
            UAVStartSlot, NumUAVs, views = holdAll(ppUnorderedAccessViews, viewCount),
            counts = copyOf(pUAVInitialCounts, viewCount)](Context& context) {
        context.OMSetRenderTargetsAndUnorderedAccessViews(NumRTVs, targets.get(), depth.get(), UAVStartSlot, NumUAVs,
                                                          views.get(), counts.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::OMGetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView** ppRenderTargetViews, ID3D11DepthStencilView** ppDepthStencilView,
    UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView** ppUnorderedAccessViews) {
    OMGetRenderTargets(NumRTVs, ppRenderTargetViews, ppDepthStencilView);
    handOutViews(state->pixelUavs, UAVStartSlot, NumUAVs, ppUnorderedAccessViews);
}

void STDMETHODCALLTYPE DeferredContext::OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                                        UINT SampleMask) {
    state->blendState = hold(pBlendState);
    state->blendFactor = {1.0f, 1.0f, 1.0f, 1.0f};
    if (BlendFactor) std::copy(BlendFactor, BlendFactor + 4, state->blendFactor.begin());
    state->sampleMask = SampleMask;
    record([held = hold(pBlendState), factor = state->blendFactor, SampleMask](Context& context) {
        context.OMSetBlendState(held.get(), factor.data(), SampleMask);
    });
}

void STDMETHODCALLTYPE DeferredContext::OMGetBlendState(ID3D11BlendState** ppBlendState, FLOAT BlendFactor[4],
                                                        UINT* pSampleMask) {
    if (ppBlendState) *ppBlendState = handOut(state->blendState);
    if (BlendFactor) std::copy(state->blendFactor.begin(), state->blendFactor.end(), BlendFactor);
    if (pSampleMask) *pSampleMask = state->sampleMask;
}

void STDMETHODCALLTYPE DeferredContext::OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                               UINT StencilRef) {
    state->depthStencilState = hold(pDepthStencilState);
    state->stencilReference = StencilRef;
    record([held = hold(pDepthStencilState), StencilRef](Context& context) {
        context.OMSetDepthStencilState(held.get(), StencilRef);
    });
}

void STDMETHODCALLTYPE DeferredContext::OMGetDepthStencilState(ID3D11DepthStencilState** ppDepthStencilState,
                                                               UINT* pStencilRef) {
    if (ppDepthStencilState) *ppDepthStencilState = handOut(state->depthStencilState);
    if (pStencilRef) *pStencilRef = state->stencilReference;
}

// Compute views, stream output and predication.

void STDMETHODCALLTYPE DeferredContext::CSSetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                                  ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
                                                                  const UINT* pUAVInitialCounts) {
    if (!validRange(StartSlot, NumUAVs, kContextUavSlots)) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::CSSetUnorderedAccessViews: StartSlot %u and NumUAVs %u go past "
                              "the slots; call dropped",
                              StartSlot, NumUAVs);
    }
    store(state->computeUavs, StartSlot, NumUAVs, ppUnorderedAccessViews);
    record([StartSlot, views = holdAll(ppUnorderedAccessViews, NumUAVs),
            counts = copyOf(pUAVInitialCounts, NumUAVs)](Context& context) {
        context.CSSetUnorderedAccessViews(StartSlot, views.count(), views.get(), counts.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::CSGetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                                  ID3D11UnorderedAccessView** ppUnorderedAccessViews) {
    handOutViews(state->computeUavs, StartSlot, NumUAVs, ppUnorderedAccessViews);
}

void STDMETHODCALLTYPE DeferredContext::SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,
                                                     const UINT* pOffsets) {
    if (NumBuffers > state->streamOutTargets.size()) {
        return debug().report(DebugSeverity::Error,
                              "ID3D11DeviceContext::SOSetTargets: NumBuffers %u is over the slots; call dropped",
                              NumBuffers);
    }
    for (auto& target : state->streamOutTargets) target.reset();
    store(state->streamOutTargets, 0, NumBuffers, ppSOTargets);
    record([targets = holdAll(ppSOTargets, NumBuffers), offsets = copyOf(pOffsets, NumBuffers)](Context& context) {
        context.SOSetTargets(targets.count(), targets.get(), offsets.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::SOGetTargets(UINT NumBuffers, ID3D11Buffer** ppSOTargets) {
    handOut(state->streamOutTargets, 0, NumBuffers, ppSOTargets);
}

void STDMETHODCALLTYPE DeferredContext::SetPredication(ID3D11Predicate* pPredicate, BOOL PredicateValue) {
    state->predicate = hold(pPredicate);
    state->predicateValue = PredicateValue;
    record([held = hold(pPredicate), PredicateValue](Context& context) {
        context.SetPredication(held.get(), PredicateValue);
    });
}

void STDMETHODCALLTYPE DeferredContext::GetPredication(ID3D11Predicate** ppPredicate, BOOL* pPredicateValue) {
    if (ppPredicate) *ppPredicate = handOut(state->predicate);
    if (pPredicateValue) *pPredicateValue = state->predicateValue;
}

void STDMETHODCALLTYPE DeferredContext::ClearState() {
    *state = ContextState{};
    record([](Context& context) { context.ClearState(); });
}

}  // namespace platform::d3d11
