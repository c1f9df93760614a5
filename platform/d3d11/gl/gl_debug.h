// GL error reporting through KHR_debug, for debug builds and devices created with the debug flag.
// Each message names the Direct3D call whose GL work raised it: the entry points that issue GL
// open a GlCallScope (two pointer stores), and the synchronous debug callback reads it.
#pragma once

namespace platform::d3d11 {

class DebugLayer;

// The Direct3D call under way on a device, as interface and method names of static storage.
struct GlCallSite {
    const char* interfaceName = nullptr;
    const char* method = nullptr;
};

// Names the call for its lifetime. Only the outermost scope names it, so a call that forwards to
// another entry point (DrawIndexed to DrawIndexedInstanced) is reported as the one the program made.
class GlCallScope {
public:
    GlCallScope(GlCallSite& site, const char* interfaceName, const char* method)
        : site(site), outermost(site.method == nullptr) {
        if (!outermost) return;
        site.interfaceName = interfaceName;
        site.method = method;
    }
    ~GlCallScope() {
        if (outermost) site.method = nullptr;
    }
    GlCallScope(const GlCallScope&) = delete;
    GlCallScope& operator=(const GlCallScope&) = delete;

private:
    GlCallSite& site;
    const bool outermost;
};

// The debug output of one GL context: the call site its entry points fill in, and where the
// driver's errors and warnings go.
class GlDebugOutput {
public:
    // Routes the driver's messages for the current context to the debug layer when it is on,
    // else (a debug build's device without the flag) to standard error.
    void install(DebugLayer& debugLayer);

    GlCallSite site;
    DebugLayer* layer = nullptr;
};

}  // namespace platform::d3d11

// Opens a GlCallScope on `output` (a GlDebugOutput) named after the enclosing method.
#define NAME_GL_WORK(output, interfaceName) \
    ::platform::d3d11::GlCallScope glCallScope((output).site, interfaceName, __func__)
