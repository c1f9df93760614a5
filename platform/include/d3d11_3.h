// Direct3D 11.3: texture layouts, conservative rasterization, views of a plane of a planar format,
// queries bound to a kind of context, fences, and the device and context interfaces that create
// and use them. The layer serves Direct3D 11.1: asking for any interface declared here answers
// E_NOINTERFACE, as on a system without 11.3.
#pragma once

#include "d3d11_2.h"

// Lets programs written against newer Direct3D compile, and names the interfaces they may ask for.
// Most descriptions repeat an earlier form with added fields such as a texture layout or a plane
// number; ID3D11Device3 takes them to create objects, and the objects hand them back through
// GetDesc1 or GetDesc2. Fences pair with ID3D11DeviceContext4, whose Signal and Wait work on a
// value of the fence. The methods are pure virtual, so nothing here runs by itself, but the order
// of fields and methods is a binary contract with compiled callers.
struct _SECURITY_ATTRIBUTES;

// These are plain numbers, not bits: a query or a flush names one kind, or ALL for the whole
// context.
typedef enum D3D11_CONTEXT_TYPE : int {
    D3D11_CONTEXT_TYPE_ALL = 0,
    D3D11_CONTEXT_TYPE_3D = 1,
    D3D11_CONTEXT_TYPE_COMPUTE = 2,
    D3D11_CONTEXT_TYPE_COPY = 3,
    D3D11_CONTEXT_TYPE_VIDEO = 4
} D3D11_CONTEXT_TYPE;

// Zero leaves the arrangement of texels to the implementation, so a cleared description asks for
// nothing special.
typedef enum D3D11_TEXTURE_LAYOUT : int {
    D3D11_TEXTURE_LAYOUT_UNDEFINED = 0,
    D3D11_TEXTURE_LAYOUT_ROW_MAJOR = 1,
    D3D11_TEXTURE_LAYOUT_64K_STANDARD_SWIZZLE = 2
} D3D11_TEXTURE_LAYOUT;

// Off is zero, so a cleared D3D11_RASTERIZER_DESC2 keeps ordinary rasterization.
typedef enum D3D11_CONSERVATIVE_RASTERIZATION_MODE : int {
    D3D11_CONSERVATIVE_RASTERIZATION_MODE_OFF = 0,
    D3D11_CONSERVATIVE_RASTERIZATION_MODE_ON = 1
} D3D11_CONSERVATIVE_RASTERIZATION_MODE;

// The values are bits and can be combined: shared and cross-adapter together are 0x2 | 0x4 = 0x6.
typedef enum D3D11_FENCE_FLAG : int {
    D3D11_FENCE_FLAG_NONE = 0x0,
    D3D11_FENCE_FLAG_SHARED = 0x2,
    D3D11_FENCE_FLAG_SHARED_CROSS_ADAPTER = 0x4,
    D3D11_FENCE_FLAG_NON_MONITORED = 0x8
} D3D11_FENCE_FLAG;

// The fields up to MiscFlags keep the order of D3D11_TEXTURE2D_DESC and the layout is appended.
// The sizes differ, so an array of one can't be passed as an array of the other.
typedef struct D3D11_TEXTURE2D_DESC1 {
    UINT Width;
    UINT Height;
    // Zero asks for the full chain down to 1x1: a 256x64 texture gets 9 levels.
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    D3D11_TEXTURE_LAYOUT TextureLayout;
} D3D11_TEXTURE2D_DESC1;

// A volume is neither an array nor multisampled, so Depth takes the place of ArraySize and there
// is no SampleDesc.
typedef struct D3D11_TEXTURE3D_DESC1 {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    DXGI_FORMAT Format;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    D3D11_TEXTURE_LAYOUT TextureLayout;
} D3D11_TEXTURE3D_DESC1;

typedef struct D3D11_RASTERIZER_DESC2 {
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
    // Zero means the sample count is not forced.
    UINT ForcedSampleCount;
    D3D11_CONSERVATIVE_RASTERIZATION_MODE ConservativeRaster;
} D3D11_RASTERIZER_DESC2;

