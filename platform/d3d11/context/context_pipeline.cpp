// Input assembler, rasterizer and output-merger calls: recorded here, applied at the next draw.
#include <algorithm>
#include <cstring>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/pipeline/state_objects.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

// D3D11_REQ_MULTI_ELEMENT_STRUCTURE_SIZE_IN_BYTES: the largest vertex a buffer slot may step over.
constexpr UINT kMaxVertexStride = 2048;

bool knownTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
    const int value = topology;
    return (value >= D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST &&
            value <= D3D11_PRIMITIVE_TOPOLOGY_32_CONTROL_POINT_PATCHLIST);
}

template <typename T>
T* shared(const ComRef<T>& ref) {
    return ComRef<T>(ref).detach();
}

}  // namespace

// Input assembler.

void STDMETHODCALLTYPE ImmediateContext::IASetInputLayout(ID3D11InputLayout* pInputLayout) {
    if (inputLayout.get() == pInputLayout) return;
    inputLayout = ComRef<ID3D11InputLayout>::share(pInputLayout);
    dirty |= kDirtyInputLayout;
}

void STDMETHODCALLTYPE ImmediateContext::IAGetInputLayout(ID3D11InputLayout** ppInputLayout) {
    if (ppInputLayout) *ppInputLayout = shared(inputLayout);
}

void STDMETHODCALLTYPE ImmediateContext::IASetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                            ID3D11Buffer* const* ppVertexBuffers, const UINT* pStrides,
                                                            const UINT* pOffsets) {
    constexpr const char* kCall = "ID3D11DeviceContext::IASetVertexBuffers";
    DebugLayer& debug = device.debugLayer();
    if (StartSlot >= kVertexBufferSlots || NumBuffers > kVertexBufferSlots - StartSlot) {
        return debug.report(DebugSeverity::Error, "%s: StartSlot %u and NumBuffers %u go past the %u slots; call dropped",
                            kCall, StartSlot, NumBuffers, kVertexBufferSlots);
    }
    for (UINT i = 0; i < NumBuffers; ++i) {
        auto* buffer = ppVertexBuffers ? static_cast<Buffer*>(ppVertexBuffers[i]) : nullptr;
        const UINT slot = StartSlot + i;
        if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_VERTEX_BUFFER)) {
            debug.report(DebugSeverity::Error, "%s: buffer in slot %u lacks D3D11_BIND_VERTEX_BUFFER; binding dropped",
                         kCall, slot);
            buffer = nullptr;
        }
        if (buffer && isStreamOutputTarget(buffer)) {
            debug.report(DebugSeverity::Error, "%s: the buffer in slot %u is bound for stream output; slot set to null",
                         kCall, slot);
            buffer = nullptr;
        }
        if (buffer && pStrides && pStrides[i] > kMaxVertexStride) {
            debug.report(DebugSeverity::Error, "%s: stride %u in slot %u is over the %u-byte maximum; binding dropped",
                         kCall, pStrides[i], slot, kMaxVertexStride);
            buffer = nullptr;
        }
        const UINT stride = buffer && pStrides ? pStrides[i] : 0;
        const UINT offset = buffer && pOffsets ? pOffsets[i] : 0;
        VertexBufferBinding& binding = vertexBuffers[slot];
        if (binding.buffer.get() == buffer && binding.stride == stride && binding.offset == offset) continue;
        binding = VertexBufferBinding{ComRef<Buffer>::share(buffer), stride, offset};
        dirty |= kDirtyVertexBuffers;
    }
    vertexBufferSlotsInUse = std::max(vertexBufferSlotsInUse, StartSlot + NumBuffers);
}

void STDMETHODCALLTYPE ImmediateContext::IAGetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                            ID3D11Buffer** ppVertexBuffers, UINT* pStrides,
                                                            UINT* pOffsets) {
    if (StartSlot >= kVertexBufferSlots || NumBuffers > kVertexBufferSlots - StartSlot) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::IAGetVertexBuffers: StartSlot %u and NumBuffers %u go "
                                          "past the %u slots; call dropped",
                                          StartSlot, NumBuffers, kVertexBufferSlots);
    }
    for (UINT i = 0; i < NumBuffers; ++i) {
        const VertexBufferBinding& binding = vertexBuffers[StartSlot + i];
        if (ppVertexBuffers) ppVertexBuffers[i] = shared(binding.buffer);
        if (pStrides) pStrides[i] = binding.stride;
        if (pOffsets) pOffsets[i] = binding.offset;
    }
}

