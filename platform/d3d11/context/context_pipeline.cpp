// Input assembler, rasterizer and output-merger calls of the immediate context: the binder
// validates and stores, and what changed is applied at the next draw. The Get calls of every
// fixed-function stage answer from the binder.
#include "d3d11/context/context.h"

namespace platform::d3d11 {

// Input assembler.

void STDMETHODCALLTYPE ImmediateContext::IASetInputLayout(ID3D11InputLayout* pInputLayout) {
    binder.setInputLayout(pInputLayout);
}

// Entry i of the three arrays describes slot StartSlot + i, so a call with StartSlot 2 and
// NumBuffers 3 covers slots 2 to 4.
void STDMETHODCALLTYPE ImmediateContext::IASetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                            ID3D11Buffer* const* ppVertexBuffers, const UINT* pStrides,
                                                            const UINT* pOffsets) {
    binder.setVertexBuffers(StartSlot, NumBuffers, ppVertexBuffers, pStrides, pOffsets);
}

// Format and Offset matter again at the draw. DrawIndexedInstancedIndirect reads R16_UINT as
// 16-bit indices and anything else as 32-bit, and a nonzero offset makes it read its arguments
// back and draw directly.
void STDMETHODCALLTYPE ImmediateContext::IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format,
                                                          UINT Offset) {
    binder.setIndexBuffer(pIndexBuffer, Format, Offset);
}

void STDMETHODCALLTYPE ImmediateContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) {
    binder.setPrimitiveTopology(Topology);
}

// Rasterizer.

void STDMETHODCALLTYPE ImmediateContext::RSSetState(ID3D11RasterizerState* pRasterizerState) {
    // The clears and ResolveSubresource switch the scissor test off in GL without touching the
    // state set here. They mark the rasterizer dirty so that the next draw puts it back.
    binder.setRasterizerState(pRasterizerState);
}

void STDMETHODCALLTYPE ImmediateContext::RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) {
    binder.setViewports(NumViewports, pViewports);
}

void STDMETHODCALLTYPE ImmediateContext::RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) {
    binder.setScissorRects(NumRects, pRects);
}

// Output merger.

void STDMETHODCALLTYPE ImmediateContext::OMSetRenderTargets(UINT NumViews,
                                                            ID3D11RenderTargetView* const* ppRenderTargetViews,
                                                            ID3D11DepthStencilView* pDepthStencilView) {
    binder.setRenderTargets(NumViews, ppRenderTargetViews, pDepthStencilView);
}

// D3D lets BlendFactor be null, meaning a factor of one in each channel, so the pointer goes to
// the binder as it came and must not be read here.
void STDMETHODCALLTYPE ImmediateContext::OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                                         UINT SampleMask) {
    binder.setBlendState(pBlendState, BlendFactor, SampleMask);
}

void STDMETHODCALLTYPE ImmediateContext::OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                                UINT StencilRef) {
    // ClearDepthStencilView opens GL's depth and stencil write masks behind this state and marks
    // it dirty, so the masks stored here return at the next draw.
    binder.setDepthStencilState(pDepthStencilState, StencilRef);
}

PLATFORM_D3D11_DEFINE_FIXED_STAGE_GET_CALLS(ImmediateContext)

}  // namespace platform::d3d11