typedef struct D3D11_TEX2D_SRV1 {
    UINT MostDetailedMip;
    UINT MipLevels;
    // Selects the plane of a planar format: in NV12, 0 is luma and 1 the interleaved chroma.
    // Formats with one plane use 0.
    UINT PlaneSlice;
} D3D11_TEX2D_SRV1;

// Five UINTs make 20 bytes, which enlarges the union in D3D11_SHADER_RESOURCE_VIEW_DESC1, so that
// description can't be cast to or from the older one.
typedef struct D3D11_TEX2D_ARRAY_SRV1 {
    UINT MostDetailedMip;
    UINT MipLevels;
    UINT FirstArraySlice;
    UINT ArraySize;
    UINT PlaneSlice;
} D3D11_TEX2D_ARRAY_SRV1;

typedef struct D3D11_SHADER_RESOURCE_VIEW_DESC1 {
    DXGI_FORMAT Format;
    D3D11_SRV_DIMENSION ViewDimension;
    // ViewDimension tells which member is valid; reading another one reinterprets its bytes.
    // Texture2D and Texture2DArray are the members that carry a PlaneSlice.
    union {
        D3D11_BUFFER_SRV Buffer;
        D3D11_TEX1D_SRV Texture1D;
        D3D11_TEX1D_ARRAY_SRV Texture1DArray;
        D3D11_TEX2D_SRV1 Texture2D;
        D3D11_TEX2D_ARRAY_SRV1 Texture2DArray;
        D3D11_TEX2DMS_SRV Texture2DMS;
        D3D11_TEX2DMS_ARRAY_SRV Texture2DMSArray;
        D3D11_TEX3D_SRV Texture3D;
        D3D11_TEXCUBE_SRV TextureCube;
        D3D11_TEXCUBE_ARRAY_SRV TextureCubeArray;
        D3D11_BUFFEREX_SRV BufferEx;
    };
} D3D11_SHADER_RESOURCE_VIEW_DESC1;

typedef struct D3D11_TEX2D_RTV1 {
    UINT MipSlice;
    UINT PlaneSlice;
} D3D11_TEX2D_RTV1;

typedef struct D3D11_TEX2D_ARRAY_RTV1 {
    UINT MipSlice;
    UINT FirstArraySlice;
    UINT ArraySize;
    UINT PlaneSlice;
} D3D11_TEX2D_ARRAY_RTV1;

typedef struct D3D11_RENDER_TARGET_VIEW_DESC1 {
    DXGI_FORMAT Format;
    D3D11_RTV_DIMENSION ViewDimension;
    // Chosen by ViewDimension, as for shader-resource views. The multisampled members keep their
    // older types and so can't name a plane.
    union {
        D3D11_BUFFER_RTV Buffer;
        D3D11_TEX1D_RTV Texture1D;
        D3D11_TEX1D_ARRAY_RTV Texture1DArray;
        D3D11_TEX2D_RTV1 Texture2D;
        D3D11_TEX2D_ARRAY_RTV1 Texture2DArray;
        D3D11_TEX2DMS_RTV Texture2DMS;
        D3D11_TEX2DMS_ARRAY_RTV Texture2DMSArray;
        D3D11_TEX3D_RTV Texture3D;
    };
} D3D11_RENDER_TARGET_VIEW_DESC1;

typedef struct D3D11_TEX2D_UAV1 {
    UINT MipSlice;
    UINT PlaneSlice;
} D3D11_TEX2D_UAV1;

typedef struct D3D11_TEX2D_ARRAY_UAV1 {
    UINT MipSlice;
    UINT FirstArraySlice;
    UINT ArraySize;
    UINT PlaneSlice;
} D3D11_TEX2D_ARRAY_UAV1;

typedef struct D3D11_UNORDERED_ACCESS_VIEW_DESC1 {
    DXGI_FORMAT Format;
    D3D11_UAV_DIMENSION ViewDimension;
    // Chosen by ViewDimension. There is no multisampled or cube member; cube faces are reached as
    // slices of Texture2DArray.
    union {
        D3D11_BUFFER_UAV Buffer;
        D3D11_TEX1D_UAV Texture1D;
        D3D11_TEX1D_ARRAY_UAV Texture1DArray;
        D3D11_TEX2D_UAV1 Texture2D;
        D3D11_TEX2D_ARRAY_UAV1 Texture2DArray;
        D3D11_TEX3D_UAV Texture3D;
    };
} D3D11_UNORDERED_ACCESS_VIEW_DESC1;

