// Unordered-access views on the compute and pixel stages, the structured and raw buffers shaders
// read, their clears and counters, dispatch with arguments from a buffer, and the memory barriers
// that make shader writes visible to whatever reads the resource next.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/gl/program_cache.h"
#include "d3d11/views/unordered_access_view.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kKeepCounter = UINT(-1);
constexpr UINT kDispatchArgumentBytes = 3 * sizeof(UINT);

// The bits of one channel of a typed view, as ClearUnorderedAccessViewUint writes them: each
// value's low bits, packed into the texel as D3D lays it out (the GL transfer format of the
// format describes the same bytes).
struct ChannelLayout {
    UINT count = 0;
    UINT bits[4] = {};
};

ChannelLayout channelsOf(const FormatInfo& format) {
    switch (format.internalFormat) {
    case GL_R11F_G11F_B10F: return {3, {11, 11, 10, 0}};
    case GL_RGB10_A2:
    case GL_RGB10_A2UI: return {4, {10, 10, 10, 2}};
    default: break;
    }
    UINT count = 1;
    switch (format.pixelFormat) {
    case GL_RG:
    case GL_RG_INTEGER: count = 2; break;
    case GL_RGBA:
    case GL_RGBA_INTEGER: count = 4; break;
    default: break;
    }
    const UINT bits = format.bytesPerElement * 8 / count;
    return {count, {bits, bits, bits, bits}};
}

std::vector<std::uint8_t> texelOfBits(const FormatInfo& format, const UINT values[4]) {
    const ChannelLayout layout = channelsOf(format);
    std::vector<std::uint8_t> texel(format.bytesPerElement, 0);
    if (layout.bits[0] >= 8 && layout.bits[0] % 8 == 0 && layout.bits[1] == layout.bits[0]) {
        const UINT bytes = layout.bits[0] / 8;
        for (UINT c = 0; c < layout.count; ++c) std::memcpy(texel.data() + c * bytes, &values[c], bytes);
        return texel;
    }
    std::uint32_t packed = 0;
    UINT shift = 0;
    for (UINT c = 0; c < layout.count; ++c) {
        packed |= (values[c] & ((1u << layout.bits[c]) - 1u)) << shift;
        shift += layout.bits[c];
    }
    std::memcpy(texel.data(), &packed, texel.size());
    return texel;
}

// Fills the view's subresources (or the bytes of a buffer view) with one texel given in the
// transfer format and type.
void clearView(const UnorderedAccessView& view, GLenum transferFormat, GLenum transferType, const void* texel) {
    const BufferViewRange& bytes = view.bufferRange();
    if (bytes.buffer) {
        const GLenum internalFormat = view.isImage() ? view.imageFormat() : GL_R32UI;
        glClearNamedBufferSubData(bytes.buffer->glName(), internalFormat, bytes.firstByte, bytes.byteCount,
                                  transferFormat, transferType, texel);
        return;
    }
    // The clear goes through the texture the view binds, so it is read in the view's format: the
    // texture itself, or a texture view that starts at the view's level and first slice.
    TextureStorage& texture = *view.textureStorage();
    const ViewRange& range = view.range();
    const UINT level = range.firstLevel;
    const bool own = view.imageTexture() == texture.glName();
    const bool volume = range.target == GL_TEXTURE_3D;
    const bool oneDimensional = range.target == GL_TEXTURE_1D || range.target == GL_TEXTURE_1D_ARRAY;
    // GL addresses the slices of a 1D array as rows, of other arrays and volumes as depth.
    const GLint firstSlice = volume || !own ? 0 : GLint(range.firstSlice);
    const GLsizei slices = volume ? GLsizei(texture.depthOf(level)) : GLsizei(range.sliceCount);
    glClearTexSubImage(view.imageTexture(), view.imageLevel(), 0, oneDimensional ? firstSlice : 0,
                       oneDimensional ? 0 : firstSlice, GLsizei(texture.widthOf(level)),
                       oneDimensional ? slices : GLsizei(texture.heightOf(level)), oneDimensional ? 1 : slices,
                       transferFormat, transferType, texel);
}

// The hidden counters of append and counter views start where the initial counts say; -1 keeps
// a counter as it is.
void setCounters(ID3D11UnorderedAccessView* const* views, UINT count, const UINT* initialCounts) {
    for (UINT i = 0; views && initialCounts && i < count; ++i) {
        if (views[i] && initialCounts[i] != kKeepCounter) {
            static_cast<UnorderedAccessView*>(views[i])->setCounter(initialCounts[i]);
        }
    }
}

}  // namespace

void ImmediateContext::awaitShaderWrites(GLbitfield reads) {
    const GLbitfield barrier = pendingShaderWrites & reads;
    if (!barrier) return;
    glMemoryBarrier(barrier);
    pendingShaderWrites &= ~barrier;
}

