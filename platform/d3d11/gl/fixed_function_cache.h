// What GL holds of the rasterizer and depth-stencil state, as the immediate context last sent it,
// so applying a state object sends only the values that differ. Clears and resolves change the
// scissor test and write masks through the cache; presenting makes it forget what GL holds.
#pragma once

#include <array>
#include <optional>

#include "d3d11/gl/gl.h"
#include "d3d11/pipeline/state_objects.h"

namespace platform::d3d11 {

class FixedFunctionCache {
public:
    // The capabilities the cache follows.
    enum Capability { kCullFace, kOffsetFill, kOffsetLine, kOffsetPoint, kDepthClamp, kScissorTest, kDepthTest,
                      kStencilTest, kCapabilityCount };

    // glPolygonOffsetClamp where the driver has it (null otherwise).
    void applyRasterizer(const GlRasterizer& rasterizer, PFNGLPOLYGONOFFSETCLAMPPROC offsetClamp);
    void applyDepthStencil(const GlDepthStencil& depthStencil, GLint stencilReference);

    void enable(Capability capability, bool on);
    void depthMask(GLboolean write);
    void stencilMask(GLuint mask);
    // GL's state is unknown (another user of the GL context changed it).
    void forget();

private:
    // Calls send and notes the value, unless GL holds it already.
    template <typename Value, typename Send>
    static void set(std::optional<Value>& held, const Value& value, Send send) {
        if (held == value) return;
        send();
        held = value;
    }

    std::array<std::optional<bool>, kCapabilityCount> enabled;
    std::optional<GLenum> polygonMode, cullFace, frontFace, depthFunction;
    std::optional<std::array<float, 3>> offset;  // slope factor, units, clamp
    std::optional<GLboolean> depthWrite;
    std::optional<std::array<GLuint, 4>> frontStencilTest, backStencilTest;  // function, reference, read mask
    std::optional<std::array<GLenum, 3>> frontStencilOps, backStencilOps;
    std::optional<GLuint> stencilWriteMask;
};

}  // namespace platform::d3d11
