#include "d3d11/gl/gl_context.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>

#include "win32/user/window_registry.h"

namespace platform::d3d11 {
namespace {

// A robust context makes out-of-range buffer reads safe (zero or in-buffer values instead of
// other memory), which Direct3D guarantees; a reset then loses the context rather than leaving
// it in an undefined state.
void requestCoreContext(bool debug, bool robust) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    int flags = debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0;
    if (robust) flags |= SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
                        robust ? SDL_GL_CONTEXT_RESET_LOSE_CONTEXT : SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
}

// A driver without robustness refuses the robust request; a plain context is the fallback.
SDL_GLContext createContext(SDL_Window* window, bool debug) {
    requestCoreContext(debug, true);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
    requestCoreContext(debug, false);
    return SDL_GL_CreateContext(window);
}

bool hasGl45() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 4 || (major == 4 && minor >= 5);
}

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

bool isMesaSoftwareRasterizer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string name = renderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(SDL_Window* window, bool debug, std::string* failure) {
    const auto fail = [&](std::string reason) -> std::unique_ptr<GlContext> {
        if (failure) *failure = std::move(reason);
        return nullptr;
    };
    const bool ownsWindow = window == nullptr;
    requestCoreContext(debug, true);
    if (ownsWindow) {
        window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return fail(std::string("SDL could not create a window for the GL context: ") + SDL_GetError());
    }
    SDL_GLContext context = createContext(window, debug);
    std::string reason;
    if (!context) {
        reason = std::string("SDL could not create a GL 4.5 core context: ") + SDL_GetError();
    } else if (SDL_GL_MakeCurrent(window, context) != 0) {
        reason = std::string("SDL could not make the GL context current: ") + SDL_GetError();
    } else if (!hasGl45()) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        reason = std::string("the driver offers GL ") + (version ? version : "of unknown version") +
                 ", not GL 4.5 core";
    }
    if (!reason.empty()) {
        if (context) SDL_GL_DeleteContext(context);
        if (ownsWindow) SDL_DestroyWindow(window);
        return fail(std::move(reason));
    }
    std::unique_ptr<GlContext> created(new GlContext(window, context, ownsWindow ? window : nullptr));
    created->polygonOffsetClamp =
        reinterpret_cast<PFNGLPOLYGONOFFSETCLAMPPROC>(SDL_GL_GetProcAddress("glPolygonOffsetClamp"));
    glGetIntegerv(GL_MAX_TESS_GEN_LEVEL, &created->maxTessellationLevel);
    if (isMesaSoftwareRasterizer()) created->tessellatedVerticesPerDraw = 0xFFFF;
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    created->pipelineStatisticsQueries =
        major > 4 || (major == 4 && minor >= 6) || hasExtension("GL_ARB_pipeline_statistics_query");
    created->transformFeedbackOverflowQueries =
        major > 4 || (major == 4 && minor >= 6) || hasExtension("GL_ARB_transform_feedback_overflow_query");
    created->textureFilterMinmax =
        hasExtension("GL_ARB_texture_filter_minmax") || hasExtension("GL_EXT_texture_filter_minmax");
    return created;
}

GlContext::GlContext(SDL_Window* window, void* context, SDL_Window* hiddenWindow)
    : currentWindow(window), context(context), hiddenWindow(hiddenWindow) {
    platform::win32::addSdlWindowDestroyListener(&GlContext::leaveDestroyedWindow, this);
}

GlContext::~GlContext() {
    platform::win32::removeSdlWindowDestroyListener(&GlContext::leaveDestroyedWindow, this);
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context);
    if (hiddenWindow) SDL_DestroyWindow(hiddenWindow);
}

bool GlContext::makeCurrentOn(SDL_Window* target) {
    if (target == currentWindow) return true;
    if (SDL_GL_MakeCurrent(target, context) != 0) return false;
    currentWindow = target;
    return true;
}

void* GlContext::createShared(SDL_Window* surface, bool debug) {
    makeCurrentAgain();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = createContext(surface, debug);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    return shared;
}

void GlContext::leaveDestroyedWindow(SDL_Window* window, void* self) {
    auto& gl = *static_cast<GlContext*>(self);
    if (window != gl.currentWindow) return;
    if (!gl.hiddenWindow) gl.hiddenWindow = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    gl.currentWindow = gl.hiddenWindow;
    // Only a context current on this thread can be moved from here; one current on another
    // thread moves when that thread next makes it current.
    if (SDL_GL_GetCurrentContext() == gl.context) SDL_GL_MakeCurrent(gl.currentWindow, gl.context);
}

void GlContext::makeCurrentAgain() { SDL_GL_MakeCurrent(currentWindow, context); }

}  // namespace platform::d3d11
