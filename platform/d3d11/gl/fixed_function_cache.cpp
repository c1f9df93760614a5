#include "d3d11/gl/fixed_function_cache.h"

namespace platform::d3d11 {
namespace {

constexpr GLenum kCapabilities[FixedFunctionCache::kCapabilityCount] = {
    GL_CULL_FACE,   GL_POLYGON_OFFSET_FILL, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT,
    GL_DEPTH_CLAMP, GL_SCISSOR_TEST,        GL_DEPTH_TEST,          GL_STENCIL_TEST,
};

}  // namespace

void FixedFunctionCache::applyRasterizer(const GlRasterizer& gl, PFNGLPOLYGONOFFSETCLAMPPROC offsetClamp) {
    set(polygonMode, gl.polygonMode, [&] { glPolygonMode(GL_FRONT_AND_BACK, gl.polygonMode); });
    enable(kCullFace, gl.cull);
    if (gl.cull) set(cullFace, gl.cullFace, [&] { glCullFace(gl.cullFace); });
    set(frontFace, gl.frontFace, [&] { glFrontFace(gl.frontFace); });
    // Depth bias applies to every fill mode, wireframe included.
    const bool bias = gl.depthBias != 0.0f || gl.slopeScaledDepthBias != 0.0f;
    for (Capability mode : {kOffsetFill, kOffsetLine, kOffsetPoint}) enable(mode, bias);
    if (bias) {
        const float clamp = offsetClamp ? gl.depthBiasClamp : 0.0f;
        set(offset, {gl.slopeScaledDepthBias, gl.depthBias, clamp}, [&] {
            if (clamp != 0.0f) {
                offsetClamp(gl.slopeScaledDepthBias, gl.depthBias, clamp);
            } else {
                glPolygonOffset(gl.slopeScaledDepthBias, gl.depthBias);
            }
        });
    }
    enable(kDepthClamp, gl.depthClamp);
    enable(kScissorTest, gl.scissor);
}

void FixedFunctionCache::applyDepthStencil(const GlDepthStencil& gl, GLint reference) {
    enable(kDepthTest, gl.depthTest);
    if (gl.depthTest) set(depthFunction, gl.depthFunction, [&] { glDepthFunc(gl.depthFunction); });
    depthMask(gl.depthWrite);
    enable(kStencilTest, gl.stencilTest);
    if (!gl.stencilTest) return;
    const auto face = [&](GLenum side, const GlStencilFace& stencil, std::optional<std::array<GLuint, 4>>& test,
                          std::optional<std::array<GLenum, 3>>& ops) {
        set(test, {stencil.function, GLuint(reference), gl.readMask, 0},
            [&] { glStencilFuncSeparate(side, stencil.function, reference, gl.readMask); });
        set(ops, {stencil.fail, stencil.depthFail, stencil.pass},
            [&] { glStencilOpSeparate(side, stencil.fail, stencil.depthFail, stencil.pass); });
    };
    face(GL_FRONT, gl.front, frontStencilTest, frontStencilOps);
    face(GL_BACK, gl.back, backStencilTest, backStencilOps);
    stencilMask(gl.writeMask);
}

void FixedFunctionCache::enable(Capability capability, bool on) {
    set(enabled[capability], on, [&] {
        if (on) glEnable(kCapabilities[capability]); else glDisable(kCapabilities[capability]);
    });
}

void FixedFunctionCache::depthMask(GLboolean write) {
    set(depthWrite, write, [&] { glDepthMask(write); });
}

void FixedFunctionCache::stencilMask(GLuint mask) {
    set(stencilWriteMask, mask, [&] { glStencilMask(mask); });
}

void FixedFunctionCache::forget() { *this = FixedFunctionCache{}; }

}  // namespace platform::d3d11
