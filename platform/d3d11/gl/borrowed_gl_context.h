// The GL context that threads other than the GL thread (the one that created the device, where
// the immediate context works) borrow while a device method issues GL. It is a second context in
// the device context's share group, so the buffers, textures, samplers and programs a call makes
// on it are the immediate context's too; one thread holds it at a time.
//
// Device methods open a GlWorkScope at entry. On the GL thread the scope does nothing; elsewhere
// it takes the borrowed context, makes it current, and on exit waits until the GL work is done
// (so the immediate context sees it complete) and lets the context go again.
#pragma once

#include <memory>
#include <mutex>

#include "d3d11/gl/gl_debug.h"

struct SDL_Window;

namespace platform::d3d11 {

class DebugLayer;
class Device;
class GlContext;

class BorrowedGlContext {
public:
    // Made on the GL thread while `main` is current, which it is again afterwards. GL messages of
    // the new context go to `reportTo` when given. Null when the driver cannot make one.
    static std::unique_ptr<BorrowedGlContext> create(GlContext& main, bool debug, DebugLayer* reportTo);
    BorrowedGlContext(const BorrowedGlContext&) = delete;
    BorrowedGlContext& operator=(const BorrowedGlContext&) = delete;
    ~BorrowedGlContext();

private:
    friend class GlWorkScope;
    BorrowedGlContext(void* context, SDL_Window* surface) : context(context), surface(surface) {}

    std::mutex lock;
    void* context;
    SDL_Window* surface;  // a hidden 1x1 window of its own
    GlDebugOutput debugOutput;
};

class GlWorkScope {
public:
    explicit GlWorkScope(Device& device);
    ~GlWorkScope();
    GlWorkScope(const GlWorkScope&) = delete;
    GlWorkScope& operator=(const GlWorkScope&) = delete;

    // The debug output of the context the work goes to.
    GlDebugOutput& debugOutput() { return *output; }

private:
    BorrowedGlContext* borrowed = nullptr;  // set when this scope made the borrowed context current
    GlDebugOutput* output;
};

}  // namespace platform::d3d11

// Opens a GlWorkScope on `device` and names the GL work after the enclosing ID3D11Device method.
#define DEVICE_GL_WORK(device)                                \
    ::platform::d3d11::GlWorkScope glWorkScope(device);       \
    NAME_GL_WORK(glWorkScope.debugOutput(), "ID3D11Device")
