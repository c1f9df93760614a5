// ResolveSubresource: a multisampled subresource averaged into a single-sampled one by a GL blit.
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/resources/formats.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {
namespace {

// The layer a framebuffer attaches for a slice: arrays, cubes and their multisampled kinds
// attach one layer; a texture of one image attaches its level whole.
GLint attachedLayerOf(const TextureStorage& texture, UINT slice) {
    // The result goes into the layer field of a colour attachment, where -1 stands for the whole
    // level. Slice 3 of a 2D array therefore gives 3, while a plain 2D texture gives -1 whatever
    // the slice.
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
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    constexpr const char* kResolve = "ID3D11DeviceContext::ResolveSubresource";
    DebugLayer& debug = device.debugLayer();
    TextureStorage* destination = textureStorageOf(pDstResource);
    TextureStorage* source = textureStorageOf(pSrcResource);
    if (!destination || !source) {
        return debug.report(msg::ResolveNotTexture, kResolve, destination ? "pSrcResource" : "pDstResource");
    }
    // GL does not order a shader's image or storage writes before later transfers by itself, so
    // this has to come ahead of the blit that reads the source.
    awaitShaderWrites(kTransferReads);
    const TextureShape& to = destination->shape();
    const TextureShape& from = source->shape();
    // The source needs at least two samples and the destination exactly one, so passing one
    // resource as both is turned away by one of these two checks.
    if (from.sampleCount < 2) {
        return debug.report(msg::ResolveSourceSingleSampled, kResolve, from.sampleCount);
    }
    if (to.sampleCount != 1) {
        return debug.report(msg::ResolveDestinationMultisampled, kResolve, to.sampleCount);
    }
    // The destination is attached to a framebuffer below, which takes a GL texture; one without a
    // name has nothing to attach.
    if (to.usage != D3D11_USAGE_DEFAULT || !destination->glName()) {
        return debug.report(msg::ResolveDestinationUsage, kResolve, int(to.usage));
    }
    if (to.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
        return debug.report(msg::ResolveDestinationNot2D, kResolve);
    }
    // Both indices are checked before levelOf and sliceOf split them into a level and a slice.
    if (DstSubresource >= destination->subresourceCount()) {
        return debug.report(msg::ResolveDestinationSubresourceRange, kResolve, DstSubresource,
                            destination->subresourceCount());
    }
    if (SrcSubresource >= source->subresourceCount()) {
        return debug.report(msg::ResolveSourceSubresourceRange, kResolve, SrcSubresource, source->subresourceCount());
    }
    // The destination may be any level of a mip chain, but its size must equal the source's. Level
    // 2 of a 1024x1024 texture is 256x256 and takes only a 256x256 source. GL refuses a
    // multisampled blit whose two rectangles differ in size, so nothing can be scaled here.
    const UINT level = destination->levelOf(DstSubresource);
    if (destination->widthOf(level) != from.width || destination->heightOf(level) != from.height) {
        return debug.report(msg::ResolveSizeMismatch, kResolve, DstSubresource, destination->widthOf(level),
                            destination->heightOf(level), from.width, from.height);
    }
    // The format names how the samples are averaged; both resources must be of its family, and
    // depth is not resolved.
    const FormatInfo* format = findFormat(Format);
    // findFormat gives null for a format it does not know, so that test comes first. A typeless
    // format does not say how its bits are to be read as numbers, and so cannot be averaged.
    if (!format || format->typeless || format->aspect != FormatAspect::Color) {
        return debug.report(msg::ResolveFormatNotTyped, kResolve, unsigned(Format));
    }
    if (!sameFormatFamily(Format, destination->format().format) || !sameFormatFamily(Format, source->format().format)) {
        return debug.report(msg::ResolveFormatFamily, kResolve, unsigned(Format),
                            unsigned(destination->format().format), unsigned(source->format().format));
    }

    FramebufferLayout read;
    // A multisampled texture has a single level, hence level 0 here and the use of the source's
    // full width and height above. Only its slice varies.
    read.colours[0] = {source->glName(), 0, attachedLayerOf(*source, source->sliceOf(SrcSubresource))};
    FramebufferLayout draw;
    draw.colours[0] = {destination->glName(), GLint(level),
                       attachedLayerOf(*destination, destination->sliceOf(DstSubresource))};
    const GLuint readFramebuffer = framebuffers.framebufferFor(read);
    const GLuint drawFramebuffer = framebuffers.framebufferFor(draw);
    // The read buffer is state of the framebuffer object itself, so it is pointed at the
    // attachment filled in above before the blit reads from it.
    glNamedFramebufferReadBuffer(readFramebuffer, GL_COLOR_ATTACHMENT0);
    // A blit is clipped by the scissor rectangle; a resolve covers the whole subresource.
    fixedFunction.enable(FixedFunctionCache::kScissorTest, false);
    // The scissor test was switched off behind the rasterizer state's back. Without this flag the
    // next draw would not know to apply that state again.
    dirty.flags |= DirtyState::kRasterizer;
    const GLint width = GLint(from.width);
    const GLint height = GLint(from.height);
    // The two rectangles are equal, so the filter has nothing to scale; the samples are combined
    // because the source is multisampled and the destination is not.
    glBlitNamedFramebuffer(readFramebuffer, drawFramebuffer, 0, 0, width, height, 0, 0, width, height,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace platform::d3d11
