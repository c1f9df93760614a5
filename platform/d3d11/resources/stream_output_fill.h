// How far stream output has filled a buffer: D3D keeps this "filled size" with the buffer, so a
// later SOSetTargets offset of -1 appends after it and DrawAuto draws what it holds.
//
// Each draw that streams out counts the primitives it wrote in a GL query; the buffers it wrote
// and the statistics queries open at the time share that count, and read it only when they need
// the number (the next draw into the buffer, DrawAuto, GetData).
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

// One draw's GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN query.
class WrittenPrimitives {
public:
    WrittenPrimitives() { glGenQueries(1, &query); }
    WrittenPrimitives(const WrittenPrimitives&) = delete;
    WrittenPrimitives& operator=(const WrittenPrimitives&) = delete;
    ~WrittenPrimitives() { glDeleteQueries(1, &query); }

    GLuint glName() const { return query; }
    bool available() const;
    // Waits for the draw when it has not finished.
    std::uint64_t count() const;

private:
    GLuint query = 0;
};

class StreamOutputFill {
public:
    // SOSetTargets with an offset: writing continues from there.
    void restartAt(std::uint64_t offset);
    void add(std::shared_ptr<const WrittenPrimitives> draw, std::uint64_t bytesPerPrimitive);
    std::uint64_t filledBytes();

private:
    std::uint64_t resolved = 0;
    std::vector<std::pair<std::shared_ptr<const WrittenPrimitives>, std::uint64_t>> pending;
};

}  // namespace platform::d3d11
