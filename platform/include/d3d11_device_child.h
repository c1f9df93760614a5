// Direct3D 11 objects a device creates: resources, views, state objects, shaders, queries and
// input layouts, each with its interface identifier.
#pragma once

#include "d3d11_query_desc.h"
#include "d3d11_resource_desc.h"
#include "d3d11_state_desc.h"

struct ID3D11Device;

struct ID3D11DeviceChild : public IUnknown {
    virtual void STDMETHODCALLTYPE GetDevice(ID3D11Device** ppDevice) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, UINT* pDataSize, void* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, UINT DataSize, const void* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID guid, const IUnknown* pData) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DeviceChild, 0x1841e5c8, 0x16b0, 0x489b, 0xbc, 0xc8, 0x44, 0xcf, 0xb0, 0xd5, 0xde,
                          0xae);

struct ID3D11Resource : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetType(D3D11_RESOURCE_DIMENSION* pResourceDimension) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Resource, 0xdc8e63f3, 0xd12b, 0x4952, 0xb4, 0x7b, 0x5e, 0x45, 0x02, 0x6a, 0x86, 0x2d);

struct ID3D11Buffer : public ID3D11Resource {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_BUFFER_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Buffer, 0x48570b85, 0xd1ee, 0x4fcd, 0xa2, 0x50, 0xeb, 0x35, 0x07, 0x22, 0xb0, 0x37);

struct ID3D11Texture1D : public ID3D11Resource {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE1D_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Texture1D, 0xf8fb5c27, 0xc6b3, 0x4f75, 0xa4, 0xc8, 0x43, 0x9a, 0xf2, 0xef, 0x56, 0x4c);

struct ID3D11Texture2D : public ID3D11Resource {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE2D_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Texture2D, 0x6f15aaf2, 0xd208, 0x4e89, 0x9a, 0xb4, 0x48, 0x95, 0x35, 0xd3, 0x4f, 0x9c);

struct ID3D11Texture3D : public ID3D11Resource {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE3D_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Texture3D, 0x037e866e, 0xf56d, 0x4357, 0xa8, 0xaf, 0x9d, 0xab, 0xbe, 0x6e, 0x25, 0x0e);

struct ID3D11View : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11View, 0x839d1216, 0xbb2e, 0x412b, 0xb7, 0xf4, 0xa9, 0xdb, 0xeb, 0xe0, 0x8e, 0xd1);

struct ID3D11ShaderResourceView : public ID3D11View {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11ShaderResourceView, 0xb0e06fe0, 0x8192, 0x4e1a, 0xb1, 0xca, 0x36, 0xd7, 0x41, 0x47,
                          0x10, 0xb2);

struct ID3D11RenderTargetView : public ID3D11View {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11RenderTargetView, 0xdfdba067, 0x0b8d, 0x4865, 0x87, 0x5b, 0xd7, 0xb4, 0x51, 0x6c,
                          0xc1, 0x64);

struct ID3D11DepthStencilView : public ID3D11View {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DepthStencilView, 0x9fdac92a, 0x1876, 0x48c3, 0xaf, 0xad, 0x25, 0xb9, 0x4f, 0x84,
                          0xa9, 0xb6);

struct ID3D11UnorderedAccessView : public ID3D11View {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_UNORDERED_ACCESS_VIEW_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11UnorderedAccessView, 0x28acf509, 0x7f5c, 0x48f6, 0x86, 0x11, 0xf3, 0x16, 0x01, 0x0a,
                          0x63, 0x80);

struct ID3D11SamplerState : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_SAMPLER_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11SamplerState, 0xda6fea51, 0x564c, 0x4487, 0x98, 0x10, 0xf0, 0xd0, 0xf9, 0xb4, 0xe3,
                          0xa5);

struct ID3D11BlendState : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_BLEND_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11BlendState, 0x75b68faa, 0x347d, 0x4159, 0x8f, 0x45, 0xa0, 0x64, 0x0f, 0x01, 0xcd,
                          0x9a);

struct ID3D11DepthStencilState : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_DEPTH_STENCIL_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11DepthStencilState, 0x03823efb, 0x8d8f, 0x4e1c, 0x9a, 0xa2, 0xf6, 0x4b, 0xb2, 0xcb,
                          0xfd, 0xf1);

struct ID3D11RasterizerState : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_RASTERIZER_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11RasterizerState, 0x9bb4ab81, 0xab1a, 0x4d8f, 0xb5, 0x06, 0xfc, 0x04, 0x20, 0x0b, 0x6e,
                          0xe7);

struct ID3D11VertexShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11VertexShader, 0x3b301d64, 0xd678, 0x4289, 0x88, 0x97, 0x22, 0xf8, 0x92, 0x8b, 0x72,
                          0xf3);

struct ID3D11HullShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11HullShader, 0x8e5c6061, 0x628a, 0x4c8e, 0x82, 0x64, 0xbb, 0xe4, 0x5c, 0xb3, 0xd5,
                          0xdd);