typedef struct D3D11_QUERY_DESC1 {
    D3D11_QUERY Query;
    UINT MiscFlags;
    D3D11_CONTEXT_TYPE ContextType;
} D3D11_QUERY_DESC1;

// GetDesc1 takes the slot after the inherited methods, so callers holding an ID3D11Texture2D
// pointer still find GetDesc where they expect it.
struct ID3D11Texture2D1 : public ID3D11Texture2D {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_TEXTURE2D_DESC1* pDesc) = 0;
};
// The identifier is part of the binary contract: callers pass it to QueryInterface, so changing
// one digit would name a different interface.
WIN32_DEFINE_INTERFACE_ID(ID3D11Texture2D1, 0x51218251, 0x1e33, 0x4617, 0x9c, 0xcb, 0x4d, 0x3a, 0x43, 0x67, 0xe7,
                          0xbb);

struct ID3D11Texture3D1 : public ID3D11Texture3D {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_TEXTURE3D_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Texture3D1, 0x0c711683, 0x2853, 0x4846, 0x9b, 0xb0, 0xf3, 0xe6, 0x06, 0x39, 0xe4,
                          0x6a);

// The base already has a GetDesc1, hence the 2 in the name of this one.
struct ID3D11RasterizerState2 : public ID3D11RasterizerState1 {
    virtual void STDMETHODCALLTYPE GetDesc2(D3D11_RASTERIZER_DESC2* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11RasterizerState2, 0x6fbd02fb, 0x209f, 0x46c4, 0xb0, 0x59, 0x2e, 0xd1, 0x55, 0x86,
                          0xa6, 0xac);

struct ID3D11ShaderResourceView1 : public ID3D11ShaderResourceView {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_SHADER_RESOURCE_VIEW_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11ShaderResourceView1, 0x91308b87, 0x9040, 0x411d, 0x8c, 0x67, 0xc3, 0x92, 0x53, 0xce,
                          0x38, 0x02);

struct ID3D11RenderTargetView1 : public ID3D11RenderTargetView {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_RENDER_TARGET_VIEW_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11RenderTargetView1, 0xffbe2e23, 0xf011, 0x418a, 0xac, 0x56, 0x5c, 0xee, 0xd7, 0xc5,
                          0xb9, 0x4b);

struct ID3D11UnorderedAccessView1 : public ID3D11UnorderedAccessView {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_UNORDERED_ACCESS_VIEW_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11UnorderedAccessView1, 0x7b3b6153, 0xa886, 0x4544, 0xab, 0x37, 0x65, 0x37, 0xc8, 0x50,
                          0x04, 0x03);

struct ID3D11Query1 : public ID3D11Query {
    virtual void STDMETHODCALLTYPE GetDesc1(D3D11_QUERY_DESC1* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Query1, 0x631b4766, 0x36dc, 0x461d, 0x8d, 0xb6, 0xc4, 0x7e, 0x13, 0xe6, 0x09, 0x16);

// A fence is a 64-bit value that signals move forward; work signalled with 5 is finished once the
// completed value is 5 or more.
struct ID3D11Fence : public ID3D11DeviceChild {
    // The attributes are passed by pointer, so a forward declaration of their structure is enough.
    // The caller owns the returned handle and must close it.
    virtual HRESULT STDMETHODCALLTYPE CreateSharedHandle(const struct _SECURITY_ATTRIBUTES* pAttributes,
                                                         DWORD dwAccess, LPCWSTR lpName, HANDLE* pHandle) = 0;
    virtual UINT64 STDMETHODCALLTYPE GetCompletedValue() = 0;
    // Returns without waiting; hEvent is set once the fence reaches Value, which lets the CPU
    // sleep instead of polling GetCompletedValue.
    virtual HRESULT STDMETHODCALLTYPE SetEventOnCompletion(UINT64 Value, HANDLE hEvent) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Fence, 0xaffde9d1, 0x1df7, 0x4bb7, 0x8a, 0x34, 0x0f, 0x46, 0x25, 0x1d, 0xab, 0x80);

struct ID3D11DeviceContext3 : public ID3D11DeviceContext2 {
    // hEvent is optional and, when given, is set after the flushed work has completed, not when
    // the call returns.
    virtual void STDMETHODCALLTYPE Flush1(D3D11_CONTEXT_TYPE ContextType, HANDLE hEvent) = 0;
    virtual void STDMETHODCALLTYPE SetHardwareProtectionState(BOOL HwProtectionEnable) = 0;
    virtual void STDMETHODCALLTYPE GetHardwareProtectionState(BOOL* pHwProtectionEnable) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DeviceContext3, 0xb4e3c01d, 0xe79e, 0x4637, 0x91, 0xb2, 0x51, 0x0e, 0x9f, 0x4c, 0x9b,
                          0x8f);

struct ID3D11DeviceContext4 : public ID3D11DeviceContext3 {
    virtual HRESULT STDMETHODCALLTYPE Signal(ID3D11Fence* pFence, UINT64 Value) = 0;
    // Holds back later GPU work of this context until the fence reaches Value; the calling thread
    // is not blocked.
    virtual HRESULT STDMETHODCALLTYPE Wait(ID3D11Fence* pFence, UINT64 Value) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DeviceContext4, 0x917600da, 0xf58c, 0x4c33, 0x98, 0xd8, 0x3e, 0x15, 0xb3, 0x90, 0xfa,
                          0x24);

// Each creation method pairs a description with the matching newer interface, so the result can
// report the added fields without a further QueryInterface.
struct ID3D11Device3 : public ID3D11Device2 {
    virtual HRESULT STDMETHODCALLTYPE CreateTexture2D1(const D3D11_TEXTURE2D_DESC1* pDesc1,
                                                       const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                       ID3D11Texture2D1** ppTexture2D) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTexture3D1(const D3D11_TEXTURE3D_DESC1* pDesc1,
                                                       const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                       ID3D11Texture3D1** ppTexture3D) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRasterizerState2(const D3D11_RASTERIZER_DESC2* pRasterizerDesc,
                                                             ID3D11RasterizerState2** ppRasterizerState) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateShaderResourceView1(ID3D11Resource* pResource,
                                                                const D3D11_SHADER_RESOURCE_VIEW_DESC1* pDesc1,
                                                                ID3D11ShaderResourceView1** ppSRView1) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateUnorderedAccessView1(ID3D11Resource* pResource,
                                                                 const D3D11_UNORDERED_ACCESS_VIEW_DESC1* pDesc1,
                                                                 ID3D11UnorderedAccessView1** ppUAView1) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRenderTargetView1(ID3D11Resource* pResource,
                                                              const D3D11_RENDER_TARGET_VIEW_DESC1* pDesc1,
                                                              ID3D11RenderTargetView1** ppRTView1) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateQuery1(const D3D11_QUERY_DESC1* pQueryDesc1, ID3D11Query1** ppQuery1) = 0;
    // Hands out a new reference that the caller must release.
    virtual void STDMETHODCALLTYPE GetImmediateContext3(ID3D11DeviceContext3** ppImmediateContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDeferredContext3(UINT ContextFlags,
                                                             ID3D11DeviceContext3** ppDeferredContext) = 0;
    // Copies from CPU memory straight into a subresource. The pitches are in bytes and describe
    // the source; a null box means the whole subresource.
    virtual void STDMETHODCALLTYPE WriteToSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                      const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,
                                                      UINT SrcDepthPitch) = 0;
    // The mirror of WriteToSubresource: the destination still comes first, but here it is the CPU
    // memory, and the pitches describe that side.
    virtual void STDMETHODCALLTYPE ReadFromSubresource(void* pDstData, UINT DstRowPitch, UINT DstDepthPitch,
                                                       ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                       const D3D11_BOX* pSrcBox) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Device3, 0xa05c8c37, 0xd2c6, 0x4732, 0xb3, 0xa0, 0x9c, 0xe0, 0xb0, 0xdc, 0x9a, 0xe6);
