// The immediate context. It records what the application binds, per pipeline stage, ignores
// calls that change nothing, and applies what changed to GL when a draw or dispatch needs it.
// It is part of the device: its reference count is the device's.
#pragma once

#include <d3d11_1.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/com_object.h"
#include "common/private_data.h"
#include "d3d11/context/clamped_samplers.h"
#include "d3d11/context/context_state.h"
#include "d3d11/context/context_calls.h"
#include "d3d11/context/state_binder.h"
#include "d3d11/gl/blend_cache.h"
#include "d3d11/gl/fbo_cache.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

class Device;
class WrittenPrimitives;
struct LinkedProgram;

// The uniform-block binding of a stage's constant-buffer slot.
constexpr GLuint uniformBlockBinding(ShaderStage stage, UINT slot) {
    return GLuint(stage) * kConstantBufferSlots + slot;
}

// The context also answers ID3DUserDefinedAnnotation, as the runtime's does.
class ImmediateContext final : public ID3D11DeviceContext1, public ID3DUserDefinedAnnotation {
public:
    explicit ImmediateContext(Device& device);
    ImmediateContext(const ImmediateContext&) = delete;
    ImmediateContext& operator=(const ImmediateContext&) = delete;
    ~ImmediateContext();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    void STDMETHODCALLTYPE GetDevice(ID3D11Device** ppDevice) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guid, UINT* pDataSize, void* pData) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guid, UINT DataSize, const void* pData) override;
    HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID guid, const IUnknown* pData) override;

    // Input assembler (context_pipeline.cpp).
    void STDMETHODCALLTYPE IASetInputLayout(ID3D11InputLayout* pInputLayout) override;
    void STDMETHODCALLTYPE IAGetInputLayout(ID3D11InputLayout** ppInputLayout) override;
    void STDMETHODCALLTYPE IASetVertexBuffers(UINT StartSlot, UINT NumBuffers, ID3D11Buffer* const* ppVertexBuffers,
                                              const UINT* pStrides, const UINT* pOffsets) override;
    void STDMETHODCALLTYPE IAGetVertexBuffers(UINT StartSlot, UINT NumBuffers, ID3D11Buffer** ppVertexBuffers,
                                              UINT* pStrides, UINT* pOffsets) override;
    void STDMETHODCALLTYPE IASetIndexBuffer(ID3D11Buffer* pIndexBuffer, DXGI_FORMAT Format, UINT Offset) override;
    void STDMETHODCALLTYPE IAGetIndexBuffer(ID3D11Buffer** pIndexBuffer, DXGI_FORMAT* Format, UINT* Offset) override;
    void STDMETHODCALLTYPE IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY Topology) override;
    void STDMETHODCALLTYPE IAGetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* pTopology) override;

    // Shader stages (context_stages.cpp): the same twelve calls for each of the six stages.
    PLATFORM_D3D11_DECLARE_STAGE_CALLS

    // Rasterizer and output merger (context_pipeline.cpp).
    void STDMETHODCALLTYPE RSSetState(ID3D11RasterizerState* pRasterizerState) override;
    void STDMETHODCALLTYPE RSGetState(ID3D11RasterizerState** ppRasterizerState) override;
    void STDMETHODCALLTYPE RSSetViewports(UINT NumViewports, const D3D11_VIEWPORT* pViewports) override;
    void STDMETHODCALLTYPE RSGetViewports(UINT* pNumViewports, D3D11_VIEWPORT* pViewports) override;
    void STDMETHODCALLTYPE RSSetScissorRects(UINT NumRects, const D3D11_RECT* pRects) override;
    void STDMETHODCALLTYPE RSGetScissorRects(UINT* pNumRects, D3D11_RECT* pRects) override;
    void STDMETHODCALLTYPE OMSetRenderTargets(UINT NumViews, ID3D11RenderTargetView* const* ppRenderTargetViews,
                                              ID3D11DepthStencilView* pDepthStencilView) override;
    void STDMETHODCALLTYPE OMGetRenderTargets(UINT NumViews, ID3D11RenderTargetView** ppRenderTargetViews,
                                              ID3D11DepthStencilView** ppDepthStencilView) override;
    void STDMETHODCALLTYPE OMSetBlendState(ID3D11BlendState* pBlendState, const FLOAT BlendFactor[4],
                                           UINT SampleMask) override;
    void STDMETHODCALLTYPE OMGetBlendState(ID3D11BlendState** ppBlendState, FLOAT BlendFactor[4],
                                           UINT* pSampleMask) override;
    void STDMETHODCALLTYPE OMSetDepthStencilState(ID3D11DepthStencilState* pDepthStencilState,
                                                  UINT StencilRef) override;
    void STDMETHODCALLTYPE OMGetDepthStencilState(ID3D11DepthStencilState** ppDepthStencilState,
                                                  UINT* pStencilRef) override;

    // Drawing (context_draw.cpp).
    void STDMETHODCALLTYPE Draw(UINT VertexCount, UINT StartVertexLocation) override;
    void STDMETHODCALLTYPE DrawIndexed(UINT IndexCount, UINT StartIndexLocation, INT BaseVertexLocation) override;
    void STDMETHODCALLTYPE DrawInstanced(UINT VertexCountPerInstance, UINT InstanceCount, UINT StartVertexLocation,
                                         UINT StartInstanceLocation) override;
    void STDMETHODCALLTYPE DrawIndexedInstanced(UINT IndexCountPerInstance, UINT InstanceCount,
                                                UINT StartIndexLocation, INT BaseVertexLocation,
                                                UINT StartInstanceLocation) override;
    void STDMETHODCALLTYPE Dispatch(UINT ThreadGroupCountX, UINT ThreadGroupCountY, UINT ThreadGroupCountZ) override;
    // context_draw_indirect.cpp
    void STDMETHODCALLTYPE DrawInstancedIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) override;
    void STDMETHODCALLTYPE DrawIndexedInstancedIndirect(ID3D11Buffer* pBufferForArgs,
                                                       UINT AlignedByteOffsetForArgs) override;

    // Resource access and clears (context_resources.cpp).
    HRESULT STDMETHODCALLTYPE Map(ID3D11Resource* pResource, UINT Subresource, D3D11_MAP MapType, UINT MapFlags,
                                  D3D11_MAPPED_SUBRESOURCE* pMappedResource) override;
    void STDMETHODCALLTYPE Unmap(ID3D11Resource* pResource, UINT Subresource) override;
    void STDMETHODCALLTYPE UpdateSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                             const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,
                                             UINT SrcDepthPitch) override;
    void STDMETHODCALLTYPE CopyResource(ID3D11Resource* pDstResource, ID3D11Resource* pSrcResource) override;
    void STDMETHODCALLTYPE CopySubresourceRegion(ID3D11Resource* pDstResource, UINT DstSubresource, UINT DstX,
                                                 UINT DstY, UINT DstZ, ID3D11Resource* pSrcResource,
                                                 UINT SrcSubresource, const D3D11_BOX* pSrcBox) override;
    void STDMETHODCALLTYPE GenerateMips(ID3D11ShaderResourceView* pShaderResourceView) override;
    // context_resolve.cpp
    void STDMETHODCALLTYPE ResolveSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                              ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                              DXGI_FORMAT Format) override;
    void STDMETHODCALLTYPE ClearRenderTargetView(ID3D11RenderTargetView* pRenderTargetView,
                                                 const FLOAT ColorRGBA[4]) override;
    void STDMETHODCALLTYPE ClearDepthStencilView(ID3D11DepthStencilView* pDepthStencilView, UINT ClearFlags,
                                                 FLOAT Depth, UINT8 Stencil) override;

    // Unordered access, compute dispatch from a buffer and append/consume counters
    // (context_unordered_access.cpp).
    void STDMETHODCALLTYPE CSSetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                     ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
                                                     const UINT* pUAVInitialCounts) override;
    void STDMETHODCALLTYPE CSGetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                     ID3D11UnorderedAccessView** ppUnorderedAccessViews) override;
    void STDMETHODCALLTYPE OMSetRenderTargetsAndUnorderedAccessViews(
        UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,
        UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
        const UINT* pUAVInitialCounts) override;
    void STDMETHODCALLTYPE OMGetRenderTargetsAndUnorderedAccessViews(
        UINT NumRTVs, ID3D11RenderTargetView** ppRenderTargetViews, ID3D11DepthStencilView** ppDepthStencilView,
        UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView** ppUnorderedAccessViews) override;
    void STDMETHODCALLTYPE ClearUnorderedAccessViewUint(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                        const UINT Values[4]) override;
    void STDMETHODCALLTYPE ClearUnorderedAccessViewFloat(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                         const FLOAT Values[4]) override;
    void STDMETHODCALLTYPE CopyStructureCount(ID3D11Buffer* pDstBuffer, UINT DstAlignedByteOffset,
                                              ID3D11UnorderedAccessView* pSrcView) override;
    void STDMETHODCALLTYPE DispatchIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) override;

    // Stream output and predication (context_stream_output.cpp).
    void STDMETHODCALLTYPE SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,
                                        const UINT* pOffsets) override;
    void STDMETHODCALLTYPE SOGetTargets(UINT NumBuffers, ID3D11Buffer** ppSOTargets) override;
    void STDMETHODCALLTYPE DrawAuto() override;
    void STDMETHODCALLTYPE SetPredication(ID3D11Predicate* pPredicate, BOOL PredicateValue) override;
    void STDMETHODCALLTYPE GetPredication(ID3D11Predicate** ppPredicate, BOOL* pPredicateValue) override;

    // Command lists (context_command_list.cpp).
    void STDMETHODCALLTYPE ExecuteCommandList(ID3D11CommandList* pCommandList, BOOL RestoreContextState) override;
    HRESULT STDMETHODCALLTYPE FinishCommandList(BOOL RestoreDeferredContextState,
                                               ID3D11CommandList** ppCommandList) override;
    UINT STDMETHODCALLTYPE GetContextFlags() override;

    // Per-resource level-of-detail clamps (context_min_lod.cpp).
    void STDMETHODCALLTYPE SetResourceMinLOD(ID3D11Resource* pResource, FLOAT MinLOD) override;
    FLOAT STDMETHODCALLTYPE GetResourceMinLOD(ID3D11Resource* pResource) override;

    // Queries (context.cpp): every ID3D11Asynchronous the device hands out is a Query.
    void STDMETHODCALLTYPE Begin(ID3D11Asynchronous* pAsync) override;
    void STDMETHODCALLTYPE End(ID3D11Asynchronous* pAsync) override;
    HRESULT STDMETHODCALLTYPE GetData(ID3D11Asynchronous* pAsync, void* pData, UINT DataSize,
                                      UINT GetDataFlags) override;

    // The context as a whole (context.cpp).
    void STDMETHODCALLTYPE ClearState() override;
    void STDMETHODCALLTYPE Flush() override;
    D3D11_DEVICE_CONTEXT_TYPE STDMETHODCALLTYPE GetType() override;

    // Direct3D 11.1 (context_11_1.cpp).
    void STDMETHODCALLTYPE CopySubresourceRegion1(ID3D11Resource* pDstResource, UINT DstSubresource, UINT DstX,
                                                  UINT DstY, UINT DstZ, ID3D11Resource* pSrcResource,
                                                  UINT SrcSubresource, const D3D11_BOX* pSrcBox,
                                                  UINT CopyFlags) override;
    void STDMETHODCALLTYPE UpdateSubresource1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                              const D3D11_BOX* pDstBox, const void* pSrcData, UINT SrcRowPitch,
                                              UINT SrcDepthPitch, UINT CopyFlags) override;
    void STDMETHODCALLTYPE DiscardResource(ID3D11Resource* pResource) override;
    void STDMETHODCALLTYPE DiscardView(ID3D11View* pResourceView) override;
    void STDMETHODCALLTYPE SwapDeviceContextState(ID3DDeviceContextState* pState,
                                                  ID3DDeviceContextState** ppPreviousState) override;
    void STDMETHODCALLTYPE ClearView(ID3D11View* pView, const FLOAT Color[4], const D3D11_RECT* pRect,
                                     UINT NumRects) override;
    void STDMETHODCALLTYPE DiscardView1(ID3D11View* pResourceView, const D3D11_RECT* pRects, UINT NumRects) override;

    // ID3DUserDefinedAnnotation (context_11_1.cpp): no graphics debugging tool watches the layer.
    INT STDMETHODCALLTYPE BeginEvent(LPCWSTR Name) override;
    INT STDMETHODCALLTYPE EndEvent() override;
    void STDMETHODCALLTYPE SetMarker(LPCWSTR Name) override;
    BOOL STDMETHODCALLTYPE GetStatus() override;

    // A GL texture or sampler is being deleted: drop the framebuffers and cached bindings that
    // name it, since GL may hand the name out again.
    void forgetTexture(GLuint texture);
    void forgetSampler(GLuint sampler);
    // The sampler a texture unit reading the view samples with: the bound one, or a copy that
    // keeps to its resource's level-of-detail clamp (context_min_lod.cpp).
    GLuint samplerWithinMinLod(GLuint unit, const ShaderResourceView& view, GLuint sampler);
    // GL state was changed behind the context's back (presenting does): apply everything anew.
    void invalidateGlState();
    // Shaders wrote through unordered-access views since the last barrier: GL sees those writes
    // in the next consumer only after a glMemoryBarrier naming how it reads them. Copies, maps,
    // updates, clears and presenting wait with kTransferReads; draws and dispatches themselves.
    static constexpr GLbitfield kTransferReads = GL_BUFFER_UPDATE_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT |
                                                 GL_PIXEL_BUFFER_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT;
    static constexpr GLbitfield kDrawReads =
        GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_ELEMENT_ARRAY_BARRIER_BIT | GL_UNIFORM_BARRIER_BIT |
        GL_TEXTURE_FETCH_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_COMMAND_BARRIER_BIT |
        GL_FRAMEBUFFER_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT | GL_TRANSFORM_FEEDBACK_BARRIER_BIT;
    static constexpr GLbitfield kDispatchReads = GL_UNIFORM_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                                                 GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_COMMAND_BARRIER_BIT |
                                                 GL_SHADER_STORAGE_BARRIER_BIT;
    void awaitShaderWrites(GLbitfield reads);

    // The stage setters behind the stage calls (context_stages.cpp); command lists replay
    // deferred contexts' stage calls through them.
    void setShader(ShaderStage stage, ID3D11DeviceChild* shader);
    void setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers);
    void setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                             const UINT* firstConstant, const UINT* constantCount);
    void setShaderResources(ShaderStage stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views);
    void setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers);
    // A command list starts from the state its deferred context kept: it replaces this
    // context's, and everything is applied anew at the next draw.
    void adoptState(const ContextState& kept);

