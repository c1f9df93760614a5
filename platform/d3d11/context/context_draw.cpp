// Applying the recorded state to GL, then drawing or dispatching.
#include <algorithm>
#include <limits>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/pipeline/input_layout.h"
#include "d3d11/context/patch_batches.h"
#include "d3d11/gl/program_cache.h"
#include "d3d11/pipeline/state_objects.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

constexpr std::uint64_t kBytesPerConstant = 16;

GLenum indexTypeOf(DXGI_FORMAT format) {
    return format == DXGI_FORMAT_R16_UINT ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
}

UINT indexSizeOf(DXGI_FORMAT format) { return format == DXGI_FORMAT_R16_UINT ? 2 : 4; }

// Calls drawBatch(first, size) over [0, count) in runs of at most batch vertices or indices.
template <typename DrawBatch>
void drawInBatches(UINT count, UINT batch, DrawBatch drawBatch) {
    for (UINT first = 0; first < count;) {
        const UINT size = std::min(batch, count - first);
        drawBatch(first, size);
        first += size;
    }
}

// GL takes first vertices and counts as signed 32-bit integers: a draw whose range does not fit
// them is dropped rather than wrapped onto other vertices.
bool fitsGlDraw(DebugLayer& debug, const char* call, UINT start, UINT count, UINT instances) {
    constexpr std::uint64_t kLimit = std::numeric_limits<GLint>::max();
    if (std::uint64_t(start) + count <= kLimit && instances <= kLimit) return true;
    debug.report(msg::DrawRangeTooLarge, call, start, count, instances);
    return false;
}

}  // namespace

std::optional<GLenum> ImmediateContext::glTopology() const {
    switch (state.topology) {
    case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST: return GL_TRIANGLES;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ: return GL_LINES_ADJACENCY;
    case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ: return GL_LINE_STRIP_ADJACENCY;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST_ADJ: return GL_TRIANGLES_ADJACENCY;
    case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ: return GL_TRIANGLE_STRIP_ADJACENCY;
    default:
        if (state.topology >= D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST &&
            state.topology <= D3D11_PRIMITIVE_TOPOLOGY_32_CONTROL_POINT_PATCHLIST) {
            return GL_PATCHES;
        }
        return std::nullopt;
    }
}

void ImmediateContext::applyProgram() {
    program = device.programCache().find(
        shaderOf<ID3D11VertexShader>(ShaderStage::Vertex), shaderOf<ID3D11HullShader>(ShaderStage::Hull),
        shaderOf<ID3D11DomainShader>(ShaderStage::Domain), shaderOf<ID3D11GeometryShader>(ShaderStage::Geometry),
        shaderOf<ID3D11PixelShader>(ShaderStage::Pixel));
    glUseProgram(program ? program->program : 0);
    dirty.textures.fill(true);
    const bool pixelShaderBound = shaderOf<ID3D11PixelShader>(ShaderStage::Pixel) != nullptr;
    if (pixelShaderBound != writesColour) {
        writesColour = pixelShaderBound;
        dirty.flags |= DirtyState::kBlend;
    }
}

void ImmediateContext::applyInputAssembler() {
    if (dirty.flags & DirtyState::kInputLayout) {
        for (GLuint location : enabledAttributes) glDisableVertexArrayAttrib(vertexArray, location);
        enabledAttributes.clear();
        if (state.inputLayout) {
            for (const VertexAttribute& attribute : static_cast<InputLayout*>(state.inputLayout.get())->attributes()) {
                const GLuint location = attribute.location;
                glEnableVertexArrayAttrib(vertexArray, location);
                if (attribute.integer) {
                    glVertexArrayAttribIFormat(vertexArray, location, attribute.components, attribute.type,
                                               attribute.offset);
                } else {
                    glVertexArrayAttribFormat(vertexArray, location, attribute.components, attribute.type,
                                              attribute.normalized, attribute.offset);
                }
                glVertexArrayAttribBinding(vertexArray, location, attribute.inputSlot);
                glVertexArrayBindingDivisor(vertexArray, attribute.inputSlot,
                                            attribute.perInstance ? attribute.instanceDataStepRate : 0);
                enabledAttributes.push_back(location);
            }
        }
    }
    if (dirty.flags & DirtyState::kVertexBuffers) {
        for (UINT slot = 0; slot < state.vertexBufferSlotsInUse; ++slot) {
            const VertexBufferBinding& binding = state.vertexBuffers[slot];
            const GLuint name = binding.buffer ? binding.buffer->glName() : 0;
            glVertexArrayVertexBuffer(vertexArray, slot, name, name ? binding.offset : 0, GLsizei(binding.stride));
        }
    }
    if (dirty.flags & DirtyState::kIndexBuffer) glVertexArrayElementBuffer(vertexArray, state.indexBuffer ? state.indexBuffer->glName() : 0);

    if (glTopology() == GL_PATCHES) {
        const GLint controlPoints = GLint(state.topology - D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST + 1);
        if (controlPoints != patchVertices) {
            glPatchParameteri(GL_PATCH_VERTICES, controlPoints);
            patchVertices = controlPoints;
        }
    }
}

