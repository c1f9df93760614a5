// The deferred context's work calls, each recorded to run as it was made, and its command lists.
#include "d3d11/deferred/deferred_context.h"

#include <array>

#include "d3d11/context/context.h"
#include "d3d11/deferred/recorded_arguments.h"

namespace platform::d3d11 {
namespace {

using Context = ImmediateContext;

// The parameter is really a pointer, so capturing it would keep only the caller's address. Copying
// into an array gives the recorded call its own four values. All four are read unconditionally, so
// callers must rule out null first.
template <typename T>
std::array<T, 4> fourOf(const T values[4]) {
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

// The binder is set up over this context's own `state` and `dirty`, and `state` is what
// FinishCommandList snapshots when the caller asks to keep it. The context flags are passed on
// unchanged to every command list finished here.
DeferredContext::DeferredContext(DeviceServices& device, ImmediateContext& immediate, UINT contextFlags)
    : DeviceChild(device),
      immediate(immediate),
      contextFlags(contextFlags),
      binder(&device.apiDevice(), device.debugLayer(), state, dirty) {}

DeferredContext::~DeferredContext() = default;

DebugLayer& DeferredContext::debug() { return device().debugLayer(); }

// Drawing and dispatch.

void STDMETHODCALLTYPE DeferredContext::Draw(UINT VertexCount, UINT StartVertexLocation) {
    // Nothing is drawn here. The arguments are captured by value, and the lambda uses no member of
    // this context, so the recorded call does not depend on the deferred context when it is
    // replayed. The other draw and dispatch calls follow the same pattern.
    record([=](Context& context) { context.Draw(VertexCount, StartVertexLocation); });
}

void STDMETHODCALLTYPE DeferredContext::DrawIndexed(UINT IndexCount, UINT StartIndexLocation, INT BaseVertexLocation) {
    record([=](Context& context) { context.DrawIndexed(IndexCount, StartIndexLocation, BaseVertexLocation); });
}

void STDMETHODCALLTYPE DeferredContext::DrawInstanced(UINT VertexCountPerInstance, UINT InstanceCount,
                                                      UINT StartVertexLocation, UINT StartInstanceLocation) {
    record([=](Context& context) {
        context.DrawInstanced(VertexCountPerInstance, InstanceCount, StartVertexLocation, StartInstanceLocation);
    });
}

void STDMETHODCALLTYPE DeferredContext::DrawIndexedInstanced(UINT IndexCountPerInstance, UINT InstanceCount,
                                                             UINT StartIndexLocation, INT BaseVertexLocation,
                                                             UINT StartInstanceLocation) {
    record([=](Context& context) {
        context.DrawIndexedInstanced(IndexCountPerInstance, InstanceCount, StartIndexLocation, BaseVertexLocation,
                                     StartInstanceLocation);
    });
}

void STDMETHODCALLTYPE DeferredContext::DrawInstancedIndirect(ID3D11Buffer* pBufferForArgs,
                                                              UINT AlignedByteOffsetForArgs) {
    // The caller may release the buffer as soon as this returns, so the lambda captures the result
    // of hold() instead of the raw pointer. Only the buffer and offset are recorded: the draw
    // arguments are read from the buffer when the draw executes, so they can still be written
    // after recording.
    record([held = hold(pBufferForArgs), AlignedByteOffsetForArgs](Context& context) {
        context.DrawInstancedIndirect(held.get(), AlignedByteOffsetForArgs);
    });
}

void STDMETHODCALLTYPE DeferredContext::DrawIndexedInstancedIndirect(ID3D11Buffer* pBufferForArgs,
                                                                     UINT AlignedByteOffsetForArgs) {
    record([held = hold(pBufferForArgs), AlignedByteOffsetForArgs](Context& context) {
        context.DrawIndexedInstancedIndirect(held.get(), AlignedByteOffsetForArgs);
    });
}

void STDMETHODCALLTYPE DeferredContext::DrawAuto() {
    // There is nothing to capture, because the vertex count comes from the stream output buffer
    // bound when the call is executed.
    record([](Context& context) { context.DrawAuto(); });
}

void STDMETHODCALLTYPE DeferredContext::Dispatch(UINT ThreadGroupCountX, UINT ThreadGroupCountY,
                                                 UINT ThreadGroupCountZ) {
    record([=](Context& context) { context.Dispatch(ThreadGroupCountX, ThreadGroupCountY, ThreadGroupCountZ); });
}

void STDMETHODCALLTYPE DeferredContext::DispatchIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) {
    // As with the indirect draws, the thread group counts are those in the buffer at execution,
    // not at recording.
    record([held = hold(pBufferForArgs), AlignedByteOffsetForArgs](Context& context) {
        context.DispatchIndirect(held.get(), AlignedByteOffsetForArgs);
    });
}

// Copies, mip generation and clears.

void STDMETHODCALLTYPE DeferredContext::CopyResource(ID3D11Resource* pDstResource, ID3D11Resource* pSrcResource) {
    // Both resources are captured, but not their contents: the copy sees whatever the source holds
    // once the earlier calls in the list have run.
    record([destination = hold(pDstResource), source = hold(pSrcResource)](Context& context) {
        context.CopyResource(destination.get(), source.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::CopySubresourceRegion(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                              UINT DstX, UINT DstY, UINT DstZ,
                                                              ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                              const D3D11_BOX* pSrcBox) {
    // Zero flags mark a plain copy, which lets both entry points share one recording path.
    CopySubresourceRegion1(pDstResource, DstSubresource, DstX, DstY, DstZ, pSrcResource, SrcSubresource, pSrcBox, 0);
}

void STDMETHODCALLTYPE DeferredContext::CopySubresourceRegion1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                               UINT DstX, UINT DstY, UINT DstZ,
                                                               ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                               const D3D11_BOX* pSrcBox, UINT CopyFlags) {
    // The box belongs to the caller and may be a local variable, so its one element is copied now.
    // The lambda owns that copy and passes its address on at replay.
    record([destination = hold(pDstResource), DstSubresource, DstX, DstY, DstZ, source = hold(pSrcResource),
            SrcSubresource, box = copyOf(pSrcBox, 1), CopyFlags](Context& context) {
        // The choice is made at replay from the captured flags. A call that came through
        // CopySubresourceRegion carries 0 and goes back out through the same method; a call with,
        // say, D3D11_COPY_DISCARD needs the variant that accepts flags.
        if (CopyFlags == 0) {
            context.CopySubresourceRegion(destination.get(), DstSubresource, DstX, DstY, DstZ, source.get(),
                                          SrcSubresource, box.get());
        } else {
            context.CopySubresourceRegion1(destination.get(), DstSubresource, DstX, DstY, DstZ, source.get(),
                                           SrcSubresource, box.get(), CopyFlags);
        }
    });
}

void STDMETHODCALLTYPE DeferredContext::ResolveSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                           ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                           DXGI_FORMAT Format) {
    record([destination = hold(pDstResource), DstSubresource, source = hold(pSrcResource), SrcSubresource,
            Format](Context& context) {
        context.ResolveSubresource(destination.get(), DstSubresource, source.get(), SrcSubresource, Format);
    });
}

void STDMETHODCALLTYPE DeferredContext::CopyStructureCount(ID3D11Buffer* pDstBuffer, UINT DstAlignedByteOffset,
                                                           ID3D11UnorderedAccessView* pSrcView) {
    // The view's hidden counter is read when the list executes, so the count written includes
    // appends made by calls recorded before this one.
    record([destination = hold(pDstBuffer), DstAlignedByteOffset, view = hold(pSrcView)](Context& context) {
        context.CopyStructureCount(destination.get(), DstAlignedByteOffset, view.get());
    });
}

void STDMETHODCALLTYPE DeferredContext::GenerateMips(ID3D11ShaderResourceView* pShaderResourceView) {
    record([view = hold(pShaderResourceView)](Context& context) { context.GenerateMips(view.get()); });
}

void STDMETHODCALLTYPE DeferredContext::SetResourceMinLOD(ID3D11Resource* pResource, FLOAT MinLOD) {
    // The clamp changes only when the list executes, so GetResourceMinLOD does not reflect it
    // straight after this call.
    record([resource = hold(pResource), MinLOD](Context& context) { context.SetResourceMinLOD(resource.get(), MinLOD); });
}

// The clamp is a property of the resource, which no recorded call has changed yet.
FLOAT STDMETHODCALLTYPE DeferredContext::GetResourceMinLOD(ID3D11Resource* pResource) {
    // If the clamp is 0 and a call setting it to 2 has just been recorded, this still returns 0
    // until a list holding that call has been executed.
    return immediate.GetResourceMinLOD(pResource);
}

void STDMETHODCALLTYPE DeferredContext::ClearRenderTargetView(ID3D11RenderTargetView* pRenderTargetView,
                                                              const FLOAT ColorRGBA[4]) {
    // fourOf reads through the pointer at once, so a null colour has to be turned away before
    // recording; the call is then dropped silently.
    if (!ColorRGBA) return;
    record([view = hold(pRenderTargetView), colour = fourOf(ColorRGBA)](Context& context) {
        context.ClearRenderTargetView(view.get(), colour.data());
    });
}

void STDMETHODCALLTYPE DeferredContext::ClearDepthStencilView(ID3D11DepthStencilView* pDepthStencilView,
                                                              UINT ClearFlags, FLOAT Depth, UINT8 Stencil) {
    // Every argument except the view is a plain value, so no null check or array copy is needed
    // here.
    record([view = hold(pDepthStencilView), ClearFlags, Depth, Stencil](Context& context) {
        context.ClearDepthStencilView(view.get(), ClearFlags, Depth, Stencil);
    });
}

void STDMETHODCALLTYPE DeferredContext::ClearUnorderedAccessViewUint(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                                     const UINT Values[4]) {
    // Same guard as for render targets: without it, fourOf would read through null while the call
    // is being recorded.
    if (!Values) return;
    record([view = hold(pUnorderedAccessView), values = fourOf(Values)](Context& context) {
        context.ClearUnorderedAccessViewUint(view.get(), values.data());
    });
}

void STDMETHODCALLTYPE DeferredContext::ClearUnorderedAccessViewFloat(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                                      const FLOAT Values[4]) {
    if (!Values) return;
    record([view = hold(pUnorderedAccessView), values = fourOf(Values)](Context& context) {
        context.ClearUnorderedAccessViewFloat(view.get(), values.data());
    });
}

void STDMETHODCALLTYPE DeferredContext::ClearView(ID3D11View* pView, const FLOAT Color[4], const D3D11_RECT* pRect,
                                                  UINT NumRects) {
    // A null rectangle array is accepted only with a count of zero, which means the whole view.
    // For example, NumRects 2 with a null pRect is dropped, while NumRects 0 with a null pRect is
    // recorded.
    if (!Color || (NumRects > 0 && !pRect)) return;
    // The rectangles are copied along with their count, since the caller may reuse its array as
    // soon as this returns. Both go back to ClearView together and must stay in step.
    record([view = hold(pView), colour = fourOf(Color), rects = copyOf(pRect, NumRects), NumRects](Context& context) {
        context.ClearView(view.get(), colour.data(), rects.get(), NumRects);
    });
}

void STDMETHODCALLTYPE DeferredContext::DiscardResource(ID3D11Resource* pResource) {
    record([resource = hold(pResource)](Context& context) { context.DiscardResource(resource.get()); });
}

void STDMETHODCALLTYPE DeferredContext::DiscardView(ID3D11View* pResourceView) {
    record([view = hold(pResourceView)](Context& context) { context.DiscardView(view.get()); });
}

void STDMETHODCALLTYPE DeferredContext::DiscardView1(ID3D11View* pResourceView, const D3D11_RECT* pRects,
                                                     UINT NumRects) {
    // Follows the rule in ClearView: zero rectangles stand for the whole view, so a null array is
    // refused only when the count says there is something to read.
    if (NumRects > 0 && !pRects) return;
    record([view = hold(pResourceView), rects = copyOf(pRects, NumRects), NumRects](Context& context) {
        context.DiscardView1(view.get(), rects.get(), NumRects);
    });
}

// Queries: their begin and end are recorded; results are read on the immediate context only.

void STDMETHODCALLTYPE DeferredContext::Begin(ID3D11Asynchronous* pAsync) {
    // The query is captured like any other object, and its begin takes its place among the
    // recorded draws, so it measures the work replayed between it and the matching end.
    record([query = hold(pAsync)](Context& context) { context.Begin(query.get()); });
}

void STDMETHODCALLTYPE DeferredContext::End(ID3D11Asynchronous* pAsync) {
    record([query = hold(pAsync)](Context& context) { context.End(query.get()); });
}

HRESULT STDMETHODCALLTYPE DeferredContext::GetData(ID3D11Asynchronous*, void*, UINT, UINT) {
    // The parameters are left unnamed because none is used: the caller's data buffer is not
    // written, and the failure is reported through the debug layer.
    return debug().fail(DXGI_ERROR_INVALID_CALL, msg::DeferredGetData);
}

// The context as a whole.

void STDMETHODCALLTYPE DeferredContext::Flush() {}

D3D11_DEVICE_CONTEXT_TYPE STDMETHODCALLTYPE DeferredContext::GetType() { return D3D11_DEVICE_CONTEXT_DEFERRED; }

UINT STDMETHODCALLTYPE DeferredContext::GetContextFlags() { return contextFlags; }

void STDMETHODCALLTYPE DeferredContext::SwapDeviceContextState(ID3DDeviceContextState*,
                                                              ID3DDeviceContextState** ppPreviousState) {
    // The out pointer is set to null first, so the caller never reads an uninitialised value.
    // Nothing is recorded and the current state stays as it is; the call only produces a message.
    if (ppPreviousState) *ppPreviousState = nullptr;
    debug().report(msg::DeferredSwapDeviceContextState);
}

// Command lists.

// The list runs from the default state on the executing context, and leaves that context's
// state restored or cleared; this context's own state follows what the executing context does.
void STDMETHODCALLTYPE DeferredContext::ExecuteCommandList(ID3D11CommandList* pCommandList, BOOL RestoreContextState) {
    // Returning here comes before any change, so a null list neither clears this context's state
    // nor records a call.
    if (!pCommandList) {
        return debug().report(msg::ExecuteCommandListNull, "ID3D11DeviceContext::ExecuteCommandList");
    }
    // Without a restore, the executing context ends up cleared after the nested list, so the
    // tracked state is cleared to match. With a restore, the bindings made before this call still
    // hold afterwards and are left alone.
    if (!RestoreContextState) binder.clear();
    record([list = hold(pCommandList), RestoreContextState](Context& context) {
        context.ExecuteCommandList(list.get(), RestoreContextState);
    });
}

HRESULT STDMETHODCALLTYPE DeferredContext::FinishCommandList(BOOL RestoreDeferredContextState,
                                                             ID3D11CommandList** ppCommandList) {
    // Cleared up front so that the caller holds null until the new list is stored.
    if (ppCommandList) *ppCommandList = nullptr;
    // Moving the calls out gives the finished list sole ownership of them. A moved-from vector has
    // unspecified contents, so the explicit clear is what guarantees that the next list starts
    // empty.
    std::vector<RecordedCall> recorded = std::move(calls);
    calls.clear();
    discardedBuffers.clear();
    // With no out pointer, the recorded calls are simply destroyed when `recorded` goes out of
    // scope. The context is still reset as usual, which makes this a way to throw recorded work
    // away.
    if (ppCommandList) {
        *ppCommandList = new CommandList(device(), contextFlags, std::move(recorded));
    }
    // A kept state is where the next command list starts: it binds it first, since every list
    // runs from the default state.
    if (RestoreDeferredContextState) {
        // This must come after the old calls are moved out, or it would end up in the finished
        // list. If that list took three calls, the next one starts with this single call and a
        // following Draw becomes its second. The state is copied now, so later bindings cannot
        // alter the snapshot, and the shared pointer lets copies of the std::function share it.
        record([kept = std::make_shared<const ContextState>(state)](Context& context) { context.adoptState(*kept); });
    } else {
        // The next list starts from the default state, so the tracked state has to return to it as
        // well; no opening call is needed.
        binder.clear();
    }
    return S_OK;
}

}  // namespace platform::d3d11