private:
    template <typename Interface>
    Interface* shaderOf(ShaderStage stage) const {
        return static_cast<Interface*>(state.stage(stage).shader.get());
    }

    // Unordered access (context_unordered_access.cpp).
    // Binds the views of a compute or pixel program's unordered-access slots and notes the writes.
    void applyUnorderedAccess(ShaderStage stage, const LinkedProgram& program);
    // Binds the structured and raw buffers a stage reads.
    void applyStorageInputs(ShaderStage stage, const LinkedProgram& program);
    // Binds a framebuffer without attachments when only pixel-stage views are bound.
    bool bindUnattachedFramebuffer();

    // Applying recorded state (context_draw.cpp).
    bool prepareDraw();
    // Binds the compute program and its inputs and outputs; false, saying so on the debug layer,
    // when no compute shader is set.
    bool prepareDispatch(const char* call);
    // Dispatches the groups, dropping counts of zero and, with a message, counts above
    // D3D11_CS_DISPATCH_MAX_THREAD_GROUPS_PER_DIMENSION, which the driver may not survive.
    void dispatchGroups(const char* call, UINT x, UINT y, UINT z);
    void applyProgram();
    void applyInputAssembler();
    void applyRasterizer();
    void applyViewportsAndScissors();
    void applyBlend();
    void applyDepthStencil();
    bool applyRenderTargets();
    void applyConstantBuffers(ShaderStage stage);
    void applyTextures(ShaderStage stage, const LinkedProgram& program);
    void bindTextureUnit(GLuint unit, GLuint texture, GLuint sampler);
    // Empty for topologies GL cannot draw; GL_POINTS is zero, so no GLenum can stand for none.
    std::optional<GLenum> glTopology() const;
    // How many vertices or indices one GL draw call may take: all of them, except for patch
    // lists on drivers that limit how much one draw may tessellate (see patch_batches.h).
    UINT verticesPerGlDraw() const;

    // Clears run with scissor and write masks off; the state they touch is re-applied at the next draw.
    GLuint framebufferForClear(const RenderTargetView* colour, const DepthStencilView* depth);

    // Stream output and predication around each draw (context_stream_output.cpp): prepareDraw
    // begins transform feedback, conditional rendering and rasterizer discard as the bound
    // state asks, and every draw call ends them with finishDraw.
    bool streamingOut() const;
    void beginDrawOutputs();
    void finishDraw();
    // Begin/End of statistics and overflow queries, which the stream-output draws count into.
    void trackStreamOutputQuery(Query& query, bool open);

    Device& device;
    PrivateDataStore privateData;

    ContextState state;
    DirtyState dirty;
    StateBinder binder;
    const LinkedProgram* program = nullptr;  // owned by the device's program cache
    // Without a pixel shader D3D writes depth only; GL would write undefined colour, so the
    // colour masks are closed while no pixel shader is bound.
    bool writesColour = true;
    bool drawTargetsBound = false;

    // GL objects and the bindings last made, so a draw binds only what differs.
    FramebufferCache framebuffers;
    BlendCache blendCache;
    GLuint vertexArray = 0;
    GLuint defaultSampler = 0;
    std::vector<GLuint> enabledAttributes;
    std::vector<GLuint> boundTextures;
    std::vector<GLuint> boundSamplers;
    ClampedSamplers clampedSamplers;  // for resources with a level-of-detail clamp
    GLint patchVertices = 0;

    GLuint unattachedFramebuffer = 0;
    bool unattachedBound = false;
    GLbitfield pendingShaderWrites = 0;

    // What the draw in progress began.
    std::vector<ComRef<Query>> openStreamOutputQueries;
    std::shared_ptr<WrittenPrimitives> drawWrites;
    GLenum drawFeedbackPrimitive = 0;
    bool drawConditional = false;
    bool drawDiscards = false;
    bool drawFindsBufferFull = false;
};

}  // namespace platform::d3d11