void ImmediateContext::applyRasterizer() {
    fixedFunction.applyRasterizer(state.rasterizerState ? state.rasterizerState->gl() : defaultRasterizer(),
                                  device.glContext().polygonOffsetClamp);
}

void ImmediateContext::applyViewportsAndScissors() {
    // GL window rows match D3D's (window_orientation.h), so rectangles pass unchanged.
    if (dirty.flags & DirtyState::kViewports) {
        for (UINT i = 0; i < state.viewportCount; ++i) {
            const D3D11_VIEWPORT& viewport = state.viewports[i];
            glViewportIndexedf(i, viewport.TopLeftX, viewport.TopLeftY, viewport.Width, viewport.Height);
            glDepthRangeIndexed(i, viewport.MinDepth, viewport.MaxDepth);
        }
    }
    if (dirty.flags & DirtyState::kScissors) {
        for (UINT i = 0; i < kViewportSlots; ++i) {
            const D3D11_RECT rect = i < state.scissorRectCount ? state.scissorRects[i] : D3D11_RECT{};
            glScissorIndexed(i, rect.left, rect.top, std::max<LONG>(0, rect.right - rect.left),
                             std::max<LONG>(0, rect.bottom - rect.top));
        }
    }
}

void ImmediateContext::applyBlend() {
    blendCache.apply(state.blendState ? state.blendState->gl() : defaultBlend(), writesColour, state.blendFactor);
}

void ImmediateContext::applyDepthStencil() {
    fixedFunction.applyDepthStencil(state.depthStencilState ? state.depthStencilState->gl() : defaultDepthStencil(),
                                    GLint(state.stencilReference));
}

bool ImmediateContext::applyRenderTargets() {
    FramebufferLayout layout;
    bool anyTarget = false;
    for (UINT slot = 0; slot < kRenderTargetSlots; ++slot) {
        if (const RenderTargetView* view = state.renderTargets[slot].get()) {
            layout.colours[slot] = {view->glTexture(), view->glLevel(), view->glLayer()};
            anyTarget = true;
        }
    }
    if (state.depthStencil) {
        layout.depth = {state.depthStencil->glTexture(), state.depthStencil->glLevel(), state.depthStencil->glLayer()};
        layout.depthAttachment = state.depthStencil->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        anyTarget = true;
    }
    unattachedBound = false;
    if (!anyTarget) return bindUnattachedFramebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers.framebufferFor(layout));
    return true;
}

namespace {

// A range is bound as glBindBufferRange of its 16-byte constants, cut to what the buffer holds;
// the robust context reads zero past it, as D3D reads zero past a bound range.
void bindConstantBuffer(GLuint binding, const ConstantBufferBinding& bound) {
    const Buffer* buffer = bound.buffer.get();
    if (!buffer || bound.whole) {
        glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer ? buffer->glName() : 0);
        return;
    }
    // A range of no constants, or one past the buffer's end, offers nothing to read.
    const std::uint64_t byteWidth = buffer->desc().ByteWidth;
    const std::uint64_t first = std::uint64_t(bound.firstConstant) * kBytesPerConstant;
    if (bound.constantCount == 0 || first >= byteWidth) {
        glBindBufferBase(GL_UNIFORM_BUFFER, binding, 0);
        return;
    }
    const std::uint64_t size = std::min(std::uint64_t(bound.constantCount) * kBytesPerConstant, byteWidth - first);
    glBindBufferRange(GL_UNIFORM_BUFFER, binding, buffer->glName(), GLintptr(first), GLsizeiptr(size));
}

}  // namespace

void ImmediateContext::applyConstantBuffers(ShaderStage stage) {
    std::uint32_t& changed = dirty.constantBuffers[std::size_t(stage)];
    for (UINT slot = 0; changed != 0 && slot < kConstantBufferSlots; ++slot) {
        const std::uint32_t bit = 1u << slot;
        if (!(changed & bit)) continue;
        changed &= ~bit;
        bindConstantBuffer(uniformBlockBinding(stage, slot), state.stage(stage).constantBuffers[slot]);
    }
}

