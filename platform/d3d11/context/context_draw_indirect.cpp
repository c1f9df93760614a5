// DrawInstancedIndirect and DrawIndexedInstancedIndirect. GL's indirect commands lay their
// arguments out as D3D does (counts, first vertex or index, base vertex, first instance), so the
// arguments stay in the buffer and are read where the draw runs.
#include <cstdint>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kInstancedArgumentBytes = 4 * sizeof(UINT);
constexpr UINT kIndexedArgumentBytes = 5 * sizeof(UINT);

// The buffer holding the arguments, or null when the draw is dropped (and the reason reported):
// it must have been created for draw arguments, and the arguments must lie inside it at a
// four-byte aligned offset.
Buffer* argumentBufferOf(DebugLayer& debug, const char* call, ID3D11Buffer* buffer, UINT offset, UINT size) {
    auto* arguments = static_cast<Buffer*>(buffer);
    if (!arguments) {
        debug.report(msg::DrawIndirectNullArguments, call);
        return nullptr;
    }
    if (!(arguments->desc().MiscFlags & D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS)) {
        debug.report(msg::DrawIndirectNotArgumentBuffer, call);
        return nullptr;
    }
    const UINT byteWidth = arguments->desc().ByteWidth;
    if (offset % 4 != 0 || offset > byteWidth || size > byteWidth - offset) {
        debug.report(msg::DrawIndirectOffset, call, offset, size, byteWidth);
        return nullptr;
    }
    if (!arguments->glName()) {
        debug.report(msg::DrawIndirectStagingArguments, call);
        return nullptr;
    }
    return arguments;
}

const void* byteOffset(UINT offset) { return reinterpret_cast<const void*>(std::uintptr_t(offset)); }

}  // namespace

void STDMETHODCALLTYPE ImmediateContext::DrawInstancedIndirect(ID3D11Buffer* pBufferForArgs,
                                                               UINT AlignedByteOffsetForArgs) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    Buffer* arguments = argumentBufferOf(device.debugLayer(), "DrawInstancedIndirect", pBufferForArgs,
                                         AlignedByteOffsetForArgs, kInstancedArgumentBytes);
    if (!arguments || !prepareDraw()) return;
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments->glName());
    glDrawArraysIndirect(*glTopology(), byteOffset(AlignedByteOffsetForArgs));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    finishDraw();
}

void STDMETHODCALLTYPE ImmediateContext::DrawIndexedInstancedIndirect(ID3D11Buffer* pBufferForArgs,
                                                                      UINT AlignedByteOffsetForArgs) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    Buffer* arguments = argumentBufferOf(device.debugLayer(), "DrawIndexedInstancedIndirect", pBufferForArgs,
                                         AlignedByteOffsetForArgs, kIndexedArgumentBytes);
    if (!arguments) return;
    if (!state.indexBuffer || !state.indexBuffer->glName()) {
        return device.debugLayer().report(msg::DrawIndexedIndirectWithoutIndexBuffer);
    }
    if (state.indexOffset != 0) {
        // GL's element buffer has no byte offset of its own: the arguments are read back and the
        // draw is made directly, where the offset applies.
        UINT values[5] = {};
        glGetNamedBufferSubData(arguments->glName(), AlignedByteOffsetForArgs, kIndexedArgumentBytes, values);
        DrawIndexedInstanced(values[0], values[1], values[2], INT(values[3]), values[4]);
        return;
    }
    if (!prepareDraw()) return;
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments->glName());
    glDrawElementsIndirect(*glTopology(), state.indexFormat == DXGI_FORMAT_R16_UINT ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           byteOffset(AlignedByteOffsetForArgs));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    finishDraw();
}

}  // namespace platform::d3d11
