// Stream-output targets, DrawAuto and predicated rendering.
//
// A draw with a stream-output geometry object bound and targets set runs under GL transform
// feedback, each buffer bound from where its filled size ends (stream_output_fill.h), so draws
// append one after another as in D3D. Each draw counts what it wrote; DrawAuto and the next
// draw into a buffer read that count. A predicate becomes GL conditional rendering: D3D skips
// the draw when the predicate's data equals PredicateValue, which for TRUE is GL's inverted mode.
#include <algorithm>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/gl/program_cache.h"
#include "d3d11/queries/query.h"
#include "d3d11/pipeline/shader.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kAppend = UINT(-1);

UINT verticesPerPrimitive(GLenum primitive) {
    switch (primitive) {
        case GL_POINTS: return 1;
        case GL_LINES: return 2;
        default: return 3;
    }
}

// Transform feedback takes the base type of what the draw's topology assembles.
GLenum primitiveOfTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
    switch (topology) {
        case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
        case D3D11_PRIMITIVE_TOPOLOGY_LINELIST:
        case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP:
        case D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ:
        case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ: return GL_LINES;
        default: return GL_TRIANGLES;
    }
}

}  // namespace

void STDMETHODCALLTYPE ImmediateContext::SOSetTargets(UINT NumBuffers, ID3D11Buffer* const* ppSOTargets,
                                                      const UINT* pOffsets) {
    if (!binder.setStreamOutputTargets(NumBuffers, ppSOTargets)) return;
    for (UINT slot = 0; slot < NumBuffers && ppSOTargets; ++slot) {
        Buffer* target = state.streamOutputTargets[slot].get();
        const UINT offset = pOffsets ? pOffsets[slot] : 0;
        // -1 appends after what earlier stream output left in the buffer.
        if (target && offset != kAppend) target->streamOutputFill().restartAt(offset);
    }
}

void STDMETHODCALLTYPE ImmediateContext::DrawAuto() {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    const VertexBufferBinding& binding = state.vertexBuffers[0];
    if (!binding.buffer || !(binding.buffer->desc().BindFlags & D3D11_BIND_STREAM_OUTPUT)) {
        return device.debugLayer().report(msg::DrawAutoWithoutStreamOutput);
    }
    if (binding.stride == 0) return;
    const std::uint64_t filled = binding.buffer->streamOutputFill().filledBytes();
    const std::uint64_t bytes = std::min<std::uint64_t>(filled, binding.buffer->desc().ByteWidth);
    if (bytes <= binding.offset) return;
    const std::uint64_t vertices = (bytes - binding.offset) / binding.stride;
    Draw(UINT(std::min<std::uint64_t>(vertices, UINT(-1))), 0);
}

void STDMETHODCALLTYPE ImmediateContext::SetPredication(ID3D11Predicate* pPredicate, BOOL PredicateValue) {
    binder.setPredication(pPredicate, PredicateValue);
}

void ImmediateContext::trackStreamOutputQuery(Query& query, bool open) {
    auto found = std::find_if(openStreamOutputQueries.begin(), openStreamOutputQueries.end(),
                              [&query](const ComRef<Query>& tracked) { return tracked.get() == &query; });
    if (!open) {
        if (found != openStreamOutputQueries.end()) openStreamOutputQueries.erase(found);
    } else if (found == openStreamOutputQueries.end()) {
        openStreamOutputQueries.push_back(ComRef<Query>::share(&query));
    }
}

bool ImmediateContext::streamingOut() const {
    const ShaderCode* geometry = shaderCodeOf(shaderOf<ID3D11GeometryShader>(ShaderStage::Geometry));
    if (!geometry || !geometry->streamOutput()) return false;
    return std::any_of(state.streamOutputTargets.begin(), state.streamOutputTargets.end(),
                       [](const ComRef<Buffer>& target) { return static_cast<bool>(target); });
}

void ImmediateContext::beginDrawOutputs() {
    // A predicate still between Begin and End has no data yet: the draw runs.
    if (state.predicate && state.predicate->isIssued()) {
        glBeginConditionalRender(state.predicate->conditionQuery(), state.predicateValue ? GL_QUERY_WAIT_INVERTED : GL_QUERY_WAIT);
        drawConditional = true;
    }
    const ShaderCode* geometry = shaderCodeOf(shaderOf<ID3D11GeometryShader>(ShaderStage::Geometry));
    const StreamOutputLayout* layout = geometry ? geometry->streamOutput() : nullptr;
    drawDiscards = !drawTargetsBound || (layout && !layout->rasterizes());
    if (drawDiscards) glEnable(GL_RASTERIZER_DISCARD);
    if (!layout || !program->streamsOut || !streamingOut()) return;

    // Every buffer the declaration writes must be bound and have room; otherwise nothing is
    // written, and a buffer already full overflows.
    for (UINT slot = 0; slot < D3D11_SO_BUFFER_SLOT_COUNT; ++slot) {
        if (!layout->usesSlot(slot)) continue;
        Buffer* target = state.streamOutputTargets[slot].get();
        const std::uint64_t size = target ? target->desc().ByteWidth / 4 * 4 : 0;
        const std::uint64_t offset = target ? target->streamOutputFill().filledBytes() : 0;
        drawFindsBufferFull = target && offset >= size;
        if (!target || offset % 4 != 0 || offset >= size) return;
        glBindBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, slot, target->glName(), GLintptr(offset),
                          GLsizeiptr(size - offset));
    }
    drawFeedbackPrimitive = program->streamOutputPrimitive ? program->streamOutputPrimitive : primitiveOfTopology(state.topology);
    drawWrites = std::make_shared<WrittenPrimitives>();
    glBeginQueryIndexed(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, 0, drawWrites->glName());
    glBeginTransformFeedback(drawFeedbackPrimitive);
}

void ImmediateContext::finishDraw() {
    if (drawWrites) {
        glEndTransformFeedback();
        glEndQueryIndexed(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, 0);
        const ShaderCode* geometry = shaderCodeOf(shaderOf<ID3D11GeometryShader>(ShaderStage::Geometry));
        const StreamOutputLayout& layout = *geometry->streamOutput();
        for (UINT slot = 0; slot < D3D11_SO_BUFFER_SLOT_COUNT; ++slot) {
            if (!layout.usesSlot(slot)) continue;
            state.streamOutputTargets[slot]->streamOutputFill().add(
                drawWrites, std::uint64_t(verticesPerPrimitive(drawFeedbackPrimitive)) * layout.strides[slot]);
        }
        for (const ComRef<Query>& query : openStreamOutputQueries) query->addWrittenPrimitives(drawWrites);
        drawWrites.reset();
    }
    if (drawFindsBufferFull) {
        for (const ComRef<Query>& query : openStreamOutputQueries) query->markOverflow();
    }
    if (drawDiscards) glDisable(GL_RASTERIZER_DISCARD);
    if (drawConditional) glEndConditionalRender();
    drawFindsBufferFull = false;
    drawDiscards = false;
    drawConditional = false;
}

}  // namespace platform::d3d11
