// The Direct3D 11 device over one OpenGL 4.5 core context. It is also the DXGI device (the
// same object answers IDXGIDevice), creates every resource, view, state and shader object, and
// owns the immediate context.
#pragma once

#include <d3d11_1.h>

#include <atomic>
#include <memory>

#include "common/com_object.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/gl/gl_thread_releases.h"
#include "common/private_data.h"
#include "d3d11/device/device_services.h"
#include "d3d11/device/presenting_device.h"

namespace platform::d3d11 {

class BorrowedGlContext;
class DeviceDebug;
class GlContext;
class ImmediateContext;
class InfoQueue;
class ProgramCache;
class StateObjectCache;

// ID3D11Device::Create<Kind>Shader for one kind of shader (Vertex, Pixel...).
#define PLATFORM_D3D11_DECLARE_CREATE_SHADER(Kind)                                                     \
    HRESULT STDMETHODCALLTYPE Create##Kind##Shader(const void* pShaderBytecode, SIZE_T BytecodeLength, \
                                                   ID3D11ClassLinkage* pClassLinkage,                  \
                                                   ID3D11##Kind##Shader** ppShader) override;

class Device final : public ID3D11Device1, public IDXGIDevice1, public DeviceServices, public PresentingDevice {
public:
    // Takes over a GL context that is current on this thread. Without an adapter the device
    // makes its own, under a factory of its own.
    Device(std::unique_ptr<GlContext> glContext, UINT creationFlags, IDXGIAdapter* adapter);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // IUnknown, shared by the ID3D11Device and IDXGIDevice faces. With the debug flag the device
    // also answers ID3D11Debug and ID3D11InfoQueue.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ID3D11Device: resources and views (buffer.cpp, texture*.cpp, views.cpp).
    HRESULT STDMETHODCALLTYPE CreateBuffer(const D3D11_BUFFER_DESC* pDesc, const D3D11_SUBRESOURCE_DATA* pInitialData,
                                           ID3D11Buffer** ppBuffer) override;
    HRESULT STDMETHODCALLTYPE CreateTexture1D(const D3D11_TEXTURE1D_DESC* pDesc,
                                              const D3D11_SUBRESOURCE_DATA* pInitialData,
                                              ID3D11Texture1D** ppTexture1D) override;
    HRESULT STDMETHODCALLTYPE CreateTexture2D(const D3D11_TEXTURE2D_DESC* pDesc,
                                              const D3D11_SUBRESOURCE_DATA* pInitialData,
                                              ID3D11Texture2D** ppTexture2D) override;
    HRESULT STDMETHODCALLTYPE CreateTexture3D(const D3D11_TEXTURE3D_DESC* pDesc,
                                              const D3D11_SUBRESOURCE_DATA* pInitialData,
                                              ID3D11Texture3D** ppTexture3D) override;
    HRESULT STDMETHODCALLTYPE CreateShaderResourceView(ID3D11Resource* pResource,
                                                       const D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc,
                                                       ID3D11ShaderResourceView** ppSRView) override;
    HRESULT STDMETHODCALLTYPE CreateRenderTargetView(ID3D11Resource* pResource,
                                                     const D3D11_RENDER_TARGET_VIEW_DESC* pDesc,
                                                     ID3D11RenderTargetView** ppRTView) override;
    HRESULT STDMETHODCALLTYPE CreateDepthStencilView(ID3D11Resource* pResource,
                                                     const D3D11_DEPTH_STENCIL_VIEW_DESC* pDesc,
                                                     ID3D11DepthStencilView** ppDepthStencilView) override;
    // device_unordered_access.cpp
    HRESULT STDMETHODCALLTYPE CreateUnorderedAccessView(ID3D11Resource* pResource,
                                                        const D3D11_UNORDERED_ACCESS_VIEW_DESC* pDesc,
                                                        ID3D11UnorderedAccessView** ppUAView) override;