struct ID3D11DomainShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11DomainShader, 0xf582c508, 0x0f36, 0x490c, 0x99, 0x77, 0x31, 0xee, 0xce, 0x26, 0x8c,
                          0xfa);

struct ID3D11GeometryShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11GeometryShader, 0x38325b96, 0xeffb, 0x4022, 0xba, 0x02, 0x2e, 0x79, 0x5b, 0x70, 0x27,
                          0x5c);

struct ID3D11PixelShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11PixelShader, 0xea82e40d, 0x51dc, 0x4f33, 0x93, 0xd4, 0xdb, 0x7c, 0x91, 0x25, 0xae,
                          0x8c);

struct ID3D11ComputeShader : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11ComputeShader, 0x4f5b196e, 0xc2bd, 0x495e, 0xbd, 0x01, 0x1f, 0xde, 0xd3, 0x8e, 0x49,
                          0x69);

struct ID3D11Asynchronous : public ID3D11DeviceChild {
    virtual UINT STDMETHODCALLTYPE GetDataSize() = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Asynchronous, 0x4b35d0cd, 0x1e15, 0x4258, 0x9c, 0x98, 0x1b, 0x13, 0x33, 0xf6, 0xdd,
                          0x3b);

struct ID3D11Query : public ID3D11Asynchronous {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_QUERY_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Query, 0xd6c00747, 0x87b7, 0x425e, 0xb8, 0x4d, 0x44, 0xd1, 0x08, 0x56, 0x0a, 0xfd);

struct ID3D11InputLayout : public ID3D11DeviceChild {};
WIN32_DEFINE_INTERFACE_ID(ID3D11InputLayout, 0xe4819ddc, 0x4cf0, 0x4025, 0xbd, 0x26, 0x5d, 0xe8, 0x2a, 0x3e, 0x07,
                          0xb7);

// A predicate is a query whose result can decide whether draws run (SetPredication).
struct ID3D11Predicate : public ID3D11Query {};
WIN32_DEFINE_INTERFACE_ID(ID3D11Predicate, 0x9eb576dd, 0x9f77, 0x4d86, 0x81, 0xaa, 0x8b, 0xab, 0x5f, 0xe4, 0x90, 0xe2);

struct ID3D11Counter : public ID3D11Asynchronous {
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_COUNTER_DESC* pDesc) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11Counter, 0x6e8c49fb, 0xa371, 0x4770, 0xb4, 0x40, 0x29, 0x08, 0x60, 0x22, 0xb7, 0x41);

// The calls a deferred context recorded, ready for ExecuteCommandList.
struct ID3D11CommandList : public ID3D11DeviceChild {
    virtual UINT STDMETHODCALLTYPE GetContextFlags() = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11CommandList, 0xa24bc4d1, 0x769e, 0x43f7, 0x80, 0x13, 0x98, 0xff, 0x56, 0x6c, 0x18,
                          0xe2);

typedef struct D3D11_CLASS_INSTANCE_DESC {
    UINT InstanceId;
    UINT InstanceIndex;
    UINT TypeId;
    UINT ConstantBuffer;
    UINT BaseConstantBufferOffset;
    UINT BaseTexture;
    UINT BaseSampler;
    BOOL Created;
} D3D11_CLASS_INSTANCE_DESC;

struct ID3D11ClassLinkage;

struct ID3D11ClassInstance : public ID3D11DeviceChild {
    virtual void STDMETHODCALLTYPE GetClassLinkage(ID3D11ClassLinkage** ppLinkage) = 0;
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_CLASS_INSTANCE_DESC* pDesc) = 0;
    virtual void STDMETHODCALLTYPE GetInstanceName(LPSTR pInstanceName, SIZE_T* pBufferLength) = 0;
    virtual void STDMETHODCALLTYPE GetTypeName(LPSTR pTypeName, SIZE_T* pBufferLength) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11ClassInstance, 0xa6cd7faa, 0xb0b7, 0x4a2f, 0x94, 0x36, 0x86, 0x62, 0xa6, 0x57, 0x97,
                          0xcb);

struct ID3D11ClassLinkage : public ID3D11DeviceChild {
    virtual HRESULT STDMETHODCALLTYPE GetClassInstance(LPCSTR pClassInstanceName, UINT InstanceIndex,
                                                       ID3D11ClassInstance** ppInstance) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateClassInstance(LPCSTR pClassTypeName, UINT ConstantBufferOffset,
                                                          UINT ConstantVectorOffset, UINT TextureOffset,
                                                          UINT SamplerOffset, ID3D11ClassInstance** ppInstance) = 0;
};
WIN32_DEFINE_INTERFACE_ID(ID3D11ClassLinkage, 0xddf57cba, 0x9543, 0x46e4, 0xa1, 0x2b, 0xf2, 0x07, 0xa0, 0xfe, 0x7f,
                          0xed);
