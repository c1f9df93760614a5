// Puts a back buffer on the window's framebuffer, rows reversed, with a draw of a small program
// of its own rather than a flipping blit. A software rasteriser runs a blit through shaders it
// builds internally and compiles anew in every process, which the first frame waits for; a
// program of the layer's own is kept compiled in the driver's shader cache between runs.
#pragma once

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

class PresentPass {
public:
    PresentPass() = default;
    ~PresentPass();
    PresentPass(const PresentPass&) = delete;
    PresentPass& operator=(const PresentPass&) = delete;

    // Draws the single-level texture texel for texel over framebuffer 0, whose size it has,
    // leaving the program, vertex array, texture unit 0 and its sampler, viewport and the
    // fixed-function state a draw reads changed. False when the program cannot be built, and the
    // caller must blit instead.
    bool draw(GLuint texture, GLsizei width, GLsizei height);

private:
    bool build();

    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint sampler = 0;
    bool unavailable = false;
};

}  // namespace platform::d3d11
