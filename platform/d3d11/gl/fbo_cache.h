// GL framebuffer objects for the combinations of render-target and depth-stencil views the
// context binds or clears, built on first use and dropped with the views they attach.
#pragma once

#include <array>
#include <map>
#include <tuple>

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

struct FramebufferAttachment {
    GLuint texture = 0;
    GLint level = 0;
    GLint layer = -1;  // one layer of an array or volume, or -1 for the whole level
    friend bool operator<(const FramebufferAttachment& a, const FramebufferAttachment& b) {
        return std::tie(a.texture, a.level, a.layer) < std::tie(b.texture, b.level, b.layer);
    }
};

struct FramebufferLayout {
    std::array<FramebufferAttachment, 8> colours{};
    FramebufferAttachment depth;
    GLenum depthAttachment = GL_DEPTH_ATTACHMENT;  // or GL_DEPTH_STENCIL_ATTACHMENT
    friend bool operator<(const FramebufferLayout& a, const FramebufferLayout& b) {
        return std::tie(a.colours, a.depth, a.depthAttachment) < std::tie(b.colours, b.depth, b.depthAttachment);
    }
};

class FramebufferCache {
public:
    FramebufferCache() = default;
    FramebufferCache(const FramebufferCache&) = delete;
    FramebufferCache& operator=(const FramebufferCache&) = delete;
    ~FramebufferCache();

    GLuint framebufferFor(const FramebufferLayout& layout);
    // Deletes every framebuffer that attaches the texture.
    void forget(GLuint texture);

private:
    std::map<FramebufferLayout, GLuint> framebuffers;
};

}  // namespace platform::d3d11
