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
    debug.report(DebugSeverity::Error,
                 "ID3D11DeviceContext::%s: start %u, count %u and %u instances are past what one draw can address; "
                 "call dropped",
                 call, start, count, instances);
    return false;
}

}  // namespace

std::optional<GLenum> ImmediateContext::glTopology() const {
    switch (topology) {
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
        if (topology >= D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST &&
            topology <= D3D11_PRIMITIVE_TOPOLOGY_32_CONTROL_POINT_PATCHLIST) {
            return GL_PATCHES;
        }
        return std::nullopt;
    }
}

void ImmediateContext::applyProgram() {
    program = device.programCache().find(shaderOf<ID3D11VertexShader>(0), shaderOf<ID3D11HullShader>(1),
                                         shaderOf<ID3D11DomainShader>(2), shaderOf<ID3D11GeometryShader>(3),
                                         shaderOf<ID3D11PixelShader>(4));
    glUseProgram(program ? program->program : 0);
    for (Stage& stage : stages) stage.texturesDirty = true;
    const bool pixelShaderBound = shaderOf<ID3D11PixelShader>(4) != nullptr;
    if (pixelShaderBound != writesColour) {
        writesColour = pixelShaderBound;
        dirty |= kDirtyBlend;
    }
}

void ImmediateContext::applyInputAssembler() {
    if (dirty & kDirtyInputLayout) {
        for (GLuint location : enabledAttributes) glDisableVertexArrayAttrib(vertexArray, location);
        enabledAttributes.clear();
        if (inputLayout) {
            for (const VertexAttribute& attribute : static_cast<InputLayout*>(inputLayout.get())->attributes()) {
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
    if (dirty & kDirtyVertexBuffers) {
        for (UINT slot = 0; slot < vertexBufferSlotsInUse; ++slot) {
            const VertexBufferBinding& binding = vertexBuffers[slot];
            const GLuint name = binding.buffer ? binding.buffer->glName() : 0;
            glVertexArrayVertexBuffer(vertexArray, slot, name, name ? binding.offset : 0, GLsizei(binding.stride));
        }
    }
    if (dirty & kDirtyIndexBuffer) glVertexArrayElementBuffer(vertexArray, indexBuffer ? indexBuffer->glName() : 0);

    if (glTopology() == GL_PATCHES) {
        const GLint controlPoints = GLint(topology - D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST + 1);
        if (controlPoints != patchVertices) {
            glPatchParameteri(GL_PATCH_VERTICES, controlPoints);
            patchVertices = controlPoints;
        }
    }
}

void ImmediateContext::applyRasterizer() {
    const GlRasterizer& state = rasterizerState ? rasterizerState->gl() : defaultRasterizer();
    glPolygonMode(GL_FRONT_AND_BACK, state.polygonMode);
    if (state.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cullFace);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glFrontFace(state.frontFace);
    // Depth bias applies to every fill mode, wireframe included.
    const bool bias = state.depthBias != 0.0f || state.slopeScaledDepthBias != 0.0f;
    for (GLenum mode : {GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT}) {
        if (bias) glEnable(mode); else glDisable(mode);
    }
    if (bias) {
        PFNGLPOLYGONOFFSETCLAMPPROC clamped = device.glContext().polygonOffsetClamp;
        if (clamped && state.depthBiasClamp != 0.0f) {
            clamped(state.slopeScaledDepthBias, state.depthBias, state.depthBiasClamp);
        } else {
            glPolygonOffset(state.slopeScaledDepthBias, state.depthBias);
        }
    }
    if (state.depthClamp) glEnable(GL_DEPTH_CLAMP); else glDisable(GL_DEPTH_CLAMP);
    if (state.scissor) glEnable(GL_SCISSOR_TEST); else glDisable(GL_SCISSOR_TEST);
}

void ImmediateContext::applyViewportsAndScissors() {
    // Under the upper-left clip origin GL window rows match D3D's, so rectangles pass unchanged.
    if (dirty & kDirtyViewports) {
        for (UINT i = 0; i < viewportCount; ++i) {
            const D3D11_VIEWPORT& viewport = viewports[i];
            glViewportIndexedf(i, viewport.TopLeftX, viewport.TopLeftY, viewport.Width, viewport.Height);
            glDepthRangeIndexed(i, viewport.MinDepth, viewport.MaxDepth);
        }
    }
    if (dirty & kDirtyScissors) {
        for (UINT i = 0; i < kViewportSlots; ++i) {
            const D3D11_RECT rect = i < scissorRectCount ? scissorRects[i] : D3D11_RECT{};
            glScissorIndexed(i, rect.left, rect.top, std::max<LONG>(0, rect.right - rect.left),
                             std::max<LONG>(0, rect.bottom - rect.top));
        }
    }
}

void ImmediateContext::applyBlend() {
    const GlBlend& state = blendState ? blendState->gl() : defaultBlend();
    for (GLuint i = 0; i < kRenderTargetSlots; ++i) {
        const GlBlendTarget& target = state.targets[i];
        if (target.enabled) {
            glEnablei(GL_BLEND, i);
            glBlendFuncSeparatei(i, target.sourceColour, target.destinationColour, target.sourceAlpha,
                                 target.destinationAlpha);
            glBlendEquationSeparatei(i, target.colourEquation, target.alphaEquation);
        } else {
            glDisablei(GL_BLEND, i);
        }
        glColorMaski(i, writesColour && target.writeRed, writesColour && target.writeGreen,
                     writesColour && target.writeBlue, writesColour && target.writeAlpha);
    }
    glBlendColor(blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]);
    if (state.alphaToCoverage) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); else glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

void ImmediateContext::applyDepthStencil() {
    const GlDepthStencil& state = depthStencilState ? depthStencilState->gl() : defaultDepthStencil();
    if (state.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(state.depthFunction);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state.depthWrite);
    if (state.stencilTest) {
        glEnable(GL_STENCIL_TEST);
        glStencilFuncSeparate(GL_FRONT, state.front.function, GLint(stencilReference), state.readMask);
        glStencilFuncSeparate(GL_BACK, state.back.function, GLint(stencilReference), state.readMask);
        glStencilOpSeparate(GL_FRONT, state.front.fail, state.front.depthFail, state.front.pass);
        glStencilOpSeparate(GL_BACK, state.back.fail, state.back.depthFail, state.back.pass);
        glStencilMask(state.writeMask);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

bool ImmediateContext::applyRenderTargets() {
    FramebufferLayout layout;
    bool anyTarget = false;
    for (UINT slot = 0; slot < kRenderTargetSlots; ++slot) {
        if (const RenderTargetView* view = renderTargets[slot].get()) {
            layout.colours[slot] = {view->glTexture(), view->glLevel(), view->glLayer()};
            anyTarget = true;
        }
    }
    if (depthStencil) {
        layout.depth = {depthStencil->glTexture(), depthStencil->glLevel(), depthStencil->glLayer()};
        layout.depthAttachment = depthStencil->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        anyTarget = true;
    }
    unattachedBound = false;
    if (!anyTarget) return bindUnattachedFramebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers.framebufferFor(layout));
    return true;
}

void ImmediateContext::applyConstantBuffers(int stage) {
    Stage& state = stages[stage];
    for (UINT slot = 0; state.dirtyConstantBuffers != 0 && slot < kConstantBufferSlots; ++slot) {
        const std::uint32_t bit = 1u << slot;
        if (!(state.dirtyConstantBuffers & bit)) continue;
        state.dirtyConstantBuffers &= ~bit;
        const Buffer* buffer = state.constantBuffers[slot].get();
        glBindBufferBase(GL_UNIFORM_BUFFER, uniformBlockBinding(stage, slot), buffer ? buffer->glName() : 0);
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

void ImmediateContext::applyTextures(int stage, const LinkedProgram& linked) {
    Stage& state = stages[stage];
    if (!state.texturesDirty) return;
    state.texturesDirty = false;
    for (const hlsl::TextureSamplerPair& pair : linked.textureSamplerPairs[stage]) {
        const ShaderResourceView* view = pair.textureSlot < kResourceSlots ? state.resources[pair.textureSlot].get()
                                                                           : nullptr;
        GLuint sampler = 0;  // Load() reads texels without a sampler
        if (pair.samplerSlot != hlsl::TextureSamplerPair::kNoSampler) {
            const SamplerState* bound = pair.samplerSlot < kSamplerSlots ? state.samplers[pair.samplerSlot].get()
                                                                         : nullptr;
            sampler = bound ? bound->glSampler() : defaultSampler;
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
    if (dirty & kDirtyProgram) applyProgram();
    if (!program || !glTopology()) {
        device.debugLayer().report(DebugSeverity::Error, "ID3D11DeviceContext::%s: %s; draw dropped", drawCall,
                                   !program ? "the bound shaders do not make a program (is a vertex shader set?)"
                                            : "no primitive topology GL can draw is set");
        return false;
    }
    // A framebuffer without attachments is as large as the viewports reach.
    if ((dirty & kDirtyViewports) && unattachedBound) dirty |= kDirtyRenderTargets;
    if (dirty & kDirtyRenderTargets) {
        drawTargetsBound = applyRenderTargets();
        dirty &= ~kDirtyRenderTargets;
    }
    // Stream output draws without render targets.
    if (!drawTargetsBound && !streamingOut()) {
        device.debugLayer().report(DebugSeverity::Warning, "ID3D11DeviceContext::%s: no render target, "
                                   "depth-stencil view, unordered-access view or stream-output target is bound; "
                                   "draw dropped", drawCall);
        return false;
    }
    applyInputAssembler();
    if (dirty & kDirtyRasterizer) applyRasterizer();
    if (dirty & (kDirtyViewports | kDirtyScissors)) applyViewportsAndScissors();
    if (dirty & kDirtyBlend) applyBlend();
    if (dirty & kDirtyDepthStencil) applyDepthStencil();
    dirty = 0;
    for (int stage = 0; stage < kComputeStage; ++stage) {
        applyConstantBuffers(stage);
        applyTextures(stage, *program);
        applyStorageInputs(stage, *program);
    }
    // Earlier writes are waited for before this draw's own views are noted as written.
    awaitShaderWrites(kDrawReads);
    applyUnorderedAccess(kPixelStage, *program);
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
    if (!indexBuffer || !indexBuffer->glName()) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::DrawIndexedInstanced: no index buffer is bound; "
                                          "call dropped");
    }
    if (!prepareDraw()) return;
    const GLenum mode = *glTopology();
    drawInBatches(IndexCountPerInstance, verticesPerGlDraw(), [&](UINT first, UINT count) {
        const size_t firstIndexByte = indexOffset + (size_t(StartIndexLocation) + first) * indexSizeOf(indexFormat);
        glDrawElementsInstancedBaseVertexBaseInstance(mode, GLsizei(count), indexTypeOf(indexFormat),
                                                      reinterpret_cast<const void*>(firstIndexByte),
                                                      GLsizei(InstanceCount), BaseVertexLocation,
                                                      StartInstanceLocation);
    });
    finishDraw();
}

void STDMETHODCALLTYPE ImmediateContext::Dispatch(UINT ThreadGroupCountX, UINT ThreadGroupCountY,
                                                  UINT ThreadGroupCountZ) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (ThreadGroupCountX == 0 || ThreadGroupCountY == 0 || ThreadGroupCountZ == 0 || !prepareDispatch()) return;
    glDispatchCompute(ThreadGroupCountX, ThreadGroupCountY, ThreadGroupCountZ);
}

bool ImmediateContext::prepareDispatch() {
    device.glThreadReleases().releaseAll();
    const LinkedProgram* compute = device.programCache().find(shaderOf<ID3D11ComputeShader>(kComputeStage));
    if (!compute) return false;
    glUseProgram(compute->program);
    // The graphics program goes back in at the next draw.
    dirty |= kDirtyProgram;
    applyConstantBuffers(kComputeStage);
    stages[kComputeStage].texturesDirty = true;
    applyTextures(kComputeStage, *compute);
    applyStorageInputs(kComputeStage, *compute);
    awaitShaderWrites(kDispatchReads);
    applyUnorderedAccess(kComputeStage, *compute);
    return true;
}

}  // namespace platform::d3d11
