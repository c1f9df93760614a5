// The ID3D11DeviceContext1 calls both kinds of context implement, declared once, and the calls
// they implement alike, defined once: the twelve calls of each shader stage and the Get calls of
// the fixed-function stages. A context class that uses the definitions has a `binder` (a
// StateBinder) that answers the Get calls, and five stage setters of its own that the stage
// Set calls forward to:
//   setShader(ShaderStage, ID3D11DeviceChild*)
//   setConstantBuffers(ShaderStage, UINT start, UINT count, ID3D11Buffer* const*)
//   setConstantBuffers1(ShaderStage, UINT start, UINT count, ID3D11Buffer* const*, const UINT*, const UINT*)
//   setShaderResources(ShaderStage, UINT start, UINT count, ID3D11ShaderResourceView* const*)
//   setSamplers(ShaderStage, UINT start, UINT count, ID3D11SamplerState* const*)
#pragma once

#include <d3d11_1.h>

#include "d3d11/context/context_state.h"

// Prefix is pasted in front of each name, so VS with ID3D11VertexShader declares VSSetShader,
// VSGetShader and so on, with the shader's type differing per stage. The override on each makes
// the compiler check the signature against ID3D11DeviceContext1. The expansion ends in its own
// semicolon, so the lists that use it put none between stages. Every line but the last has to end
// in a backslash, and a `//` comment inside would swallow the lines after it. A call added here
// also needs a body in the defining macro below.
#define PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(Prefix, ShaderInterface)                                               \
    void STDMETHODCALLTYPE Prefix##SetShader(ShaderInterface* pShader, ID3D11ClassInstance* const* ppClassInstances, \
                                             UINT NumClassInstances) override;                                       \
    void STDMETHODCALLTYPE Prefix##GetShader(ShaderInterface** ppShader, ID3D11ClassInstance** ppClassInstances,     \
                                             UINT* pNumClassInstances) override;                                     \
    void STDMETHODCALLTYPE Prefix##SetConstantBuffers(UINT StartSlot, UINT NumBuffers,                               \
                                                      ID3D11Buffer* const* ppConstantBuffers) override;              \
    void STDMETHODCALLTYPE Prefix##GetConstantBuffers(UINT StartSlot, UINT NumBuffers,                               \
                                                      ID3D11Buffer** ppConstantBuffers) override;                    \
    void STDMETHODCALLTYPE Prefix##SetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                              \
                                                       ID3D11Buffer* const* ppConstantBuffers,                       \
                                                       const UINT* pFirstConstant, const UINT* pNumConstants)        \
        override;                                                                                                    \
    void STDMETHODCALLTYPE Prefix##GetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                              \
                                                       ID3D11Buffer** ppConstantBuffers, UINT* pFirstConstant,       \
                                                       UINT* pNumConstants) override;                                \
    void STDMETHODCALLTYPE Prefix##SetShaderResources(                                                               \
        UINT StartSlot, UINT NumViews, ID3D11ShaderResourceView* const* ppShaderResourceViews) override;             \
    void STDMETHODCALLTYPE Prefix##GetShaderResources(UINT StartSlot, UINT NumViews,                                 \
                                                      ID3D11ShaderResourceView** ppShaderResourceViews) override;    \
    void STDMETHODCALLTYPE Prefix##SetSamplers(UINT StartSlot, UINT NumSamplers,                                     \
                                               ID3D11SamplerState* const* ppSamplers) override;                      \
    void STDMETHODCALLTYPE Prefix##GetSamplers(UINT StartSlot, UINT NumSamplers,                                     \
                                               ID3D11SamplerState** ppSamplers) override;

// Inside a class body: the calls of all six stages.
#define PLATFORM_D3D11_DECLARE_STAGE_CALLS                           \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(VS, ID3D11VertexShader)   \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(HS, ID3D11HullShader)     \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(DS, ID3D11DomainShader)   \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(GS, ID3D11GeometryShader) \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(PS, ID3D11PixelShader)    \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(CS, ID3D11ComputeShader)

