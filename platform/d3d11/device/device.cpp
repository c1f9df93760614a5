#include "d3d11/device/device.h"

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/buffer.h"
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
#include "d3d11/resources/texture.h"
#include "d3d11/resources/texture_1d.h"
#include "d3d11/resources/texture_3d.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {

Device::Device(std::unique_ptr<GlContext> glContext, UINT creationFlags, IDXGIAdapter* existingAdapter)
    : gl(std::move(glContext)), creationFlags(creationFlags), debug(isDebug()) {
    ++liveComObjectCount();
#ifdef NDEBUG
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
    removeChildListener(*programs);
    programs.reset();
    stateObjects.reset();
    borrowed.reset();
    gl.reset();
    --liveComObjectCount();
}

HRESULT STDMETHODCALLTYPE Device::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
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
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE Device::AddRef() { return ++publicReferences; }

ULONG STDMETHODCALLTYPE Device::Release() {
    const ULONG remaining = --publicReferences;
    if (remaining == 0) {
        // The application let go: what the context still binds is released now, and the device
        // itself goes with its last child. The extra count keeps it alive through the unbinding.
        ++liveChildren;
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

HRESULT STDMETHODCALLTYPE Device::CreateBuffer(const D3D11_BUFFER_DESC* pDesc, const D3D11_SUBRESOURCE_DATA* pInitialData,
                                               ID3D11Buffer** ppBuffer) {
    DEVICE_GL_WORK(*this);
    return Buffer::create(*this, pDesc, pInitialData, ppBuffer);
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture1D(const D3D11_TEXTURE1D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture1D** ppTexture1D) {
    DEVICE_GL_WORK(*this);
    return Texture1D::create(*this, pDesc, pInitialData, ppTexture1D);
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture2D(const D3D11_TEXTURE2D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture2D** ppTexture2D) {
    DEVICE_GL_WORK(*this);
    return Texture2D::create(*this, pDesc, pInitialData, ppTexture2D);
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture3D(const D3D11_TEXTURE3D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture3D** ppTexture3D) {
    DEVICE_GL_WORK(*this);
    return Texture3D::create(*this, pDesc, pInitialData, ppTexture3D);
}

HRESULT STDMETHODCALLTYPE Device::CreateShaderResourceView(ID3D11Resource* pResource,
                                                           const D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc,
                                                           ID3D11ShaderResourceView** ppSRView) {
    DEVICE_GL_WORK(*this);
    return ShaderResourceView::create(*this, pResource, pDesc, ppSRView);
}

HRESULT STDMETHODCALLTYPE Device::CreateRenderTargetView(ID3D11Resource* pResource,
                                                         const D3D11_RENDER_TARGET_VIEW_DESC* pDesc,
                                                         ID3D11RenderTargetView** ppRTView) {
    DEVICE_GL_WORK(*this);
    return RenderTargetView::create(*this, pResource, pDesc, ppRTView);
}

HRESULT STDMETHODCALLTYPE Device::CreateDepthStencilView(ID3D11Resource* pResource,
                                                         const D3D11_DEPTH_STENCIL_VIEW_DESC* pDesc,
                                                         ID3D11DepthStencilView** ppDepthStencilView) {
    DEVICE_GL_WORK(*this);
    return DepthStencilView::create(*this, pResource, pDesc, ppDepthStencilView);
}

HRESULT STDMETHODCALLTYPE Device::CreateBlendState(const D3D11_BLEND_DESC* pBlendStateDesc,
                                                   ID3D11BlendState** ppBlendState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createBlendState(pBlendStateDesc, ppBlendState);
}

HRESULT STDMETHODCALLTYPE Device::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* pDepthStencilDesc,
                                                          ID3D11DepthStencilState** ppDepthStencilState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createDepthStencilState(pDepthStencilDesc, ppDepthStencilState);
}

HRESULT STDMETHODCALLTYPE Device::CreateRasterizerState(const D3D11_RASTERIZER_DESC* pRasterizerDesc,
                                                        ID3D11RasterizerState** ppRasterizerState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createRasterizerState(pRasterizerDesc, ppRasterizerState);
}

HRESULT STDMETHODCALLTYPE Device::CreateSamplerState(const D3D11_SAMPLER_DESC* pSamplerDesc,
                                                     ID3D11SamplerState** ppSamplerState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createSamplerState(pSamplerDesc, ppSamplerState);
}

HRESULT STDMETHODCALLTYPE Device::CheckFormatSupport(DXGI_FORMAT Format, UINT* pFormatSupport) {
    if (!pFormatSupport) return debugLayer().fail(E_INVALIDARG, msg::CheckFormatSupportNullOut);
    *pFormatSupport = 0;
    const FormatInfo* format = findFormat(Format);
    if (!format) return E_FAIL;
    const UINT support = formatSupportOf(*format);
    *pFormatSupport = support;
    return support ? S_OK : E_FAIL;
}

D3D_FEATURE_LEVEL STDMETHODCALLTYPE Device::GetFeatureLevel() { return D3D_FEATURE_LEVEL_11_0; }

UINT STDMETHODCALLTYPE Device::GetCreationFlags() { return creationFlags; }

// The GL context is never lost behind the device's back, so the device is never removed.
HRESULT STDMETHODCALLTYPE Device::GetDeviceRemovedReason() { return S_OK; }

HRESULT STDMETHODCALLTYPE Device::SetExceptionMode(UINT RaiseFlags) {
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
    return adapter->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE Device::GetAdapter(IDXGIAdapter** pAdapter) {
    if (!pAdapter) return E_INVALIDARG;
    adapter->AddRef();
    *pAdapter = adapter.get();
    return S_OK;
}

}  // namespace platform::d3d11
