// Input assembler, rasterizer and output-merger calls of the immediate context: the binder
// validates and stores, and what changed is applied at the next draw.
#include "d3d11/context/context.h"

namespace platform::d3d11 {

// Input assembler.

void STDMETHODCALLTYPE ImmediateContext::IASetInputLayout(ID3D11InputLayout* pInputLayout) {
    binder.setInputLayout(pInputLayout);
}

void STDMETHODCALLTYPE ImmediateContext::IAGetInputLayout(ID3D11InputLayout** ppInputLayout) {
    binder.getInputLayout(ppInputLayout);
}

void STDMETHODCALLTYPE ImmediateContext::IASetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                            ID3D11Buffer* const* ppVertexBuffers, const UINT* pStrides,
                                                            const UINT* pOffsets) {
    binder.setVertexBuffers(StartSlot, NumBuffers, ppVertexBuffers, pStrides, pOffsets);
}

void STDMETHODCALLTYPE ImmediateContext::IAGetVertexBuffers(UINT StartSlot, UINT NumBuffers,
                                                            ID3D11Buffer** ppVertexBuffers, UINT* pStrides,
                                                            UINT* pOffsets) {
    binder.getVertexBuffers(StartSlot, NumBuffers, ppVertexBuffers, pStrides, pOffsets);
}

void STDMETHODCALLTYPE ImmediateContext::IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format,
                                                          UINT Offset) {
    binder.setIndexBuffer(pIndexBuffer, Format, Offset);
}

void STDMETHODCALLTYPE ImmediateContext::IAGetIndexBuffer(ID3D11Buffer** pIndexBuffer, DXGI_FORMAT* Format,
                                                          UINT* Offset) {
    binder.getIndexBuffer(pIndexBuffer, Format, Offset);
}

void STDMETHODCALLTYPE ImmediateContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) {
    binder.setPrimitiveTopology(Topology);
}

void STDMETHODCALLTYPE ImmediateContext::IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* pTopology) {
    binder.getPrimitiveTopology(pTopology);
}

// Rasterizer.

void STDMETHODCALLTYPE ImmediateContext::RSSetState(ID3D11RasterizerState* pRasterizerState) {
    binder.setRasterizerState(pRasterizerState);
}

void STDMETHODCALLTYPE ImmediateContext::RSGetState(ID3D11RasterizerState** ppRasterizerState) {
    binder.getRasterizerState(ppRasterizerState);
}

void STDMETHODCALLTYPE ImmediateContext::RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) {
    binder.setViewports(NumViewports, pViewports);
}

void STDMETHODCALLTYPE ImmediateContext::RSGetViewports(UINT* pNumViewports, D3D11_VIEWPORT* pViewports) {
    binder.getViewports(pNumViewports, pViewports);
}

void STDMETHODCALLTYPE ImmediateContext::RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) {
    binder.setScissorRects(NumRects, pRects);
}

void STDMETHODCALLTYPE ImmediateContext::RSGetScissorRects(UINT* pNumRects, D3D11_RECT* pRects) {
    binder.getScissorRects(pNumRects, pRects);
}

// Output merger.

void STDMETHODCALLTYPE ImmediateContext::OMSetRenderTargets(UINT NumViews,
                                                            ID3D11RenderTargetView* const* ppRenderTargetViews,
                                                            ID3D11DepthStencilView* pDepthStencilView) {
    binder.setRenderTargets(NumViews, ppRenderTargetViews, pDepthStencilView);
}

void STDMETHODCALLTYPE ImmediateContext::OMGetRenderTargets(UINT NumViews, ID3D11RenderTargetView** ppRenderTargetViews,
                                                            ID3D11DepthStencilView** ppDepthStencilView) {
    binder.getRenderTargets(NumViews, ppRenderTargetViews, ppDepthStencilView);
}

void STDMETHODCALLTYPE ImmediateContext::OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                                         UINT SampleMask) {
    binder.setBlendState(pBlendState, BlendFactor, SampleMask);
}

void STDMETHODCALLTYPE ImmediateContext::OMGetBlendState(ID3D11BlendState** ppBlendState, FLOAT BlendFactor[4],
                                                         UINT* pSampleMask) {
    binder.getBlendState(ppBlendState, BlendFactor, pSampleMask);
}

void STDMETHODCALLTYPE ImmediateContext::OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                                UINT StencilRef) {
    binder.setDepthStencilState(pDepthStencilState, StencilRef);
}

void STDMETHODCALLTYPE ImmediateContext::OMGetDepthStencilState(ID3D11DepthStencilState** ppDepthStencilState,
                                                                UINT* pStencilRef) {
    binder.getDepthStencilState(ppDepthStencilState, pStencilRef);
}

}  // namespace platform::d3d11