void ImmediateContext::bindTextureUnit(GLuint unit, GLuint texture, GLuint sampler) {
    if (unit >= boundTextures.size()) return;
    if (boundTextures[unit] != texture) {
        glBindTextureUnit(unit, texture);
        boundTextures[unit] = texture;
    }
    if (boundSamplers[unit] != sampler) {
        glBindSampler(unit, sampler);
        boundSamplers[unit] = sampler;
    }
}

void ImmediateContext::applyTextures(ShaderStage stage, const LinkedProgram& linked) {
    bool& changed = dirty.textures[std::size_t(stage)];
    if (!changed) return;
    changed = false;
    const ContextState::Stage& bound = state.stage(stage);
    for (const hlsl::TextureSamplerPair& pair : linked.textureSamplerPairs[std::size_t(stage)]) {
        const ShaderResourceView* view = pair.textureSlot < kResourceSlots ? bound.resources[pair.textureSlot].get()
                                                                           : nullptr;
        GLuint sampler = 0;  // Load() reads texels without a sampler
        if (pair.samplerSlot != hlsl::TextureSamplerPair::kNoSampler) {
            const SamplerState* object = pair.samplerSlot < kSamplerSlots ? bound.samplers[pair.samplerSlot].get()
                                                                          : nullptr;
            sampler = object ? object->glSampler() : defaultSampler;
            if (view) sampler = samplerWithinMinLod(pair.textureUnit, *view, sampler);
        }
        bindTextureUnit(pair.textureUnit, view ? view->glTexture() : 0, sampler);
    }
}

bool ImmediateContext::prepareDraw() {
    // Device children released for the last time on other threads go first: none of them is bound.
    device.glThreadReleases().releaseAll();
    // The draw the program made (DrawIndexed forwards to DrawIndexedInstanced, but is named).
    const char* drawCall = device.glContext().debugOutput.site.method;
    if (!drawCall) drawCall = "Draw";
    if (dirty.flags & DirtyState::kProgram) applyProgram();
    if (!program) {
        device.debugLayer().report(msg::DrawWithoutProgram, drawCall);
        return false;
    }
    if (!glTopology()) {
        device.debugLayer().report(msg::DrawWithoutTopology, drawCall);
        return false;
    }
    // A framebuffer without attachments is as large as the viewports reach.
    if ((dirty.flags & DirtyState::kViewports) && unattachedBound) dirty.flags |= DirtyState::kRenderTargets;
    if (dirty.flags & DirtyState::kRenderTargets) {
        drawTargetsBound = applyRenderTargets();
        dirty.flags &= ~DirtyState::kRenderTargets;
    }
    // Stream output draws without render targets.
    if (!drawTargetsBound && !streamingOut()) {
        device.debugLayer().report(msg::DrawWithoutTargets, drawCall);
        return false;
    }
    applyInputAssembler();
    if (dirty.flags & DirtyState::kRasterizer) applyRasterizer();
    if (dirty.flags & (DirtyState::kViewports | DirtyState::kScissors)) applyViewportsAndScissors();
    if (dirty.flags & DirtyState::kBlend) applyBlend();
    if (dirty.flags & DirtyState::kDepthStencil) applyDepthStencil();
    dirty.flags = 0;
    // Most draws change a stage's constants or textures at most: the stages with nothing to
    // apply are passed over without a call.
    for (ShaderStage stage : kStages) {
        if (stage == ShaderStage::Compute) continue;
        const std::size_t index = std::size_t(stage);
        if (dirty.constantBuffers[index] != 0) applyConstantBuffers(stage);
        if (dirty.textures[index]) applyTextures(stage, *program);
        if (!program->storageBufferInputs[index].empty()) applyStorageInputs(stage, *program);
    }
    // Earlier writes are waited for before this draw's own views are noted as written.
    awaitShaderWrites(kDrawReads);
    applyUnorderedAccess(ShaderStage::Pixel, *program);
    beginDrawOutputs();
    return true;
}

UINT ImmediateContext::verticesPerGlDraw() const {
    const GlContext& gl = device.glContext();
    if (glTopology() != GL_PATCHES || gl.tessellatedVerticesPerDraw == 0) return std::numeric_limits<UINT>::max();
    return UINT(patchVertices) * patchesPerBatch(program->tessellationDomain, UINT(gl.maxTessellationLevel),
                                                 gl.tessellatedVerticesPerDraw);
}

void STDMETHODCALLTYPE ImmediateContext::Draw(UINT VertexCount, UINT StartVertexLocation) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (VertexCount == 0 || !fitsGlDraw(device.debugLayer(), "Draw", StartVertexLocation, VertexCount, 1)) return;
    if (!prepareDraw()) return;
    const GLenum mode = *glTopology();
    drawInBatches(VertexCount, verticesPerGlDraw(), [&](UINT first, UINT count) {
        glDrawArrays(mode, GLint(StartVertexLocation + first), GLsizei(count));
    });
    finishDraw();
}