bool ImmediateContext::bindUnattachedFramebuffer() {
    bool anyView = false;
    for (const auto& view : state.pixelUnorderedAccess) anyView = anyView || view;
    if (!anyView) return false;
    // D3D rasterizes into unordered-access views alone over the viewports; a GL framebuffer
    // without attachments takes its size from its default width and height.
    GLint width = 1;
    GLint height = 1;
    for (UINT i = 0; i < state.viewportCount; ++i) {
        width = std::max(width, GLint(std::ceil(state.viewports[i].TopLeftX + state.viewports[i].Width)));
        height = std::max(height, GLint(std::ceil(state.viewports[i].TopLeftY + state.viewports[i].Height)));
    }
    width = std::min(width, GLint(D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION));
    height = std::min(height, GLint(D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION));
    if (!unattachedFramebuffer) glCreateFramebuffers(1, &unattachedFramebuffer);
    glNamedFramebufferParameteri(unattachedFramebuffer, GL_FRAMEBUFFER_DEFAULT_WIDTH, width);
    glNamedFramebufferParameteri(unattachedFramebuffer, GL_FRAMEBUFFER_DEFAULT_HEIGHT, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, unattachedFramebuffer);
    unattachedBound = true;
    return true;
}

void ImmediateContext::applyUnorderedAccess(ShaderStage stage, const LinkedProgram& linked) {
    const ContextState::UnorderedAccessSlots& slots =
        stage == ShaderStage::Compute ? state.computeUnorderedAccess : state.pixelUnorderedAccess;
    bool writes = false;
    for (const hlsl::UnorderedAccessBinding& binding : linked.unorderedAccess[std::size_t(stage)]) {
        const UnorderedAccessView* view = slots[binding.slot].get();
        const bool image = binding.kind == hlsl::UnorderedAccessKind::Image;
        // Translated bytecode reads and writes every buffer view, typed ones included, as a
        // storage buffer of its bytes; a view of another kind than the shader declares binds
        // nothing, as D3D leaves it undefined.
        const BufferViewRange* bytes = view && !image && view->bufferRange().buffer ? &view->bufferRange() : nullptr;
        if (image ? view && view->isImage() : bytes != nullptr) {
            writes = true;
            if (image) {
                glBindImageTexture(binding.binding, view->imageTexture(), view->imageLevel(), view->imageLayered(), 0,
                                   GL_READ_WRITE, view->imageFormat());
            } else {
                glBindBufferRange(GL_SHADER_STORAGE_BUFFER, binding.binding, bytes->buffer->glName(), bytes->firstByte,
                                  bytes->byteCount);
            }
        } else if (image) {
            glBindImageTexture(binding.binding, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        } else {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding.binding, 0);
        }
        if (binding.counter) {
            const GLuint counter = view && !image ? view->counterBuffer() : 0;
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding.counterBinding, counter);
        }
    }
    // Whatever reads the written resources next waits for these writes (see awaitShaderWrites).
    if (writes) pendingShaderWrites = GL_ALL_BARRIER_BITS;
}

void ImmediateContext::applyStorageInputs(ShaderStage stage, const LinkedProgram& linked) {
    const ContextState::Stage& bound = state.stage(stage);
    for (const hlsl::StorageBufferInput& input : linked.storageBufferInputs[std::size_t(stage)]) {
        const ShaderResourceView* view = input.textureSlot < kResourceSlots ? bound.resources[input.textureSlot].get()
                                                                            : nullptr;
        const BufferViewRange* bytes = view && view->storageRange().buffer ? &view->storageRange() : nullptr;
        if (bytes) {
            glBindBufferRange(GL_SHADER_STORAGE_BUFFER, input.binding, bytes->buffer->glName(), bytes->firstByte,
                              bytes->byteCount);
        } else {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, input.binding, 0);
        }
    }
}

void STDMETHODCALLTYPE ImmediateContext::CSSetUnorderedAccessViews(UINT StartSlot, UINT NumUAVs,
                                                                   ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
                                                                   const UINT* pUAVInitialCounts) {
    if (!binder.setComputeUnorderedAccessViews(StartSlot, NumUAVs, ppUnorderedAccessViews)) return;
    setCounters(ppUnorderedAccessViews, NumUAVs, pUAVInitialCounts);
}

void STDMETHODCALLTYPE ImmediateContext::OMSetRenderTargetsAndUnorderedAccessViews(
    UINT NumRTVs, ID3D11RenderTargetView* const* ppRenderTargetViews, ID3D11DepthStencilView* pDepthStencilView,
    UINT UAVStartSlot, UINT NumUAVs, ID3D11UnorderedAccessView* const* ppUnorderedAccessViews,
    const UINT* pUAVInitialCounts) {
    if (!binder.setRenderTargetsAndUnorderedAccessViews(NumRTVs, ppRenderTargetViews, pDepthStencilView, UAVStartSlot,
                                                        NumUAVs, ppUnorderedAccessViews)) {
        return;
    }
    if (NumUAVs != D3D11_KEEP_UNORDERED_ACCESS_VIEWS) setCounters(ppUnorderedAccessViews, NumUAVs, pUAVInitialCounts);
}

