#include "d3d11/gl/fbo_cache.h"

namespace platform::d3d11 {
namespace {

void attach(GLuint framebuffer, GLenum attachment, const FramebufferAttachment& image) {
    if (image.layer >= 0) {
        glNamedFramebufferTextureLayer(framebuffer, attachment, image.texture, image.level, image.layer);
    } else {
        glNamedFramebufferTexture(framebuffer, attachment, image.texture, image.level);
    }
}

}  // namespace

FramebufferCache::~FramebufferCache() {
    for (const auto& entry : framebuffers) glDeleteFramebuffers(1, &entry.second);
}

GLuint FramebufferCache::framebufferFor(const FramebufferLayout& layout) {
    const auto found = framebuffers.find(layout);
    if (found != framebuffers.end()) return found->second;

    GLuint framebuffer = 0;
    glCreateFramebuffers(1, &framebuffer);
    GLenum drawBuffers[8];
    for (int i = 0; i < 8; ++i) {
        const FramebufferAttachment& colour = layout.colours[i];
        drawBuffers[i] = colour.texture ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GLenum(GL_NONE);
        if (colour.texture) attach(framebuffer, GL_COLOR_ATTACHMENT0 + i, colour);
    }
    glNamedFramebufferDrawBuffers(framebuffer, 8, drawBuffers);
    if (layout.depth.texture) {
        attach(framebuffer, layout.depthAttachment, layout.depth);
    }
    framebuffers.emplace(layout, framebuffer);
    return framebuffer;
}

void FramebufferCache::forget(GLuint texture) {
    for (auto it = framebuffers.begin(); it != framebuffers.end();) {
        bool attached = it->first.depth.texture == texture;
        for (const FramebufferAttachment& colour : it->first.colours) attached = attached || colour.texture == texture;
        if (attached) {
            glDeleteFramebuffers(1, &it->second);
            it = framebuffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::d3d11