void STDMETHODCALLTYPE ImmediateContext::DrawIndexed(UINT IndexCount, UINT StartIndexLocation, INT BaseVertexLocation) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    DrawIndexedInstanced(IndexCount, 1, StartIndexLocation, BaseVertexLocation, 0);
}

void STDMETHODCALLTYPE ImmediateContext::DrawInstanced(UINT VertexCountPerInstance, UINT InstanceCount,
                                                       UINT StartVertexLocation, UINT StartInstanceLocation) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (VertexCountPerInstance == 0 || InstanceCount == 0) return;
    if (!fitsGlDraw(device.debugLayer(), "DrawInstanced", StartVertexLocation, VertexCountPerInstance, InstanceCount) ||
        !prepareDraw()) {
        return;
    }
    const GLenum mode = *glTopology();
    drawInBatches(VertexCountPerInstance, verticesPerGlDraw(), [&](UINT first, UINT count) {
        glDrawArraysInstancedBaseInstance(mode, GLint(StartVertexLocation + first), GLsizei(count),
                                          GLsizei(InstanceCount), StartInstanceLocation);
    });
    finishDraw();
}

void STDMETHODCALLTYPE ImmediateContext::DrawIndexedInstanced(UINT IndexCountPerInstance, UINT InstanceCount,
                                                              UINT StartIndexLocation, INT BaseVertexLocation,
                                                              UINT StartInstanceLocation) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (IndexCountPerInstance == 0 || InstanceCount == 0) return;
    if (!fitsGlDraw(device.debugLayer(), "DrawIndexedInstanced", 0, IndexCountPerInstance, InstanceCount)) return;
    if (!state.indexBuffer || !state.indexBuffer->glName()) {
        return device.debugLayer().report(msg::DrawIndexedWithoutIndexBuffer);
    }
    if (!prepareDraw()) return;
    const GLenum mode = *glTopology();
    drawInBatches(IndexCountPerInstance, verticesPerGlDraw(), [&](UINT first, UINT count) {
        const size_t firstIndexByte = state.indexOffset + (size_t(StartIndexLocation) + first) * indexSizeOf(state.indexFormat);
        glDrawElementsInstancedBaseVertexBaseInstance(mode, GLsizei(count), indexTypeOf(state.indexFormat),
                                                      reinterpret_cast<const void*>(firstIndexByte),
                                                      GLsizei(InstanceCount), BaseVertexLocation,
                                                      StartInstanceLocation);
    });
    finishDraw();
}

void STDMETHODCALLTYPE ImmediateContext::Dispatch(UINT ThreadGroupCountX, UINT ThreadGroupCountY,
                                                  UINT ThreadGroupCountZ) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    dispatchGroups("ID3D11DeviceContext::Dispatch", ThreadGroupCountX, ThreadGroupCountY, ThreadGroupCountZ);
}

void ImmediateContext::dispatchGroups(const char* call, UINT x, UINT y, UINT z) {
    constexpr UINT kMaxGroups = D3D11_CS_DISPATCH_MAX_THREAD_GROUPS_PER_DIMENSION;
    if (x > kMaxGroups || y > kMaxGroups || z > kMaxGroups) {
        return device.debugLayer().report(msg::DispatchTooManyGroups, call, x, y, z, kMaxGroups);
    }
    if (x == 0 || y == 0 || z == 0 || !prepareDispatch(call)) return;
    glDispatchCompute(x, y, z);
}

bool ImmediateContext::prepareDispatch(const char* call) {
    device.glThreadReleases().releaseAll();
    ID3D11ComputeShader* shader = shaderOf<ID3D11ComputeShader>(ShaderStage::Compute);
    if (!shader) {
        device.debugLayer().report(msg::DispatchWithoutComputeShader, call);
        return false;
    }
    const LinkedProgram* compute = device.programCache().find(shader);
    if (!compute) return false;
    glUseProgram(compute->program);
    // The graphics program goes back in at the next draw.
    dirty.flags |= DirtyState::kProgram;
    applyConstantBuffers(ShaderStage::Compute);
    dirty.texturesOf(ShaderStage::Compute);
    applyTextures(ShaderStage::Compute, *compute);
    applyStorageInputs(ShaderStage::Compute, *compute);
    awaitShaderWrites(kDispatchReads);
    applyUnorderedAccess(ShaderStage::Compute, *compute);
    return true;
}

}  // namespace platform::d3d11
