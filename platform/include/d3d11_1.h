// Direct3D 11.1: the device and context interfaces that extend 11.0, the state descriptions with
// logic operations and forced sample counts, device context state objects and the annotation
// interface. It brings in DXGI 1.2, as programs expect of it.
#pragma once

#include "d3d11.h"
#include "dxgi1_2.h"

typedef enum D3D11_COPY_FLAGS : int {
    D3D11_COPY_NO_OVERWRITE = 0x00000001,
    D3D11_COPY_DISCARD = 0x00000002
} D3D11_COPY_FLAGS;

typedef enum D3D11_LOGIC_OP : int {
    D3D11_LOGIC_OP_CLEAR = 0,
    D3D11_LOGIC_OP_SET,
    D3D11_LOGIC_OP_COPY,
    D3D11_LOGIC_OP_COPY_INVERTED,
    D3D11_LOGIC_OP_NOOP,
    D3D11_LOGIC_OP_INVERT,
    D3D11_LOGIC_OP_AND,
    D3D11_LOGIC_OP_NAND,
    D3D11_LOGIC_OP_OR,
    D3D11_LOGIC_OP_NOR,
    D3D11_LOGIC_OP_XOR,
    D3D11_LOGIC_OP_EQUIV,
    D3D11_LOGIC_OP_AND_REVERSE,
    D3D11_LOGIC_OP_AND_INVERTED,
    D3D11_LOGIC_OP_OR_REVERSE,
    D3D11_LOGIC_OP_OR_INVERTED
} D3D11_LOGIC_OP;

typedef struct D3D11_RENDER_TARGET_BLEND_DESC1 {
    BOOL BlendEnable;
    BOOL LogicOpEnable;
    D3D11_BLEND SrcBlend;
    D3D11_BLEND DestBlend;
    D3D11_BLEND_OP BlendOp;
    D3D11_BLEND SrcBlendAlpha;
    D3D11_BLEND DestBlendAlpha;
    D3D11_BLEND_OP BlendOpAlpha;
    D3D11_LOGIC_OP LogicOp;
    UINT8 RenderTargetWriteMask;
} D3D11_RENDER_TARGET_BLEND_DESC1;

typedef struct D3D11_BLEND_DESC1 {
    BOOL AlphaToCoverageEnable;
    BOOL IndependentBlendEnable;
    D3D11_RENDER_TARGET_BLEND_DESC1 RenderTarget[8];
} D3D11_BLEND_DESC1;

typedef struct D3D11_RASTERIZER_DESC1 {
    D3D11_FILL_MODE FillMode;
    D3D11_CULL_MODE CullMode;
    BOOL FrontCounterClockwise;
    INT DepthBias;
    FLOAT DepthBiasClamp;
    FLOAT SlopeScaledDepthBias;
    BOOL DepthClipEnable;
    BOOL ScissorEnable;
    BOOL MultisampleEnable;
    BOOL AntialiasedLineEnable;
    UINT ForcedSampleCount;
} D3D11_RASTERIZER_DESC1;

typedef enum D3D11_1_CREATE_DEVICE_CONTEXT_STATE_FLAG : int {
    D3D11_1_CREATE_DEVICE_CONTEXT_STATE_SINGLETHREADED = 0x1
} D3D11_1_CREATE_DEVICE_CONTEXT_STATE_FLAG;

struct ID3D11BlendState1 : public ID3D11BlendState {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_BLEND_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11BlendState1, 0xcc86fabe, 0xda55, 0x401d, 0x85, 0xe7, 0xe3, 0xc9, 0xde, 0x28, 0x77,
                          0xe9);

struct ID3D11RasterizerState1 : public ID3D11RasterizerState {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_RASTERIZER_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11RasterizerState1, 0x1217d7a6, 0x5039, 0x418c, 0xb0, 0x42, 0x9c, 0xbe, 0x25, 0x6a,
                          0xfd, 0x6e);

// A saved set of pipeline state for SwapDeviceContextState. The layer creates none.
struct ID3DDeviceContextState : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3DDeviceContextState, 0x5c1e0d8a, 0x7c23, 0x48f9, 0x8c, 0x59, 0xa9, 0x29, 0x58, 0xce,
                          0xff, 0x11);

