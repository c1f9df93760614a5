#include "d3d11/gl/borrowed_gl_context.h"

#include <SDL.h>

#include <cstdio>

#include "d3d11/device/device.h"
#include "d3d11/gl/gl.h"
#include "d3d11/gl/gl_context.h"

namespace platform::d3d11 {
namespace {

// The borrowed context current on this thread, so that a device method called from another
// one's scope (or a release inside it) does not take it twice.
thread_local BorrowedGlContext* borrowedHere = nullptr;

// SDL keeps data per thread (the current context and window among it) and frees it by itself only
// for the threads it started; a thread that borrowed the context frees it when it ends.
struct SdlThreadData {
    ~SdlThreadData() { SDL_TLSCleanup(); }
};

void freeSdlThreadDataAtExit() { static thread_local SdlThreadData data; }

}  // namespace

std::unique_ptr<BorrowedGlContext> BorrowedGlContext::create(GlContext& main, bool debug, DebugLayer* reportTo) {
    SDL_Window* surface = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!surface) return nullptr;
    void* context = main.createShared(surface, debug);
    if (!context) {
        main.makeCurrentAgain();
        SDL_DestroyWindow(surface);
        return nullptr;
    }
    std::unique_ptr<BorrowedGlContext> created(new BorrowedGlContext(context, surface));
    if (reportTo) created->debugOutput.install(*reportTo);
    main.makeCurrentAgain();
    return created;
}

BorrowedGlContext::~BorrowedGlContext() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(surface);
}

GlWorkScope::GlWorkScope(Device& device) : output(&device.glContext().debugOutput) {
    BorrowedGlContext* context = device.borrowedGlContext();
    if (!context || device.onGlThread()) return;
    output = &context->debugOutput;
    if (borrowedHere == context) return;
    freeSdlThreadDataAtExit();
    context->lock.lock();
    if (SDL_GL_MakeCurrent(context->surface, context->context) != 0) {
        std::fprintf(stderr, "ID3D11Device: the GL context for other threads could not be made current: %s\n",
                     SDL_GetError());
    }
    borrowedHere = context;
    borrowed = context;
}

GlWorkScope::~GlWorkScope() {
    if (!borrowed) return;
    glFinish();
    SDL_GL_MakeCurrent(nullptr, nullptr);
    borrowedHere = nullptr;
    borrowed->lock.unlock();
}

}  // namespace platform::d3d11
