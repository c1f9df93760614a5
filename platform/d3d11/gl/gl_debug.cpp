#include "d3d11/gl/gl_debug.h"

#include <cstdio>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {
namespace {

void APIENTRY reportGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei length, const GLchar* message,
                             const void* userParam) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
    const auto& output = *static_cast<const GlDebugOutput*>(userParam);
    const bool error = type == GL_DEBUG_TYPE_ERROR;
    const char* interfaceName = output.site.method ? output.site.interfaceName : "(no Direct3D call)";
    const char* separator = output.site.method ? "::" : "";
    const char* method = output.site.method ? output.site.method : "";
    if (output.layer && output.layer->enabled()) {
        if (error) {
            output.layer->report(msg::GlError, interfaceName, separator, method, static_cast<int>(length), message);
        } else {
            output.layer->report(msg::GlWarning, interfaceName, separator, method, static_cast<int>(length), message);
        }
    } else {
        std::fprintf(stderr, "%s%s%s: GL %s: %.*s\n", interfaceName, separator, method, error ? "error" : "warning",
                     static_cast<int>(length), message);
    }
}

}  // namespace

void GlDebugOutput::install(DebugLayer& debugLayer) {
    layer = &debugLayer;
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(reportGlMessage, this);
}

}  // namespace platform::d3d11
