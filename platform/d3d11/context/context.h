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
#include "d3d11/gl/fixed_function_cache.h"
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
class ImmediateContext final : public ID3D11DeviceContext1,
                               public ID3DUserDefinedAnnotation,
                               private DeviceChildListener {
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

    // ID3D11DeviceContext1 (context_calls.h): the input assembler, rasterizer and output merger
    // in context_pipeline.cpp, the shader stages in context_stages.cpp, draws in
    // context_draw.cpp and context_draw_indirect.cpp, resource access and clears in
    // context_resources.cpp and context_resolve.cpp, unordered access and DispatchIndirect in
    // context_unordered_access.cpp, stream output and predication in context_stream_output.cpp,
    // command lists in context_command_list.cpp, level-of-detail clamps in context_min_lod.cpp,
    // Direct3D 11.1 in context_11_1.cpp, queries and the context as a whole in context.cpp.
    PLATFORM_D3D11_DECLARE_CONTEXT_CALLS

    // ID3DUserDefinedAnnotation (context_11_1.cpp): no graphics debugging tool watches the layer.
    INT STDMETHODCALLTYPE BeginEvent(LPCWSTR Name) override;
    INT STDMETHODCALLTYPE EndEvent() override;
    void STDMETHODCALLTYPE SetMarker(LPCWSTR Name) override;
    BOOL STDMETHODCALLTYPE GetStatus() override;

    // A device child is deleting a GL texture or sampler: drop the framebuffers and cached
    // bindings that name it, since GL may hand the name out again.
    void textureDeleted(GLuint texture) override;
    void samplerDeleted(GLuint sampler) override;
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
    FixedFunctionCache fixedFunction;  // rasterizer and depth-stencil state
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