// Set calls go to the class's own setters, so each kind of context decides what setting means; Get
// calls go to the binder. VSSetSamplers(2, 1, s) becomes setSamplers(ShaderStage::Vertex, 2, 1,
// s). Slots and counts are passed on unchecked. Class instances given to SetShader are dropped.
// GetShader receives a plain ID3D11DeviceChild and casts it down, which holds because the stage's
// SetShader accepts only that shader type; a null shader pointer is passed on as null, so the
// instance count can be asked for alone. The parameter `stage` is replaced wherever that word
// appears in the body.
#define PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, Prefix, ShaderInterface, stage)                                 \
    void STDMETHODCALLTYPE Class::Prefix##SetShader(ShaderInterface* shader, ID3D11ClassInstance* const*, UINT) {   \
        setShader(stage, shader);                                                                                   \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetShader(ShaderInterface** shader, ID3D11ClassInstance**,                \
                                                    UINT* classInstanceCount) {                                     \
        ID3D11DeviceChild* bound = nullptr;                                                                         \
        binder.getShader(stage, shader ? &bound : nullptr, classInstanceCount);                                    \
        if (shader) *shader = static_cast<ShaderInterface*>(bound);                                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) { \
        setConstantBuffers(stage, start, count, buffers);                                                           \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {      \
        binder.getConstantBuffers(stage, start, count, buffers);                                                    \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetConstantBuffers1(UINT start, UINT count, ID3D11Buffer* const* buffers, \
                                                              const UINT* first, const UINT* constants) {           \
        setConstantBuffers1(stage, start, count, buffers, first, constants);                                        \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetConstantBuffers1(UINT start, UINT count, ID3D11Buffer** buffers,       \
                                                              UINT* first, UINT* constants) {                       \
        binder.getConstantBuffers1(stage, start, count, buffers, first, constants);                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetShaderResources(UINT start, UINT count,                                \
                                                             ID3D11ShaderResourceView* const* views) {              \
        setShaderResources(stage, start, count, views);                                                             \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetShaderResources(UINT start, UINT count,                                \
                                                             ID3D11ShaderResourceView** views) {                    \
        binder.getShaderResources(stage, start, count, views);                                                      \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) { \
        setSamplers(stage, start, count, samplers);                                                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {      \
        binder.getSamplers(stage, start, count, samplers);                                                          \
    }

// At namespace scope: the calls of all six stages of Class.
#define PLATFORM_D3D11_DEFINE_STAGE_CALLS(Class)                                                      \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, VS, ID3D11VertexShader, ShaderStage::Vertex)         \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, HS, ID3D11HullShader, ShaderStage::Hull)             \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, DS, ID3D11DomainShader, ShaderStage::Domain)         \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, GS, ID3D11GeometryShader, ShaderStage::Geometry)     \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, PS, ID3D11PixelShader, ShaderStage::Pixel)           \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, CS, ID3D11ComputeShader, ShaderStage::Compute)

// Inside a class body: every ID3D11DeviceContext1 method past IUnknown and ID3D11DeviceChild.
#define PLATFORM_D3D11_DECLARE_CONTEXT_CALLS                                                                         \
    void STDMETHODCALLTYPE IASetInputLayout(ID3D11InputLayout* pInputLayout) override;                                  \
    void STDMETHODCALLTYPE IAGetInputLayout(ID3D11InputLayout** ppInputLayout) override;                                \
    void STDMETHODCALLTYPE IASetVertexBuffers(UINT StartSlot, UINT NumBuffers, ID3D11Buffer* const* ppVertexBuffers,    \
                                              const UINT* pStrides, const UINT* pOffsets) override;                     \
    void STDMETHODCALLTYPE IAGetVertexBuffers(UINT StartSlot, UINT NumBuffers, ID3D11Buffer** ppVertexBuffers,          \
                                              UINT* pStrides, UINT* pOffsets) override;                                 \
    void STDMETHODCALLTYPE IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format, UINT Offset) override;      \
    void STDMETHODCALLTYPE IAGetIndexBuffer(ID3D11Buffer** pIndexBuffer, DXGI_FORMAT* Format, UINT* Offset) override;   \
    void STDMETHODCALLTYPE IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) override;                          \
    void STDMETHODCALLTYPE IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* pTopology) override;                        \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS                                                                                  \
    void STDMETHODCALLTYPE RSSetState(ID3D11RasterizerState* pRasterizerState) override;                                \
    void STDMETHODCALLTYPE RSGetState(ID3D11RasterizerState** ppRasterizerState) override;                              \
    void STDMETHODCALLTYPE RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) override;                \
    void STDMETHODCALLTYPE RSGetViewports(UINT* pNumViewports, D3D11_VIEWPORT* pViewports) override;                    \
    void STDMETHODCALLTYPE RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) override;                         \
    void STDMETHODCALLTYPE RSGetScissorRects(UINT* pNumRects, D3D11_RECT* pRects) override;                             \
    void STDMETHODCALLTYPE OMSetRenderTargets(UINT NumViews, ID3D11RenderTargetView* const* ppRenderTargetViews,        \
                                              ID3D11DepthStencilView* pDepthStencilView) override;                      \
    void STDMETHODCALLTYPE OMGetRenderTargets(UINT NumViews, ID3D11RenderTargetView** ppRenderTargetViews,              \
                                              ID3D11DepthStencilView** ppDepthStencilView) override;                    \
    void STDMETHODCALLTYPE OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],                   \
                                           UINT SampleMask) override;                                                   \
    void STDMETHODCALLTYPE OMGetBlendState(ID3D11BlendState** ppBlendState, FLOAT BlendFactor[4],                       \
                                           UINT* pSampleMask) override;                                                 \
    void STDMETHODCALLTYPE OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,                          \
                                                  UINT StencilRef) override;                                            \
    void STDMETHODCALLTYPE OMGetDepthStencilState(ID3D11DepthStencilState** ppDepthStencilState,                        \
                                                  UINT* pStencilRef) override;                                          \
    void STDMETHODCALLTYPE Draw(UINT VertexCount, UINT StartVertexLocation) override;                                   \
    void STDMETHODCALLTYPE DrawIndexed(UINT IndexCount, UINT StartIndexLocation, INT BaseVertexLocation) override;      \
    void STDMETHODCALLTYPE DrawInstanced(UINT VertexCountPerInstance, UINT InstanceCount, UINT StartVertexLocation,     \
                                         UINT StartInstanceLocation) override;                                          \
    void STDMETHODCALLTYPE DrawIndexedInstanced(UINT IndexCountPerInstance, UINT InstanceCount,                         \
                                                UINT StartIndexLocation, INT BaseVertexLocation,                        \
                                                UINT StartInstanceLocation) override;                                   \
    void STDMETHODCALLTYPE Dispatch(UINT ThreadGroupCountX, UINT ThreadGroupCountY, UINT ThreadGroupCountZ) override;   \
    void STDMETHODCALLTYPE DrawInstancedIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) override; \
    void STDMETHODCALLTYPE DrawIndexedInstancedIndirect(ID3D11Buffer* pBufferForArgs,                                   \
                                                       UINT AlignedByteOffsetForArgs) override;                         \
    HRESULT STDMETHODCALLTYPE Map(ID3D11Resource* pResource, UINT Subresource, D3D11_MAP MapType, UINT MapFlags,        \
                                  D3D11_MAPPED_SUBRESOURCE* pMappedResource) override;                                  \
    void STDMETHODCALLTYPE Unmap(ID3D11Resource* pResource, UINT Subresource) override;                                 \
    void STDMETHODCALLTYPE UpdateSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,                         \
                                             const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,          \
                                             UINT SrcDepthPitch) override;                                              \
    void STDMETHODCALLTYPE CopyResource(ID3D11Resource* pDstResource, ID3D11Resource* pSrcResource) override;           \
    void STDMETHODCALLTYPE CopySubresourceRegion(ID3D11Resource* pDstResource, UINT DstSubresource, UINT DstX,          \
                                                 UINT DstY, UINT DstZ, ID3D11Resource* pSrcResource,                    \
                                                 UINT SrcSubresource, const D3D11_BOX* pSrcBox) override;               \
    void STDMETHODCALLTYPE GenerateMips(ID3D11ShaderResourceView* pShaderResourceView) override;                        \
    void STDMETHODCALLTYPE ResolveSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,                        \
                                              ID3D11Resource* pSrcResource, UINT SrcSubresource,                        \
                                              DXGI_FORMAT Format) override;                                             \
    void STDMETHODCALLTYPE ClearRenderTargetView(ID3D11RenderTargetView* pRenderTargetView,                             \
                                                 const FLOAT ColorRGBA[4]) override;                                    \
    void STDMETHODCALLTYPE ClearDepthStencilView(ID3D11DepthStencilView* pDepthStencilView, UINT ClearFlags,            \
                                                 FLOAT Depth, UINT8 Stencil) override;                                  \
    void STDMETHODCALLTYPE CSSetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,                                      \
                                                     ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,          \
                                                     const UINT* pUAVInitialCounts) override;                           \
    void STDMETHODCALLTYPE CSGetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,                                      \
                                                     ID3D11UnorderedAccessView** ppUnorderedAccessViews) override;      \
    void STDMETHODCALLTYPE OMSetRenderTargetsAndUnorderedAccessViews(                                                   \
        UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,    \
        UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,                      \
        const UINT* pUAVInitialCounts) override;                                                                        \
    void STDMETHODCALLTYPE OMGetRenderTargetsAndUnorderedAccessViews(                                                   \
        UINT NumRTVs, ID3D11RenderTargetView** ppRenderTargetViews, ID3D11DepthStencilView** ppDepthStencilView,        \
        UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView** ppUnorderedAccessViews) override;                  \
    void STDMETHODCALLTYPE ClearUnorderedAccessViewUint(ID3D11UnorderedAccessView* pUnorderedAccessView,                \
                                                        const UINT Values[4]) override;                                 \
    void STDMETHODCALLTYPE ClearUnorderedAccessViewFloat(ID3D11UnorderedAccessView* pUnorderedAccessView,               \
                                                         const FLOAT Values[4]) override;                               \
    void STDMETHODCALLTYPE CopyStructureCount(ID3D11Buffer* pDstBuffer, UINT DstAlignedByteOffset,                      \
                                              ID3D11UnorderedAccessView* pSrcView) override;                            \
    void STDMETHODCALLTYPE DispatchIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) override;      \
    void STDMETHODCALLTYPE SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,                              \
                                        const UINT* pOffsets) override;                                                 \
    void STDMETHODCALLTYPE SOGetTargets(UINT NumBuffers, ID3D11Buffer** ppSOTargets) override;                          \
    void STDMETHODCALLTYPE DrawAuto() override;                                                                         \
    void STDMETHODCALLTYPE SetPredication(ID3D11Predicate* pPredicate, BOOL PredicateValue) override;                   \
    void STDMETHODCALLTYPE GetPredication(ID3D11Predicate** ppPredicate, BOOL* pPredicateValue) override;               \
    void STDMETHODCALLTYPE ExecuteCommandList(ID3D11CommandList* pCommandList, BOOL RestoreContextState) override;      \
    HRESULT STDMETHODCALLTYPE FinishCommandList(BOOL RestoreDeferredContextState,                                       \
                                               ID3D11CommandList** ppCommandList) override;                             \
    UINT STDMETHODCALLTYPE GetContextFlags() override;                                                                  \
    void STDMETHODCALLTYPE SetResourceMinLOD(ID3D11Resource* pResource, FLOAT MinLOD) override;                         \
    FLOAT STDMETHODCALLTYPE GetResourceMinLOD(ID3D11Resource* pResource) override;                                      \
    void STDMETHODCALLTYPE Begin(ID3D11Asynchronous* pAsync) override;                                                  \
    void STDMETHODCALLTYPE End(ID3D11Asynchronous* pAsync) override;                                                    \
    HRESULT STDMETHODCALLTYPE GetData(ID3D11Asynchronous* pAsync, void* pData, UINT DataSize,                           \
                                      UINT GetDataFlags) override;                                                      \
    void STDMETHODCALLTYPE ClearState() override;                                                                       \
    void STDMETHODCALLTYPE Flush() override;                                                                            \
    D3D11_DEVICE_CONTEXT_TYPE STDMETHODCALLTYPE GetType() override;                                                     \
    void STDMETHODCALLTYPE CopySubresourceRegion1(ID3D11Resource* pDstResource, UINT DstSubresource, UINT DstX,         \
                                                  UINT DstY, UINT DstZ, ID3D11Resource* pSrcResource,                   \
                                                  UINT SrcSubresource, const D3D11_BOX* pSrcBox,                        \
                                                  UINT CopyFlags) override;                                             \
    void STDMETHODCALLTYPE UpdateSubresource1(ID3D11Resource* pDstResource, UINT DstSubresource,                        \
                                              const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,         \
                                              UINT SrcDepthPitch, UINT CopyFlags) override;                             \
    void STDMETHODCALLTYPE DiscardResource(ID3D11Resource* pResource) override;                                         \
    void STDMETHODCALLTYPE DiscardView(ID3D11View* pResourceView) override;                                             \
    void STDMETHODCALLTYPE SwapDeviceContextState(ID3DDeviceContextState* pState,                                       \
                                                  ID3DDeviceContextState** ppPreviousState) override;                   \
    void STDMETHODCALLTYPE ClearView(ID3D11View* pView, const FLOAT Color[4], const D3D11_RECT* pRect,                  \
                                     UINT NumRects) override;                                                           \
    void STDMETHODCALLTYPE DiscardView1(ID3D11View* pResourceView, const D3D11_RECT* pRects, UINT NumRects) override;

