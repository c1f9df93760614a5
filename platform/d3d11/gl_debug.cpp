#include "d3d11/gl_debug.h"

#include <cstdio>

#include "d3d11/gl.h"

namespace platform::d3d11 {
namespace {

void APIENTRY reportGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei length, const GLchar* message,
                                const void*) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
    const char* kind = type == GL_DEBUG_TYPE_ERROR ? "error" : "warning";
    std::fprintf(stderr, "GL %s: %.*s\n", kind, static_cast<int>(length), message);
}

}  // namespace

void installGlDebugOutput() {
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(reportGlMessage, nullptr);
}

}  // namespace platform::d3d11
