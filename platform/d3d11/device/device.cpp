/*
 * Builds and tears down the device and answers its identity, capability and parent queries. The
 * constructor layers the other parts on a GL context it is handed, and the destructor takes them
 * down before that context. Lifetime rests on two counters, the application's references and the
 * live children, and the object deletes itself once both are zero. The context, adapter and debug
 * objects belong to the device and are handed out as counted references.
 */
#include "d3d11/device/device.h"

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/context/context.h"
#include "d3d11/debug/device_debug.h"
#include "dxgi/adapter.h"
#include "dxgi/factory.h"
#include "d3d11/device/format_support.h"
#include "d3d11/resources/formats.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/gl/gl_debug.h"
#include "d3d11/gl/multisample.h"
#include "d3d11/debug/info_queue.h"
#include "d3d11/gl/program_cache.h"
#include "d3d11/pipeline/state_objects.h"

namespace platform::d3d11 {

// isDebug() reads the member creationFlags, which is declared ahead of debug and so is already set
// when debug is initialised. Swapping those two declarations would make it read an unset value.
Device::Device(std::unique_ptr<GlContext> glContext, UINT creationFlags, IDXGIAdapter* existingAdapter)
    : gl(std::move(glContext)), creationFlags(creationFlags), debug(isDebug()) {
    ++liveComObjectCount();
#ifdef NDEBUG
    // Release builds route GL messages to the debug layer only for a debug device; other builds
    // always do.
    DebugLayer* glMessagesTo = isDebug() ? &debug : nullptr;
#else
    DebugLayer* glMessagesTo = &debug;
#endif
    if (glMessagesTo) gl->debugOutput.install(*glMessagesTo);
    if ((creationFlags & D3D11_CREATE_DEVICE_SINGLETHREADED) == 0)
        borrowed = BorrowedGlContext::create(*gl, isDebug(), glMessagesTo);
    adapter = existingAdapter ? ComRef<IDXGIAdapter>::share(existingAdapter) : Adapter::createWithOwnFactory();
    stateObjects = std::make_unique<StateObjectCache>(*this);
    programs = std::make_unique<ProgramCache>();
    addChildListener(*programs);
    context = std::make_unique<ImmediateContext>(*this);
    if (isDebug()) {
        debugInterface = std::make_unique<DeviceDebug>(*this);
        infoQueue = std::make_unique<InfoQueue>(*this);
    }
}

Device::~Device() {
    // The context and the program cache delete GL objects, so they go before the GL context.
    infoQueue.reset();
    debugInterface.reset();
    context.reset();
    // The listener refers to the cache itself, so it is unregistered before the cache is
    // destroyed, yet after the context is gone.
    removeChildListener(*programs);
    programs.reset();
    stateObjects.reset();
    // This was created from *gl, so it goes first.
    borrowed.reset();
    gl.reset();
    --liveComObjectCount();
}

HRESULT STDMETHODCALLTYPE Device::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // IUnknown shares the ID3D11Device1 cast, so asking through any face of the device yields the
    // same pointer, as COM identity requires.
    if (riid == __uuidof(ID3D11Device) || riid == __uuidof(ID3D11Device1) || riid == __uuidof(IUnknown)) {
        *object = static_cast<ID3D11Device1*>(this);
    } else if (riid == __uuidof(IDXGIDevice) || riid == __uuidof(IDXGIDevice1) || riid == __uuidof(IDXGIObject)) {
        *object = static_cast<IDXGIDevice1*>(this);
    } else if (riid == __uuidof(ID3D11Debug) && debugInterface) {
        *object = static_cast<ID3D11Debug*>(debugInterface.get());
    } else if (riid == __uuidof(ID3D11InfoQueue) && infoQueue) {
        *object = static_cast<ID3D11InfoQueue*>(infoQueue.get());
    } else {
        return E_NOINTERFACE;
    }
    // The reference is counted on the device even when the pointer returned is the debug interface
    // or info queue, which it owns.
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE Device::AddRef() { return ++publicReferences; }

ULONG STDMETHODCALLTYPE Device::Release() {
    // Kept in a local because destroyIfUnused() may delete this object before the return.
    const ULONG remaining = --publicReferences;
    if (remaining == 0) {
        // The application let go: what the context still binds is released now, and the device
        // itself goes with its last child. The extra count keeps it alive through the unbinding.
        ++liveChildren;
        // With one bound child left, the count goes 1 to 2, ClearState() brings it to 1, the
        // decrement to 0, and the device is deleted below. A child held elsewhere leaves it above
        // 0, and its childDestroyed() finishes the job.
        releasedElsewhere.releaseAll();
        context->ClearState();
        --liveChildren;
        destroyIfUnused();
    }
    return remaining;
}

void Device::childCreated() { ++liveChildren; }

void Device::childDestroyed() {
    --liveChildren;
    destroyIfUnused();
}

void Device::destroyIfUnused() {
    if (publicReferences == 0 && liveChildren == 0) delete this;
}

HRESULT STDMETHODCALLTYPE Device::CheckFormatSupport(DXGI_FORMAT Format, UINT* pFormatSupport) {
    if (!pFormatSupport) return debugLayer().fail(E_INVALIDARG, msg::CheckFormatSupportNullOut);
    *pFormatSupport = 0;
    const FormatInfo* format = findFormat(Format);
    if (!format) return E_FAIL;
    const UINT support = formatSupportOf(*format);
    *pFormatSupport = support;
    // A known format with no supported use fails just like an unknown one, with zero written out.
    return support ? S_OK : E_FAIL;
}

D3D_FEATURE_LEVEL STDMETHODCALLTYPE Device::GetFeatureLevel() { return D3D_FEATURE_LEVEL_11_0; }

UINT STDMETHODCALLTYPE Device::GetCreationFlags() { return creationFlags; }

// The GL context is never lost behind the device's back, so the device is never removed.
HRESULT STDMETHODCALLTYPE Device::GetDeviceRemovedReason() { return S_OK; }

HRESULT STDMETHODCALLTYPE Device::SetExceptionMode(UINT RaiseFlags) {
    // Zero is accepted and clears the mode.
    if ((RaiseFlags & ~UINT(D3D11_RAISE_FLAG_DRIVER_INTERNAL_ERROR)) != 0)
        return debugLayer().fail(E_INVALIDARG, msg::SetExceptionModeUnknownFlags, RaiseFlags);
    exceptionMode = RaiseFlags;
    return S_OK;
}

UINT STDMETHODCALLTYPE Device::GetExceptionMode() { return exceptionMode; }

HRESULT STDMETHODCALLTYPE Device::OpenSharedResource(HANDLE, REFIID, void** ppResource) {
    if (ppResource) *ppResource = nullptr;
    // The layer shares no resources between devices, so no handle names one.
    return debugLayer().fail(E_INVALIDARG, msg::OpenSharedResourceUnknownHandle, "ID3D11Device::OpenSharedResource");
}

void STDMETHODCALLTYPE Device::GetImmediateContext(ID3D11DeviceContext** ppImmediateContext) {
    if (!ppImmediateContext) return;
    context->AddRef();
    *ppImmediateContext = context.get();
}

HRESULT STDMETHODCALLTYPE Device::GetParent(REFIID riid, void** ppParent) {
    if (!ppParent) return E_INVALIDARG;
    // QueryInterface takes the caller's reference, so none is added here.
    return adapter->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE Device::GetAdapter(IDXGIAdapter** pAdapter) {
    if (!pAdapter) return E_INVALIDARG;
    adapter->AddRef();
    *pAdapter = adapter.get();
    return S_OK;
}

}  // namespace platform::d3d11