// At namespace scope: the Get calls of the input assembler, rasterizer, output merger, compute
// views, stream output and predication of Class, answered by its binder.
#define PLATFORM_D3D11_DEFINE_FIXED_STAGE_GET_CALLS(Class)                                                           \
    void STDMETHODCALLTYPE Class::IAGetInputLayout(ID3D11InputLayout** layout) { binder.getInputLayout(layout); }    \
    void STDMETHODCALLTYPE Class::IAGetVertexBuffers(UINT start, UINT count, ID3D11Buffer** buffers, UINT* strides,  \
                                                     UINT* offsets) {                                                \
        binder.getVertexBuffers(start, count, buffers, strides, offsets);                                            \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::IAGetIndexBuffer(ID3D11Buffer** buffer, DXGI_FORMAT* format, UINT* offset) {       \
        binder.getIndexBuffer(buffer, format, offset);                                                               \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* topology) {                       \
        binder.getPrimitiveTopology(topology);                                                                       \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::RSGetState(ID3D11RasterizerState** rasterizer) {                                   \
        binder.getRasterizerState(rasterizer);                                                                       \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) {                           \
        binder.getViewports(count, viewports);                                                                       \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::RSGetScissorRects(UINT* count, D3D11_RECT* rects) {                                \
        binder.getScissorRects(count, rects);                                                                        \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::OMGetRenderTargets(UINT count, ID3D11RenderTargetView** views,                     \
                                                     ID3D11DepthStencilView** depth) {                               \
        binder.getRenderTargets(count, views, depth);                                                                \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::OMGetRenderTargetsAndUnorderedAccessViews(                                         \
        UINT targetCount, ID3D11RenderTargetView** targets, ID3D11DepthStencilView** depth, UINT viewStart,          \
        UINT viewCount, ID3D11UnorderedAccessView** views) {                                                         \
        binder.getRenderTargets(targets ? targetCount : 0, targets, depth);                                          \
        binder.getPixelUnorderedAccessViews(viewStart, viewCount, views);                                            \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::OMGetBlendState(ID3D11BlendState** blend, FLOAT factor[4], UINT* sampleMask) {     \
        binder.getBlendState(blend, factor, sampleMask);                                                             \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::OMGetDepthStencilState(ID3D11DepthStencilState** depthStencil, UINT* reference) {  \
        binder.getDepthStencilState(depthStencil, reference);                                                        \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::CSGetUnorderedAccessViews(UINT start, UINT count,                                  \
                                                            ID3D11UnorderedAccessView** views) {                     \
        binder.getComputeUnorderedAccessViews(start, count, views);                                                  \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::SOGetTargets(UINT count, ID3D11Buffer** buffers) {                                 \
        binder.getStreamOutputTargets(count, buffers);                                                               \
    }                                                                                                                \
    void STDMETHODCALLTYPE Class::GetPredication(ID3D11Predicate** predicate, BOOL* value) {                         \
        binder.getPredication(predicate, value);                                                                     \
    }
