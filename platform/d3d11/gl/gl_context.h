// The OpenGL 4.5 core context a device renders with, made through SDL on an application window
// or on a hidden window of its own.
#pragma once

#include <memory>
#include <string>

#include "d3d11/gl/gl.h"
#include "d3d11/gl/gl_debug.h"

struct SDL_Window;

namespace platform::d3d11 {

class GlContext {
public:
    // A current GL 4.5 core context on the window, or on a hidden 1x1 window when window is null;
    // null when SDL or the driver cannot provide one, with the reason in *failure when given.
    static std::unique_ptr<GlContext> create(SDL_Window* window, bool debug, std::string* failure = nullptr);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    // Presenting renders into a window's default framebuffer, so the context follows the window
    // being presented to; off-screen rendering works from any of them. The context never stays
    // on a destroyed window.
    bool makeCurrentOn(SDL_Window* window);
    // A new context in this one's share group, made the way this one was and left current on
    // `surface`; null when the driver refuses it. makeCurrentAgain() returns to this context.
    void* createShared(SDL_Window* surface, bool debug);
    void makeCurrentAgain();

    // glPolygonOffsetClamp (GL 4.6), or null when the driver lacks it.
    PFNGLPOLYGONOFFSETCLAMPPROC polygonOffsetClamp = nullptr;
    // The most vertices one draw may have the tessellator generate, 0 for no limit: Mesa's
    // software rasterizers index them with 16 bits (see patch_batches.h).
    GLuint tessellatedVerticesPerDraw = 0;
    GLint maxTessellationLevel = 64;  // GL_MAX_TESS_GEN_LEVEL
    // Where the driver's debug messages go, and the Direct3D call they are blamed on.
    GlDebugOutput debugOutput;
    // GL 4.6 or GL_ARB_pipeline_statistics_query: the counters of D3D11_QUERY_PIPELINE_STATISTICS.
    bool pipelineStatisticsQueries = false;
    // GL 4.6 or GL_ARB_transform_feedback_overflow_query: D3D's stream-output overflow predicates.
    bool transformFeedbackOverflowQueries = false;
    // GL_ARB_texture_filter_minmax or GL_EXT_texture_filter_minmax: the minimum and maximum
    // filters of D3D11_FILTER (D3D11_FEATURE_D3D11_OPTIONS1's MinMaxFiltering).
    bool textureFilterMinmax = false;

private:
    GlContext(SDL_Window* window, void* context, SDL_Window* hiddenWindow);

    // A window the context is current on is about to be destroyed: the context moves to its
    // hidden window (made now if the context began on an application window).
    static void leaveDestroyedWindow(SDL_Window* window, void* self);

    SDL_Window* currentWindow;
    void* context;
    SDL_Window* hiddenWindow;  // owned; null until needed when the context was made on an application window
};

}  // namespace platform::d3d11
