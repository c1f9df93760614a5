/*
 * Turns the primitive counts of GL queries into a byte position. Draws wait in a queue until
 * filledBytes adds them to the resolved total and empties it, so each counts once.
 */
#include "d3d11/resources/stream_output_fill.h"

namespace platform::d3d11 {

bool WrittenPrimitives::available() const {
    GLuint ready = GL_FALSE;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
    return ready == GL_TRUE;
}

std::uint64_t WrittenPrimitives::count() const {
    GLuint64 value = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &value);
    return value;
}

void StreamOutputFill::restartAt(std::uint64_t offset) {
    // The new offset replaces the total, so queued draws are dropped unread.
    resolved = offset;
    pending.clear();
}

void StreamOutputFill::add(std::shared_ptr<const WrittenPrimitives> draw, std::uint64_t bytesPerPrimitive) {
    pending.emplace_back(std::move(draw), bytesPerPrimitive);
}

std::uint64_t StreamOutputFill::filledBytes() {
    // From 64 bytes, 10 primitives of 48 bytes give 544. Each count may block.
    for (const auto& [draw, bytesPerPrimitive] : pending) resolved += draw->count() * bytesPerPrimitive;
    pending.clear();
    return resolved;
}

}  // namespace platform::d3d11
