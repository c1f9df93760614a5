// The deferred context's state calls: the binder validates and stores them in the context's own
// state, which the Get* calls read, and each accepted call is recorded to be replayed on the
// immediate context. Slots the binder filled are recorded as it filled them (a refused binding
// as null), so a replayed call never reports again what recording reported.
#include <array>
#include <cstddef>

#include "d3d11/context/context.h"
#include "d3d11/deferred/deferred_context.h"
#include "d3d11/deferred/recorded_arguments.h"

namespace platform::d3d11 {
namespace {

using Context = ImmediateContext;

// The objects a range of slots holds now, held for the replay.
template <typename Interface, typename Object, std::size_t slots>
HeldInterfaces<Interface> heldRange(const std::array<ComRef<Object>, slots>& bound, UINT start, UINT count) {
    std::array<Interface*, slots> raw{};
    for (UINT i = 0; i < count; ++i) raw[i] = bound[start + i].get();
    return HeldInterfaces<Interface>(raw.data(), count);
}

}  // namespace

// Shader stages.

void DeferredContext::setShader(ShaderStage stage, ID3D11DeviceChild* shader) {
    binder.setShader(stage, shader);
    record([stage, held = hold(shader)](Context& context) { context.setShader(stage, held.get()); });
}

void DeferredContext::setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers) {
    if (!binder.setConstantBuffers(stage, start, count, buffers)) return;
    record([stage, start, held = heldConstantBuffers(stage, start, count)](Context& context) {
        context.setConstantBuffers(stage, start, held.count(), held.get());
    });
}

void DeferredContext::setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                                          const UINT* firstConstant, const UINT* constantCount) {
    if (!binder.setConstantBuffers1(stage, start, count, buffers, firstConstant, constantCount)) return;
    // A call without ranges binds whole buffers; the binder stored the ranges of the others.
    const auto& slots = state.stage(stage).constantBuffers;
    std::array<UINT, kConstantBufferSlots> first{};
    std::array<UINT, kConstantBufferSlots> constants{};
    for (UINT i = 0; i < count; ++i) {
        first[i] = slots[start + i].firstConstant;
        constants[i] = slots[start + i].constantCount;
    }
    const bool ranged = firstConstant != nullptr;
    record([stage, start, held = heldConstantBuffers(stage, start, count), first = copyOf(ranged ? first.data() : nullptr, count),
            constants = copyOf(ranged ? constants.data() : nullptr, count)](Context& context) {
        context.setConstantBuffers1(stage, start, held.count(), held.get(), first.get(), constants.get());
    });
}

HeldInterfaces<ID3D11Buffer> DeferredContext::heldConstantBuffers(ShaderStage stage, UINT start, UINT count) const {
    const auto& slots = state.stage(stage).constantBuffers;
    std::array<ID3D11Buffer*, kConstantBufferSlots> buffers{};
    for (UINT i = 0; i < count; ++i) buffers[i] = slots[start + i].buffer.get();
    return holdAll(buffers.data(), count);
}

void DeferredContext::setShaderResources(ShaderStage stage, UINT start, UINT count,
                                         ID3D11ShaderResourceView* const* views) {
    if (!binder.setShaderResources(stage, start, count, views)) return;
    record([stage, start, held = heldRange<ID3D11ShaderResourceView>(state.stage(stage).resources, start, count)](
               Context& context) { context.setShaderResources(stage, start, held.count(), held.get()); });
}

void DeferredContext::setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    if (!binder.setSamplers(stage, start, count, samplers)) return;
    record([stage, start, held = holdAll(samplers, count)](Context& context) {
        context.setSamplers(stage, start, held.count(), held.get());
    });
}

PLATFORM_D3D11_DEFINE_STAGE_CALLS(DeferredContext)
PLATFORM_D3D11_DEFINE_FIXED_STAGE_GET_CALLS(DeferredContext)

// Input assembler.

void STDMETHODCALLTYPE DeferredContext::IASetInputLayout(ID3D11InputLayout* pInputLayout) {
    binder.setInputLayout(pInputLayout);
    record([held = hold(pInputLayout)](Context& context) { context.IASetInputLayout(held.get()); });
}