void STDMETHODCALLTYPE ImmediateContext::ClearUnorderedAccessViewUint(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                                      const UINT Values[4]) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    auto* view = static_cast<UnorderedAccessView*>(pUnorderedAccessView);
    if (!view || !Values) {
        return device.debugLayer().report(msg::ClearUnorderedAccessViewUintNullArgument,
                                          view ? "Values" : "pUnorderedAccessView");
    }
    if (&view->device() != &device) {
        return device.debugLayer().report(msg::ClearViewOfAnotherDevice,
                                          "ID3D11DeviceContext::ClearUnorderedAccessViewUint");
    }
    awaitShaderWrites(kTransferReads);
    if (const FormatInfo* format = view->viewFormat()) {
        // Each channel takes the low bits of its value, whatever the format's type.
        const std::vector<std::uint8_t> texel = texelOfBits(*format, Values);
        clearView(*view, format->pixelFormat, format->pixelType, texel.data());
    } else {
        // Structured and raw views: every 32 bits take the first value.
        clearView(*view, GL_RED_INTEGER, GL_UNSIGNED_INT, &Values[0]);
    }
}

void STDMETHODCALLTYPE ImmediateContext::ClearUnorderedAccessViewFloat(ID3D11UnorderedAccessView* pUnorderedAccessView,
                                                                       const FLOAT Values[4]) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    constexpr const char* kCall = "ID3D11DeviceContext::ClearUnorderedAccessViewFloat";
    auto* view = static_cast<UnorderedAccessView*>(pUnorderedAccessView);
    if (!view || !Values) {
        return device.debugLayer().report(msg::ClearUnorderedAccessViewFloatNullArgument, kCall,
                                          view ? "Values" : "pUnorderedAccessView");
    }
    if (&view->device() != &device) {
        return device.debugLayer().report(msg::ClearViewOfAnotherDevice, kCall);
    }
    // Float, UNORM and SNORM views only; GL converts the values to the format as D3D does.
    const FormatInfo* format = view->viewFormat();
    if (!format || format->integer) {
        return device.debugLayer().report(msg::ClearUnorderedAccessViewFloatFormat, kCall,
                                          format ? "of an integer format" : "structured or raw");
    }
    awaitShaderWrites(kTransferReads);
    clearView(*view, GL_RGBA, GL_FLOAT, Values);
}

void STDMETHODCALLTYPE ImmediateContext::CopyStructureCount(ID3D11Buffer* pDstBuffer, UINT DstAlignedByteOffset,
                                                            ID3D11UnorderedAccessView* pSrcView) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    constexpr const char* kCall = "ID3D11DeviceContext::CopyStructureCount";
    auto* destination = static_cast<Buffer*>(pDstBuffer);
    auto* view = static_cast<UnorderedAccessView*>(pSrcView);
    if (!destination || !view || !view->counterBuffer()) {
        return device.debugLayer().report(msg::CopyStructureCountArguments, kCall,
                                          !destination ? "pDstBuffer is null"
                                          : !view      ? "pSrcView is null"
                                                       : "pSrcView is not an append or counter view");
    }
    const UINT byteWidth = destination->desc().ByteWidth;
    if (DstAlignedByteOffset % 4 != 0 || DstAlignedByteOffset > byteWidth || byteWidth - DstAlignedByteOffset < 4) {
        return device.debugLayer().report(msg::CopyStructureCountOffset, kCall, DstAlignedByteOffset, byteWidth);
    }
    awaitShaderWrites(kTransferReads);
    destination->copyFromGl(view->counterBuffer(), 0, DstAlignedByteOffset, sizeof(UINT));
}

void STDMETHODCALLTYPE ImmediateContext::DispatchIndirect(ID3D11Buffer* pBufferForArgs, UINT AlignedByteOffsetForArgs) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    auto* arguments = static_cast<Buffer*>(pBufferForArgs);
    const UINT byteWidth = arguments ? arguments->desc().ByteWidth : 0;
    if (!arguments || !(arguments->desc().MiscFlags & D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS) ||
        !arguments->glName() || AlignedByteOffsetForArgs % 4 != 0 || AlignedByteOffsetForArgs > byteWidth ||
        byteWidth - AlignedByteOffsetForArgs < kDispatchArgumentBytes) {
        return device.debugLayer().report(msg::DispatchIndirectArguments, AlignedByteOffsetForArgs);
    }
    // Group counts the driver is handed must be known to be within D3D's limit: arguments the GPU
    // may have written are read back first, the ones the CPU wrote are checked where they are.
    UINT groups[3];
    if (!arguments->readCpuWrittenBytes(AlignedByteOffsetForArgs, sizeof groups, groups)) {
        awaitShaderWrites(kTransferReads);
        glGetNamedBufferSubData(arguments->glName(), GLintptr(AlignedByteOffsetForArgs), sizeof groups, groups);
    }
    dispatchGroups("ID3D11DeviceContext::DispatchIndirect", groups[0], groups[1], groups[2]);
}

}  // namespace platform::d3d11