void STDMETHODCALLTYPE ImmediateContext::IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format,
                                                          UINT Offset) {
    constexpr const char* kCall = "ID3D11DeviceContext::IASetIndexBuffer";
    auto* buffer = static_cast<Buffer*>(pIndexBuffer);
    // Only 16- and 32-bit unsigned indices exist.
    if (buffer && Format != DXGI_FORMAT_R16_UINT && Format != DXGI_FORMAT_R32_UINT) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "%s: Format %u is neither DXGI_FORMAT_R16_UINT nor DXGI_FORMAT_R32_UINT; "
                                          "call dropped",
                                          kCall, unsigned(Format));
    }
    if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_INDEX_BUFFER)) {
        device.debugLayer().report(DebugSeverity::Error, "%s: buffer lacks D3D11_BIND_INDEX_BUFFER; binding dropped",
                                   kCall);
        buffer = nullptr;
    }
    if (!buffer) {
        Format = DXGI_FORMAT_UNKNOWN;
        Offset = 0;
    }
    if (indexBuffer.get() == buffer && indexFormat == Format && indexOffset == Offset) return;
    indexBuffer = ComRef<Buffer>::share(buffer);
    indexFormat = Format;
    indexOffset = Offset;
    dirty |= kDirtyIndexBuffer;
}

void STDMETHODCALLTYPE ImmediateContext::IAGetIndexBuffer(ID3D11Buffer** pIndexBuffer, DXGI_FORMAT* Format,
                                                          UINT* Offset) {
    if (pIndexBuffer) *pIndexBuffer = shared(indexBuffer);
    if (Format) *Format = indexFormat;
    if (Offset) *Offset = indexOffset;
}

void STDMETHODCALLTYPE ImmediateContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) {
    if (!knownTopology(Topology)) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::IASetPrimitiveTopology: Topology %d is not a "
                                          "D3D11_PRIMITIVE_TOPOLOGY; call dropped",
                                          int(Topology));
    }
    topology = Topology;
}

void STDMETHODCALLTYPE ImmediateContext::IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* pTopology) {
    if (pTopology) *pTopology = topology;
}

// Rasterizer.

void STDMETHODCALLTYPE ImmediateContext::RSSetState(ID3D11RasterizerState* pRasterizerState) {
    auto* state = static_cast<RasterizerStateObject*>(pRasterizerState);
    if (rasterizerState.get() == state) return;
    rasterizerState = ComRef<RasterizerStateObject>::share(state);
    dirty |= kDirtyRasterizer;
}

void STDMETHODCALLTYPE ImmediateContext::RSGetState(ID3D11RasterizerState** ppRasterizerState) {
    if (ppRasterizerState) *ppRasterizerState = shared(rasterizerState);
}

void STDMETHODCALLTYPE ImmediateContext::RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) {
    if (NumViewports > kViewportSlots || (NumViewports > 0 && !pViewports)) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::RSSetViewports: NumViewports %u is over %u or "
                                          "pViewports is null; call dropped",
                                          NumViewports, kViewportSlots);
    }
    if (NumViewports == viewportCount &&
        std::memcmp(viewports.data(), pViewports, NumViewports * sizeof(D3D11_VIEWPORT)) == 0) {
        return;
    }
    std::copy(pViewports, pViewports + NumViewports, viewports.begin());
    viewportCount = NumViewports;
    dirty |= kDirtyViewports;
}

void STDMETHODCALLTYPE ImmediateContext::RSGetViewports(UINT* pNumViewports, D3D11_VIEWPORT* pViewports) {
    if (!pNumViewports) return;
    if (pViewports) {
        const UINT requested = std::min(*pNumViewports, kViewportSlots);
        for (UINT i = 0; i < requested; ++i) pViewports[i] = i < viewportCount ? viewports[i] : D3D11_VIEWPORT{};
    }
    *pNumViewports = viewportCount;
}

void STDMETHODCALLTYPE ImmediateContext::RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) {
    if (NumRects > kViewportSlots || (NumRects > 0 && !pRects)) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::RSSetScissorRects: NumRects %u is over %u or pRects "
                                          "is null; call dropped",
                                          NumRects, kViewportSlots);
    }
    if (NumRects == scissorRectCount && std::memcmp(scissorRects.data(), pRects, NumRects * sizeof(D3D11_RECT)) == 0) {
        return;
    }
    std::copy(pRects, pRects + NumRects, scissorRects.begin());
    scissorRectCount = NumRects;
    dirty |= kDirtyScissors;
}