struct ID3D11DeviceContext1 : public ID3D11DeviceContext {
    virtual void STDMETHODCALLTYPE CopySubresourceRegion1(ID3D11Resource* pDstResource, UINT DstSubresource, UINT DstX,
                                                          UINT DstY, UINT DstZ, ID3D11Resource* pSrcResource,
                                                          UINT SrcSubresource, const D3D11_BOX* pSrcBox,
                                                          UINT CopyFlags) = 0;
    virtual void STDMETHODCALLTYPE UpdateSubresource1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                      const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,
                                                      UINT SrcDepthPitch, UINT CopyFlags) = 0;
    virtual void STDMETHODCALLTYPE DiscardResource(ID3D11Resource* pResource) = 0;
    virtual void STDMETHODCALLTYPE DiscardView(ID3D11View* pResourceView) = 0;

#define D3D11_1_DECLARE_CONSTANT_BUFFERS1(Prefix)                                                                     \
    virtual void STDMETHODCALLTYPE Prefix##SetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                      \
                                                               ID3D11Buffer* const* ppConstantBuffers,               \
                                                               const UINT* pFirstConstant,                           \
                                                               const UINT* pNumConstants) = 0;                       \
    virtual void STDMETHODCALLTYPE Prefix##GetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                      \
                                                               ID3D11Buffer** ppConstantBuffers,                     \
                                                               UINT* pFirstConstant, UINT* pNumConstants) = 0;
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(VS)
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(HS)
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(DS)
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(GS)
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(PS)
    D3D11_1_DECLARE_CONSTANT_BUFFERS1(CS)
#undef D3D11_1_DECLARE_CONSTANT_BUFFERS1

    virtual void STDMETHODCALLTYPE SwapDeviceContextState(ID3DDeviceContextState* pState,
                                                          ID3DDeviceContextState** ppPreviousState) = 0;
    virtual void STDMETHODCALLTYPE ClearView(ID3D11View* pView, const FLOAT Color[4], const D3D11_RECT* pRect,
                                             UINT NumRects) = 0;
    virtual void STDMETHODCALLTYPE DiscardView1(ID3D11View* pResourceView, const D3D11_RECT* pRects,
                                                UINT NumRects) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DeviceContext1, 0xbb2c6faa, 0xb5fb, 0x4082, 0x8e, 0x6b, 0x38, 0x8b, 0x8c, 0xfa, 0x90,
                          0xe1);

struct ID3D11Device1 : public ID3D11Device {
    virtual void STDMETHODCALLTYPE GetImmediateContext1(ID3D11DeviceContext1** ppImmediateContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDeferredContext1(UINT ContextFlags,
                                                             ID3D11DeviceContext1** ppDeferredContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBlendState1(const D3D11_BLEND_DESC1* pBlendStateDesc,
                                                        ID3D11BlendState1** ppBlendState) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRasterizerState1(const D3D11_RASTERIZER_DESC1* pRasterizerDesc,
                                                             ID3D11RasterizerState1** ppRasterizerState) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDeviceContextState(UINT Flags, const D3D_FEATURE_LEVEL* pFeatureLevels,
                                                               UINT FeatureLevels, UINT SDKVersion,
                                                               REFIID EmulatedInterface,
                                                               D3D_FEATURE_LEVEL* pChosenFeatureLevel,
                                                               ID3DDeviceContextState** ppContextState) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenSharedResource1(HANDLE hResource, REFIID returnedInterface,
                                                          void** ppResource) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenSharedResourceByName(LPCWSTR lpName, DWORD dwDesiredAccess,
                                                               REFIID returnedInterface, void** ppResource) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Device1, 0xa04bfb29, 0x08ef, 0x43d6, 0xa4, 0x9c, 0xa9, 0xbd, 0xbd, 0xcb, 0xe6, 0x86);

// Event markers for graphics debugging tools. No such tool watches this layer, which the calls
// report as the runtime does without one.
struct ID3DUserDefinedAnnotation : public IUnknown {
    virtual INT STDMETHODCALLTYPE BeginEvent(LPCWSTR Name) = 0;
    virtual INT STDMETHODCALLTYPE EndEvent() = 0;
    virtual void STDMETHODCALLTYPE SetMarker(LPCWSTR Name) = 0;
    virtual BOOL STDMETHODCALLTYPE GetStatus() = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3DUserDefinedAnnotation, 0xb2daad8b, 0x03d4, 0x4dbf, 0x95, 0xeb, 0x32, 0xab, 0x4b, 0x63,
                          0xd0, 0xab);