void STDMETHODCALLTYPE DeferredContext::IASetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                           ID3D11Buffer* const* ppVertexBuffers, const UINT* pStrides,
                                                           const UINT* pOffsets) {
    if (!binder.setVertexBuffers(StartSlot, NumBuffers, ppVertexBuffers, pStrides, pOffsets)) return;
    std::array<ID3D11Buffer*, kVertexBufferSlots> buffers{};
    std::array<UINT, kVertexBufferSlots> strides{};
    std::array<UINT, kVertexBufferSlots> offsets{};
    for (UINT i = 0; i < NumBuffers; ++i) {
        const VertexBufferBinding& binding = state.vertexBuffers[StartSlot + i];
        buffers[i] = binding.buffer.get();
        strides[i] = binding.stride;
        offsets[i] = binding.offset;
    }
    record([StartSlot, held = holdAll(buffers.data(), NumBuffers), strides = copyOf(strides.data(), NumBuffers),
            offsets = copyOf(offsets.data(), NumBuffers)](Context& context) {
        context.IASetVertexBuffers(StartSlot, held.count(), held.get(), strides.get(), offsets.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format, UINT Offset) {
    if (!binder.setIndexBuffer(pIndexBuffer, Format, Offset)) return;
    record([held = hold<ID3D11Buffer>(state.indexBuffer.get()), format = state.indexFormat,
            offset = state.indexOffset](Context& context) { context.IASetIndexBuffer(held.get(), format, offset); });
}

void STDMETHODCALLTYPE DeferredContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) {
    if (!binder.setPrimitiveTopology(Topology)) return;
    record([Topology](Context& context) { context.IASetPrimitiveTopology(Topology); });
}

// Rasterizer.

void STDMETHODCALLTYPE DeferredContext::RSSetState(ID3D11RasterizerState* pRasterizerState) {
    binder.setRasterizerState(pRasterizerState);
    record([held = hold(pRasterizerState)](Context& context) { context.RSSetState(held.get()); });
}

void STDMETHODCALLTYPE DeferredContext::RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) {
    if (!binder.setViewports(NumViewports, pViewports)) return;
    record([NumViewports, viewports = state.viewports](Context& context) {
        context.RSSetViewports(NumViewports, viewports.data());
    });
}

void STDMETHODCALLTYPE DeferredContext::RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) {
    if (!binder.setScissorRects(NumRects, pRects)) return;
    record([NumRects, rects = state.scissorRects](Context& context) { context.RSSetScissorRects(NumRects, rects.data()); });
}

// Output merger.

void STDMETHODCALLTYPE DeferredContext::OMSetRenderTargets(UINT NumViews,
                                                           ID3D11RenderTargetView* const* ppRenderTargetViews,
                                                           ID3D11DepthStencilView* pDepthStencilView) {
    if (!binder.setRenderTargets(NumViews, ppRenderTargetViews, pDepthStencilView)) return;
    record([held = holdAll(ppRenderTargetViews, NumViews), depth = hold(pDepthStencilView)](Context& context) {
        context.OMSetRenderTargets(held.count(), held.get(), depth.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::OMSetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,
    UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
    const UINT* pUAVInitialCounts) {
    if (!binder.setRenderTargetsAndUnorderedAccessViews(NumRTVs, ppRenderTargetViews, pDepthStencilView, UAVStartSlot,
                                                        NumUAVs, ppUnorderedAccessViews)) {
        return;
    }
    const UINT targetCount = NumRTVs == D3D11_KEEP_RENDER_TARGETS_AND_DEPTH_STENCIL ? 0 : NumRTVs;
    const UINT viewCount = NumUAVs == D3D11_KEEP_UNORDERED_ACCESS_VIEWS ? 0 : NumUAVs;
    record([NumRTVs, targets = holdAll(ppRenderTargetViews, targetCount), depth = hold(pDepthStencilView),
            UAVStartSlot, NumUAVs, views = holdAll(ppUnorderedAccessViews, viewCount),
            counts = copyOf(pUAVInitialCounts, viewCount)](Context& context) {
        context.OMSetRenderTargetsAndUnorderedAccessViews(NumRTVs, targets.get(), depth.get(), UAVStartSlot, NumUAVs,
                                                          views.get(), counts.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                                        UINT SampleMask) {
    binder.setBlendState(pBlendState, BlendFactor, SampleMask);
    record([held = hold(pBlendState), factor = state.blendFactor, SampleMask](Context& context) {
        context.OMSetBlendState(held.get(), factor.data(), SampleMask);
    });
}

void STDMETHODCALLTYPE DeferredContext::OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                               UINT StencilRef) {
    binder.setDepthStencilState(pDepthStencilState, StencilRef);
    record([held = hold(pDepthStencilState), StencilRef](Context& context) {
        context.OMSetDepthStencilState(held.get(), StencilRef);
    });
}

// Compute views, stream output and predication.

void STDMETHODCALLTYPE DeferredContext::CSSetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                                  ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
                                                                  const UINT* pUAVInitialCounts) {
    if (!binder.setComputeUnorderedAccessViews(StartSlot, NumUAVs, ppUnorderedAccessViews)) return;
    record([StartSlot, views = holdAll(ppUnorderedAccessViews, NumUAVs),
            counts = copyOf(pUAVInitialCounts, NumUAVs)](Context& context) {
        context.CSSetUnorderedAccessViews(StartSlot, views.count(), views.get(), counts.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,
                                                     const UINT* pOffsets) {
    if (!binder.setStreamOutputTargets(NumBuffers, ppSOTargets)) return;
    record([targets = heldRange<ID3D11Buffer>(state.streamOutputTargets, 0, NumBuffers),
            offsets = copyOf(pOffsets, NumBuffers)](Context& context) {
        context.SOSetTargets(targets.count(), targets.get(), offsets.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::SetPredication(ID3D11Predicate* pPredicate, BOOL PredicateValue) {
    binder.setPredication(pPredicate, PredicateValue);
    record([held = hold(pPredicate), PredicateValue](Context& context) {
        context.SetPredication(held.get(), PredicateValue);
    });
}

void STDMETHODCALLTYPE DeferredContext::ClearState() {
    binder.clear();
    record([](Context& context) { context.ClearState(); });
}

}  // namespace platform::d3d11