    // ID3D11Device: shaders (device_shaders.cpp) and input layouts (input_layout.cpp).
    HRESULT STDMETHODCALLTYPE CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* pInputElementDescs, UINT NumElements,
                                                const void* pShaderBytecodeWithInputSignature, SIZE_T BytecodeLength,
                                                ID3D11InputLayout** ppInputLayout) override;
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Vertex)
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Hull)
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Domain)
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Geometry)
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Pixel)
    PLATFORM_D3D11_DECLARE_CREATE_SHADER(Compute)

    // ID3D11Device: state objects, de-duplicated by description (state_objects.cpp).
    HRESULT STDMETHODCALLTYPE CreateBlendState(const D3D11_BLEND_DESC* pBlendStateDesc,
                                               ID3D11BlendState** ppBlendState) override;
    HRESULT STDMETHODCALLTYPE CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* pDepthStencilDesc,
                                                      ID3D11DepthStencilState** ppDepthStencilState) override;
    HRESULT STDMETHODCALLTYPE CreateRasterizerState(const D3D11_RASTERIZER_DESC* pRasterizerDesc,
                                                    ID3D11RasterizerState** ppRasterizerState) override;
    HRESULT STDMETHODCALLTYPE CreateSamplerState(const D3D11_SAMPLER_DESC* pSamplerDesc,
                                                 ID3D11SamplerState** ppSamplerState) override;

    // ID3D11Device: queries (query.cpp).
    HRESULT STDMETHODCALLTYPE CreateQuery(const D3D11_QUERY_DESC* pQueryDesc, ID3D11Query** ppQuery) override;

    // ID3D11Device: stream output (stream_output.cpp), class linkage (class_linkage.cpp), predicates and
    // counters (query.cpp).
    HRESULT STDMETHODCALLTYPE CreateGeometryShaderWithStreamOutput(
        const void* pShaderBytecode, SIZE_T BytecodeLength, const D3D11_SO_DECLARATION_ENTRY* pSODeclaration,
        UINT NumEntries, const UINT* pBufferStrides, UINT NumStrides, UINT RasterizedStream,
        ID3D11ClassLinkage* pClassLinkage, ID3D11GeometryShader** ppGeometryShader) override;
    HRESULT STDMETHODCALLTYPE CreateClassLinkage(ID3D11ClassLinkage** ppLinkage) override;
    HRESULT STDMETHODCALLTYPE CreatePredicate(const D3D11_QUERY_DESC* pPredicateDesc,
                                              ID3D11Predicate** ppPredicate) override;
    HRESULT STDMETHODCALLTYPE CreateCounter(const D3D11_COUNTER_DESC* pCounterDesc, ID3D11Counter** ppCounter) override;
    void STDMETHODCALLTYPE CheckCounterInfo(D3D11_COUNTER_INFO* pCounterInfo) override;
    HRESULT STDMETHODCALLTYPE CheckCounter(const D3D11_COUNTER_DESC* pDesc, D3D11_COUNTER_TYPE* pType,
                                           UINT* pActiveCounters, LPSTR szName, UINT* pNameLength, LPSTR szUnits,
                                           UINT* pUnitsLength, LPSTR szDescription,
                                           UINT* pDescriptionLength) override;

    // ID3D11Device: deferred contexts (device_deferred.cpp) and what the device offers
    // (device_features.cpp).
    HRESULT STDMETHODCALLTYPE CreateDeferredContext(UINT ContextFlags,
                                                    ID3D11DeviceContext** ppDeferredContext) override;
    HRESULT STDMETHODCALLTYPE CheckFeatureSupport(D3D11_FEATURE Feature, void* pFeatureSupportData,
                                                  UINT FeatureSupportDataSize) override;

    // ID3D11Device: capabilities and the immediate context.
    HRESULT STDMETHODCALLTYPE CheckFormatSupport(DXGI_FORMAT Format, UINT* pFormatSupport) override;
    HRESULT STDMETHODCALLTYPE CheckMultisampleQualityLevels(DXGI_FORMAT Format, UINT SampleCount,
                                                            UINT* pNumQualityLevels) override;
    D3D_FEATURE_LEVEL STDMETHODCALLTYPE GetFeatureLevel() override;
    UINT STDMETHODCALLTYPE GetCreationFlags() override;
    HRESULT STDMETHODCALLTYPE GetDeviceRemovedReason() override;
    HRESULT STDMETHODCALLTYPE SetExceptionMode(UINT RaiseFlags) override;
    UINT STDMETHODCALLTYPE GetExceptionMode() override;
    HRESULT STDMETHODCALLTYPE OpenSharedResource(HANDLE hResource, REFIID ReturnedInterface,
                                                 void** ppResource) override;
    void STDMETHODCALLTYPE GetImmediateContext(ID3D11DeviceContext** ppImmediateContext) override;

    // ID3D11Device1 (device_11_1.cpp; CreateDeferredContext1 in device_deferred.cpp).
    void STDMETHODCALLTYPE GetImmediateContext1(ID3D11DeviceContext1** ppImmediateContext) override;
    HRESULT STDMETHODCALLTYPE CreateDeferredContext1(UINT ContextFlags,
                                                     ID3D11DeviceContext1** ppDeferredContext) override;
    HRESULT STDMETHODCALLTYPE CreateBlendState1(const D3D11_BLEND_DESC1* pBlendStateDesc,
                                                ID3D11BlendState1** ppBlendState) override;
    HRESULT STDMETHODCALLTYPE CreateRasterizerState1(const D3D11_RASTERIZER_DESC1* pRasterizerDesc,
                                                     ID3D11RasterizerState1** ppRasterizerState) override;
    HRESULT STDMETHODCALLTYPE CreateDeviceContextState(UINT Flags, const D3D_FEATURE_LEVEL* pFeatureLevels,
                                                       UINT FeatureLevels, UINT SDKVersion, REFIID EmulatedInterface,
                                                       D3D_FEATURE_LEVEL* pChosenFeatureLevel,
                                                       ID3DDeviceContextState** ppContextState) override;
    HRESULT STDMETHODCALLTYPE OpenSharedResource1(HANDLE hResource, REFIID returnedInterface,
                                                  void** ppResource) override;
    HRESULT STDMETHODCALLTYPE OpenSharedResourceByName(LPCWSTR lpName, DWORD dwDesiredAccess, REFIID returnedInterface,
                                                       void** ppResource) override;

    // IDXGIObject and IDXGIDevice: the parent of the device is its adapter.
    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE GetAdapter(IDXGIAdapter** pAdapter) override;
    // IDXGIObject, IDXGIDevice and IDXGIDevice1 (device_dxgi.cpp).
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID Name, UINT DataSize, const void* pData) override;
    HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID Name, const IUnknown* pUnknown) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID Name, UINT* pDataSize, void* pData) override;
    HRESULT STDMETHODCALLTYPE QueryResourceResidency(IUnknown* const* ppResources, DXGI_RESIDENCY* pResidencyStatus,
                                                     UINT NumResources) override;
    HRESULT STDMETHODCALLTYPE SetGPUThreadPriority(INT Priority) override;
    HRESULT STDMETHODCALLTYPE GetGPUThreadPriority(INT* pPriority) override;
    HRESULT STDMETHODCALLTYPE SetMaximumFrameLatency(UINT MaxLatency) override;
    HRESULT STDMETHODCALLTYPE GetMaximumFrameLatency(UINT* pMaxLatency) override;

    // Bookkeeping of device children: the device outlives every object it created, so their GL
    // names are deleted while the GL context still exists.
    void childCreated() override;
    void childDestroyed() override;
    ID3D11Device& apiDevice() override { return *this; }
    // Device children released for the last time on other threads, and what deferred contexts
    // hold: destroyed on the GL thread when the immediate context next draws, dispatches,
    // flushes, clears its state or executes a command list, or when the application releases
    // the device.
    GlThreadReleases& glThreadReleases() override { return releasedElsewhere; }
    bool onGlThread() const { return releasedElsewhere.onGlThread(); }
    // The context device methods called on other threads issue GL on (borrowed_gl_context.h);
    // null for a device created with D3D11_CREATE_DEVICE_SINGLETHREADED.
    BorrowedGlContext* borrowedGlContext() { return borrowed.get(); }

    ImmediateContext& immediateContext() { return *context; }
    GlContext& glContext() override { return *gl; }
    // The swap chain's view of the device (presenting_device.h).
    ID3D11DeviceContext& apiImmediateContext() override;
    void beforePresent() override;
    void afterPresent() override;
    ProgramCache& programCache() { return *programs; }
    bool isDebug() const { return (creationFlags & D3D11_CREATE_DEVICE_DEBUG) != 0; }
    // Where rejected and dropped calls are reported; silent unless the device was created with
    // D3D11_CREATE_DEVICE_DEBUG.
    DebugLayer& debugLayer() override { return debug; }

private:
    ~Device();
    void destroyIfUnused();

    std::unique_ptr<GlContext> gl;
    std::unique_ptr<BorrowedGlContext> borrowed;
    const UINT creationFlags;
    UINT exceptionMode = 0;
    DebugLayer debug;
    // Children are created and released on any thread.
    std::atomic<ULONG> publicReferences{1};
    std::atomic<ULONG> liveChildren{0};
    ComRef<IDXGIAdapter> adapter;
    std::unique_ptr<StateObjectCache> stateObjects;
    std::unique_ptr<ProgramCache> programs;
    std::unique_ptr<ImmediateContext> context;
    std::unique_ptr<DeviceDebug> debugInterface;
    std::unique_ptr<InfoQueue> infoQueue;
    PrivateDataStore privateData;
    GlThreadReleases releasedElsewhere;
    INT gpuThreadPriority = 0;
    static constexpr UINT kDefaultFrameLatency = 3;
    UINT maximumFrameLatency = kDefaultFrameLatency;
};

#undef PLATFORM_D3D11_DECLARE_CREATE_SHADER

}  // namespace platform::d3d11
