// ResolveSubresource: a multisampled subresource averaged into a single-sampled one by a GL blit.
#include "d3d11/context.h"
#include "d3d11/formats.h"
#include "d3d11/texture_resource.h"

namespace platform::d3d11 {
namespace {

// The layer a framebuffer attaches for a slice: arrays, cubes and their multisampled kinds
// attach one layer; a texture of one image attaches its level whole.
GLint attachedLayerOf(const TextureStorage& texture, UINT slice) {
    switch (texture.glTarget()) {
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_2D_MULTISAMPLE: return -1;
    default: return GLint(slice);
    }
}

}  // namespace

void STDMETHODCALLTYPE ImmediateContext::ResolveSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                            ID3D11Resource* pSrcResource, UINT SrcSubresource,
                                                            DXGI_FORMAT Format) {
    TextureStorage* destination = textureStorageOf(pDstResource);
    TextureStorage* source = textureStorageOf(pSrcResource);
    if (!destination || !source || !destination->glName()) return;
    const TextureShape& to = destination->shape();
    const TextureShape& from = source->shape();
    if (from.sampleCount < 2 || to.sampleCount != 1 || to.usage != D3D11_USAGE_DEFAULT) return;
    if (to.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) return;
    if (DstSubresource >= destination->subresourceCount() || SrcSubresource >= source->subresourceCount()) return;
    const UINT level = destination->levelOf(DstSubresource);
    if (destination->widthOf(level) != from.width || destination->heightOf(level) != from.height) return;
    // The format names how the samples are averaged; both resources must be of its family, and
    // depth is not resolved.
    const FormatInfo* format = findFormat(Format);
    if (!format || format->typeless || format->aspect != FormatAspect::Color) return;
    if (!sameFormatFamily(Format, destination->format().format) || !sameFormatFamily(Format, source->format().format)) {
        return;
    }

    FramebufferLayout read;
    read.colours[0] = {source->glName(), 0, attachedLayerOf(*source, source->sliceOf(SrcSubresource))};
    FramebufferLayout draw;
    draw.colours[0] = {destination->glName(), GLint(level),
                       attachedLayerOf(*destination, destination->sliceOf(DstSubresource))};
    const GLuint readFramebuffer = framebuffers.framebufferFor(read);
    const GLuint drawFramebuffer = framebuffers.framebufferFor(draw);
    glNamedFramebufferReadBuffer(readFramebuffer, GL_COLOR_ATTACHMENT0);
    // A blit is clipped by the scissor rectangle; a resolve covers the whole subresource.
    glDisable(GL_SCISSOR_TEST);
    dirty |= kDirtyRasterizer;
    const GLint width = GLint(from.width);
    const GLint height = GLint(from.height);
    glBlitNamedFramebuffer(readFramebuffer, drawFramebuffer, 0, 0, width, height, 0, 0, width, height,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace platform::d3d11