void STDMETHODCALLTYPE ImmediateContext::RSGetScissorRects(UINT* pNumRects, D3D11_RECT* pRects) {
    if (!pNumRects) return;
    if (pRects) {
        const UINT requested = std::min(*pNumRects, kViewportSlots);
        for (UINT i = 0; i < requested; ++i) pRects[i] = i < scissorRectCount ? scissorRects[i] : D3D11_RECT{};
    }
    *pNumRects = scissorRectCount;
}

// Output merger.

void STDMETHODCALLTYPE ImmediateContext::OMSetRenderTargets(UINT NumViews,
                                                            ID3D11RenderTargetView* const* ppRenderTargetViews,
                                                            ID3D11DepthStencilView* pDepthStencilView) {
    if (NumViews > kRenderTargetSlots) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::OMSetRenderTargets: NumViews %u is over %u; call dropped",
                                          NumViews, kRenderTargetSlots);
    }
    for (UINT slot = 0; slot < kRenderTargetSlots; ++slot) {
        auto* view = slot < NumViews && ppRenderTargetViews ? static_cast<RenderTargetView*>(ppRenderTargetViews[slot])
                                                            : nullptr;
        if (renderTargets[slot].get() == view) continue;
        renderTargets[slot] = ComRef<RenderTargetView>::share(view);
        dirty |= kDirtyRenderTargets;
    }
    auto* depth = static_cast<DepthStencilView*>(pDepthStencilView);
    if (depthStencil.get() != depth) {
        depthStencil = ComRef<DepthStencilView>::share(depth);
        dirty |= kDirtyRenderTargets;
    }
    // What is now written cannot also be read: its shader-resource bindings go, on every stage.
    for (const auto& target : renderTargets) {
        if (target) unbindShaderResourcesOf(target->texture(), target->range());
    }
    if (depthStencil) unbindShaderResourcesOf(depthStencil->texture(), depthStencil->range());
}

void STDMETHODCALLTYPE ImmediateContext::OMGetRenderTargets(UINT NumViews, ID3D11RenderTargetView** ppRenderTargetViews,
                                                            ID3D11DepthStencilView** ppDepthStencilView) {
    if (ppRenderTargetViews && NumViews <= kRenderTargetSlots) {
        for (UINT slot = 0; slot < NumViews; ++slot) ppRenderTargetViews[slot] = shared(renderTargets[slot]);
    }
    if (ppDepthStencilView) *ppDepthStencilView = shared(depthStencil);
}

void STDMETHODCALLTYPE ImmediateContext::OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                                         UINT SampleMask) {
    auto* state = static_cast<BlendStateObject*>(pBlendState);
    std::array<FLOAT, 4> factor{1.0f, 1.0f, 1.0f, 1.0f};
    if (BlendFactor) std::copy(BlendFactor, BlendFactor + 4, factor.begin());
    if (blendState.get() == state && blendFactor == factor && sampleMask == SampleMask) return;
    blendState = ComRef<BlendStateObject>::share(state);
    blendFactor = factor;
    sampleMask = SampleMask;
    dirty |= kDirtyBlend;
}

void STDMETHODCALLTYPE ImmediateContext::OMGetBlendState(ID3D11BlendState** ppBlendState, FLOAT BlendFactor[4],
                                                         UINT* pSampleMask) {
    if (ppBlendState) *ppBlendState = shared(blendState);
    if (BlendFactor) std::copy(blendFactor.begin(), blendFactor.end(), BlendFactor);
    if (pSampleMask) *pSampleMask = sampleMask;
}

void STDMETHODCALLTYPE ImmediateContext::OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                                UINT StencilRef) {
    auto* state = static_cast<DepthStencilStateObject*>(pDepthStencilState);
    if (depthStencilState.get() == state && stencilReference == StencilRef) return;
    depthStencilState = ComRef<DepthStencilStateObject>::share(state);
    stencilReference = StencilRef;
    dirty |= kDirtyDepthStencil;
}

void STDMETHODCALLTYPE ImmediateContext::OMGetDepthStencilState(ID3D11DepthStencilState** ppDepthStencilState,
                                                                UINT* pStencilRef) {
    if (ppDepthStencilState) *ppDepthStencilState = shared(depthStencilState);
    if (pStencilRef) *pStencilRef = stencilReference;
}

}  // namespace platform::d3d11
