// What Direct3D 11.1 adds to the context. The device offers feature level 11_0: copies and
// updates take the 11.1 flags (hints the layer may ignore), discards leave contents as they are
// (undefined contents may be anything). The stages' *SetConstantBuffers1 calls are among the
// stage calls (context_stages.cpp).
#include "d3d11/context/context.h"

#include "d3d11/resources/buffer.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"

namespace platform::d3d11 {
namespace {

// D3D11_COPY_NO_OVERWRITE and D3D11_COPY_DISCARD, one at most.
bool validCopyFlags(UINT flags) {
    return flags == 0 || flags == D3D11_COPY_NO_OVERWRITE || flags == D3D11_COPY_DISCARD;
}

}  // namespace

void STDMETHODCALLTYPE ImmediateContext::CopySubresourceRegion1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                               UINT DstX, UINT DstY, UINT DstZ,
                                                               ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                               const D3D11_BOX* pSrcBox, UINT CopyFlags) {
    if (!validCopyFlags(CopyFlags)) {
        device.debugLayer().report(msg::CopySubresourceRegion1CopyFlags, CopyFlags);
        return;
    }
    CopySubresourceRegion(pDstResource, DstSubresource, DstX, DstY, DstZ, pSrcResource, SrcSubresource, pSrcBox);
}

void STDMETHODCALLTYPE ImmediateContext::UpdateSubresource1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                           const D3D11_BOX* pDstBox, const void* pSrcData,
                                                           UINT SrcRowPitch, UINT SrcDepthPitch, UINT CopyFlags) {
    if (!validCopyFlags(CopyFlags)) {
        device.debugLayer().report(msg::UpdateSubresource1CopyFlags, CopyFlags);
        return;
    }
    UpdateSubresource(pDstResource, DstSubresource, pDstBox, pSrcData, SrcRowPitch, SrcDepthPitch);
}

void STDMETHODCALLTYPE ImmediateContext::DiscardResource(ID3D11Resource*) {}
void STDMETHODCALLTYPE ImmediateContext::DiscardView(ID3D11View*) {}
void STDMETHODCALLTYPE ImmediateContext::DiscardView1(ID3D11View*, const D3D11_RECT*, UINT) {}

void STDMETHODCALLTYPE ImmediateContext::SwapDeviceContextState(ID3DDeviceContextState*,
                                                               ID3DDeviceContextState** ppPreviousState) {
    // The device creates no context states (CreateDeviceContextState fails), so none can be
    // swapped in and the context keeps its own.
    if (ppPreviousState) *ppPreviousState = nullptr;
}

void STDMETHODCALLTYPE ImmediateContext::ClearView(ID3D11View* pView, const FLOAT Color[4], const D3D11_RECT* pRect,
                                                  UINT NumRects) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext1");
    if (!pView || !Color) {
        return device.debugLayer().report(msg::ClearViewNullArgument, pView ? "Color" : "pView");
    }
    // The whole view is cleared; clearing only some rectangles is left to the caller's drawing.
    if (NumRects != 0 || pRect) {
        device.debugLayer().report(msg::ClearViewRectsDropped, NumRects);
        return;
    }
    ID3D11RenderTargetView* target = nullptr;
    if (SUCCEEDED(pView->QueryInterface(__uuidof(ID3D11RenderTargetView), reinterpret_cast<void**>(&target)))) {
        ClearRenderTargetView(target, Color);
        target->Release();
    }
}

// Without a profiling tool attached, the runtime documents -1 from BeginEvent and EndEvent and
// FALSE from GetStatus; markers go nowhere.
INT STDMETHODCALLTYPE ImmediateContext::BeginEvent(LPCWSTR) { return -1; }
INT STDMETHODCALLTYPE ImmediateContext::EndEvent() { return -1; }
void STDMETHODCALLTYPE ImmediateContext::SetMarker(LPCWSTR) {}
BOOL STDMETHODCALLTYPE ImmediateContext::GetStatus() { return FALSE; }

}  // namespace platform::d3d11
