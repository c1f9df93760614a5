// The GL storage of a DYNAMIC constant buffer: a ring of GL buffers of the same size, created
// once. Map(WRITE_DISCARD) moves on to the next buffer of the ring and Unmap writes into it with
// glNamedBufferSubData, while the draws issued earlier keep the buffers they were bound to. No
// storage is created or respecified after the ring itself, and GL orders each write after the
// draws that still read the buffer it goes into; with 64 buffers, those draws are long finished
// by the time the ring comes round.
#pragma once

#include <array>
#include <cstddef>

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

class DiscardRing {
public:
    static constexpr std::size_t kBuffers = 64;

    DiscardRing() = default;
    ~DiscardRing();
    DiscardRing(const DiscardRing&) = delete;
    DiscardRing& operator=(const DiscardRing&) = delete;

    // Creates the buffers of `size` bytes; the first, the one draws read until the first
    // discard, holds the initial data (zeros when null).
    void create(std::size_t size, const void* initialData);

    GLuint glName() const { return buffers[current]; }
    // Moves on to the next buffer of the ring.
    void discard() { current = (current + 1) % kBuffers; }

private:
    std::array<GLuint, kBuffers> buffers{};
    std::size_t current = 0;
};

}  // namespace platform::d3d11
