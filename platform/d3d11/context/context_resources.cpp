// Map, updates, copies, mip generation and clears.
#include <cstdint>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/resources/texture_resource.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

// The resource is asked for its type before the cast, because static_cast checks nothing and would
// treat a texture as a Buffer. Null and textures both give null, so callers that must tell them
// apart test the pointer first.
Buffer* asBuffer(ID3D11Resource* resource) {
    if (!resource) return nullptr;
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    return dimension == D3D11_RESOURCE_DIMENSION_BUFFER ? static_cast<Buffer*>(resource) : nullptr;
}

// Shared by CopyResource and copyCompatible, so reports from either carry the same call name.
constexpr const char* kCopyResource = "ID3D11DeviceContext::CopyResource";

// CopyResource needs two distinct resources of one kind, shape and format family, and a
// destination the GPU may write; what keeps two textures apart is reported.
bool copyCompatible(DebugLayer& debug, const TextureStorage& destination, const TextureStorage& source) {
    const TextureShape& a = destination.shape();
    const TextureShape& b = source.shape();
    // Each row pairs a name for the report with the two values to compare. A further member that
    // must match needs only another row.
    const struct {
        const char* member;
        UINT destination;
        UINT source;
    } members[] = {
        {"resource dimension", UINT(a.dimension), UINT(b.dimension)},
        {"Width", a.width, b.width},
        {"Height", a.height, b.height},
        {"Depth", a.depth, b.depth},
        {"MipLevels", a.mipLevels, b.mipLevels},
        {"ArraySize", a.arraySize, b.arraySize},
        {"SampleDesc.Count", a.sampleCount, b.sampleCount},
    };
    // Stops at the first difference, so one report is made per call. For two 256x256 textures with
    // 9 levels and 1 level, dimension, Width, Height and Depth pass and MipLevels is reported with
    // 9 and 1.
    for (const auto& member : members) {
        if (member.destination != member.source) {
            debug.report(msg::CopyResourceShapeMismatch, kCopyResource, member.member, member.destination,
                         member.source);
            return false;
        }
    }
    // Families are compared, not formats: two different formats of one family may be copied to
    // each other, and the report names the exact formats.
    if (destination.format().family != source.format().family) {
        debug.report(msg::CopyResourceFormatFamily, kCopyResource, unsigned(destination.format().format),
                     unsigned(source.format().format));
        return false;
    }
    return true;
}

// Lets CopyResource test for an immutable destination once, before it knows which kind it has. A
// resource that is neither kind counts as default usage here and is turned away later, when no
// texture storage is found for it.
D3D11_USAGE usageOf(ID3D11Resource* resource) {
    if (Buffer* buffer = asBuffer(resource)) return buffer->desc().Usage;
    const TextureStorage* texture = textureStorageOf(resource);
    return texture ? texture->shape().usage : D3D11_USAGE_DEFAULT;
}

}  // namespace

HRESULT STDMETHODCALLTYPE ImmediateContext::Map(ID3D11Resource* pResource, UINT Subresource, D3D11_MAP MapType,
                                                UINT MapFlags, D3D11_MAPPED_SUBRESOURCE* pMappedResource) {
    // Names the GL work of this call for the context's debug output; it stands first so that what
    // follows in the call comes after it.
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    constexpr const char* kMap = "ID3D11DeviceContext::Map";
    DebugLayer& debug = device.debugLayer();
    // Cleared before the checks, so a call that fails in one of them leaves a null pData and zero
    // pitches rather than the caller's old values.
    if (pMappedResource) *pMappedResource = D3D11_MAPPED_SUBRESOURCE{};
    if (!pResource) return debug.fail(E_INVALIDARG, msg::MapNullResource, kMap);
    if (!pMappedResource) return debug.fail(E_INVALIDARG, msg::MapNullOut, kMap);
    // Masks out the one flag that is accepted. DO_NOT_WAIT alone leaves 0 and passes; any other
    // bit survives the mask and fails the call.
    if ((MapFlags & ~UINT(D3D11_MAP_FLAG_DO_NOT_WAIT)) != 0) {
        return debug.fail(E_INVALIDARG, msg::MapUnknownFlags, kMap, MapFlags);
    }
    // Buffers are tried first, then textures. A buffer is a single subresource, so only index 0 is
    // valid and the index is not passed on; a texture receives it and the debug layer as well.
    if (Buffer* buffer = asBuffer(pResource)) {
        if (Subresource != 0) return debug.fail(E_INVALIDARG, msg::MapBufferSubresource, kMap, Subresource);
        return buffer->map(MapType, pMappedResource);
    }
    if (TextureStorage* texture = textureStorageOf(pResource)) {
        return texture->map(debug, Subresource, MapType, pMappedResource);
    }
    // Reached by a resource that reports itself as something other than a buffer and has no
    // texture storage.
    return debug.fail(E_INVALIDARG, msg::MapForeignResource, kMap);
}

void STDMETHODCALLTYPE ImmediateContext::Unmap(ID3D11Resource* pResource, UINT Subresource) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    constexpr const char* kUnmap = "ID3D11DeviceContext::Unmap";
    DebugLayer& debug = device.debugLayer();
    if (!pResource) return debug.report(msg::UnmapNullResource, kUnmap);
    // Unmap returns no error code, so misuse is only reported. A resource that is neither a buffer
    // nor a texture falls through both branches and nothing happens.
    if (Buffer* buffer = asBuffer(pResource)) {
        if (Subresource != 0) {
            return debug.report(msg::UnmapBufferSubresource, kUnmap, Subresource);
        }
        buffer->unmap();
    } else if (TextureStorage* texture = textureStorageOf(pResource)) {
        texture->unmap(debug, Subresource);
    }
}

void STDMETHODCALLTYPE ImmediateContext::UpdateSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                           const D3D11_BOX* pDstBox, const void* pSrcData,
                                                           UINT SrcRowPitch, UINT SrcDepthPitch) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    if (!pDstResource) {
        return device.debugLayer().report(msg::UpdateSubresourceNullDestination);
    }
    if (Buffer* buffer = asBuffer(pDstResource)) {
        if (DstSubresource != 0) {
            return device.debugLayer().report(msg::UpdateSubresourceBufferSubresource, DstSubresource);
        }
        // The pitches are left out because a buffer is one run of bytes, with no rows or slices to
        // step over. The texture branch below needs both.
        buffer->update(pDstBox, pSrcData);
    } else if (TextureStorage* texture = textureStorageOf(pDstResource)) {
        texture->update(device.debugLayer(), DstSubresource, pDstBox, pSrcData, SrcRowPitch, SrcDepthPitch);
    }
}

void STDMETHODCALLTYPE ImmediateContext::CopyResource(ID3D11Resource* pDstResource, ID3D11Resource* pSrcResource) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    DebugLayer& debug = device.debugLayer();
    if (!pDstResource || !pSrcResource) {
        return debug.report(msg::CopyResourceNullArgument, kCopyResource,
                            pDstResource ? "pSrcResource" : "pDstResource");
    }
    // Compared before the kinds are looked at, so copying a resource onto itself is refused for
    // buffers and textures alike.
    if (pDstResource == pSrcResource) {
        return debug.report(msg::CopyResourceSameResource, kCopyResource);
    }
    // An immutable resource gets its contents when it is created and may not be written
    // afterwards.
    if (usageOf(pDstResource) == D3D11_USAGE_IMMUTABLE) {
        return debug.report(msg::CopyResourceImmutableDestination, kCopyResource);
    }
    Buffer* destinationBuffer = asBuffer(pDstResource);
    Buffer* sourceBuffer = asBuffer(pSrcResource);
    if (destinationBuffer && sourceBuffer) {
        // CopyResource copies whole buffers, so the sizes must be equal, not merely large enough.
        // With equal sizes, the range from 0 to size lies inside both, which is why the result of
        // copyFrom is not looked at here.
        const UINT size = sourceBuffer->desc().ByteWidth;
        if (destinationBuffer->desc().ByteWidth != size) {
            return debug.report(msg::CopyResourceBufferSizes, kCopyResource, destinationBuffer->desc().ByteWidth, size);
        }
        destinationBuffer->copyFrom(*sourceBuffer, 0, 0, size);
        return;
    }
    TextureStorage* destination = textureStorageOf(pDstResource);
    TextureStorage* source = textureStorageOf(pSrcResource);
    // A mixed pair skips the buffer branch and ends here, since the buffer of the two has no
    // texture storage.
    if (!destination || !source) {
        return debug.report(msg::CopyResourceBufferAndTexture, kCopyResource);
    }
    if (copyCompatible(debug, *destination, *source)) destination->copyFrom(debug, *source);
}

void STDMETHODCALLTYPE ImmediateContext::CopySubresourceRegion(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                               UINT DstX, UINT DstY, UINT DstZ,
                                                               ID3D11Resource* pSrcResource,
                                                               UINT SrcSubresource, const D3D11_BOX* pSrcBox) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    constexpr const char* kCopy = "ID3D11DeviceContext::CopySubresourceRegion";
    DebugLayer& debug = device.debugLayer();
    if (!pDstResource || !pSrcResource) {
        return debug.report(msg::CopyRegionNullArgument, kCopy, pDstResource ? "pSrcResource" : "pDstResource");
    }
    Buffer* destinationBuffer = asBuffer(pDstResource);
    Buffer* sourceBuffer = asBuffer(pSrcResource);
    // The buffer path ends in a return in each case, so the code after it deals with textures or a
    // mixed pair.
    if (destinationBuffer && sourceBuffer) {
        if (DstSubresource != 0 || SrcSubresource != 0) {
            // Reports the index that is wrong, and the destination's when both are.
            return debug.report(msg::CopyRegionBufferSubresource, kCopy,
                                DstSubresource != 0 ? DstSubresource : SrcSubresource);
        }
        if (destinationBuffer->desc().Usage == D3D11_USAGE_IMMUTABLE) {
            return debug.report(msg::CopyRegionImmutableDestination, kCopy);
        }
        // For buffers the box counts bytes, and only left and right are used. No box means the
        // whole source.
        const UINT begin = pSrcBox ? pSrcBox->left : 0;
        const UINT end = pSrcBox ? pSrcBox->right : sourceBuffer->desc().ByteWidth;
        // This also covers a box whose left lies beyond its right. The sizes are unsigned, so end
        // - begin would otherwise wrap to a huge value.
        if (begin >= end) return;  // an empty box copies nothing
        // Summed in 64 bits because DstX near the top of the UINT range would wrap: 0xFFFFFFF0
        // plus 32 bytes would come out as 16 and spoil the overlap test.
        const std::uint64_t destinationEnd = std::uint64_t(DstX) + (end - begin);
        // Half-open ranges in one buffer overlap when each starts before the other ends. Copying
        // bytes 0 to 64 to offset 32 gives 32 < 64 and 0 < 96, so it is refused; to offset 64 the
        // ranges only touch and the copy goes ahead.
        if (destinationBuffer == sourceBuffer && DstX < end && begin < destinationEnd) {
            return debug.report(msg::CopyRegionBufferOverlap, kCopy, begin, end, end - begin, DstX);
        }
        // The range is not checked against the two buffer sizes here. copyFrom answers false when
        // it does not copy, and the report then gives the range and both sizes.
        if (!destinationBuffer->copyFrom(*sourceBuffer, begin, DstX, end - begin)) {
            debug.report(msg::CopyRegionBufferRange, kCopy, end - begin, begin, DstX, sourceBuffer->desc().ByteWidth,
                         destinationBuffer->desc().ByteWidth);
        }
        return;
    }
    TextureStorage* destination = textureStorageOf(pDstResource);
    TextureStorage* source = textureStorageOf(pSrcResource);
    if (!destination || !source) {
        return debug.report(msg::CopyRegionBufferAndTexture, kCopy);
    }
    // Tested apart from the buffer case above, because the usage is kept in the shape for textures
    // and in the description for buffers.
    if (destination->shape().usage == D3D11_USAGE_IMMUTABLE) {
        return debug.report(msg::CopyRegionImmutableTexture, kCopy);
    }
    if (destination->format().family != source->format().family) {
        return debug.report(msg::CopyRegionFormatFamily, kCopy, unsigned(destination->format().format),
                            unsigned(source->format().format));
    }
    // A region is copied between subresources of one dimensionality; a copy onto itself needs
    // two different subresources.
    if (destination->shape().dimension != source->shape().dimension) {
        return debug.report(msg::CopyRegionDimensionMismatch, kCopy, int(destination->shape().dimension),
                            int(source->shape().dimension));
    }
    // Copies within one texture are allowed as long as the subresources differ, for example from
    // level 0 to level 1.
    if (destination == source && DstSubresource == SrcSubresource) {
        return debug.report(msg::CopyRegionSameSubresource, kCopy, DstSubresource);
    }
    // The box and the destination position are handed on without being checked here; the debug
    // layer goes along so that copyRegionFrom can report.
    destination->copyRegionFrom(debug, DstSubresource, DstX, DstY, DstZ, *source, SrcSubresource, pSrcBox);
}

void STDMETHODCALLTYPE ImmediateContext::GenerateMips(ID3D11ShaderResourceView* pShaderResourceView) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    constexpr const char* kGenerateMips = "ID3D11DeviceContext::GenerateMips";
    DebugLayer& debug = device.debugLayer();
    auto* view = static_cast<ShaderResourceView*>(pShaderResourceView);
    if (!view) {
        return debug.report(msg::GenerateMipsNullView, kGenerateMips);
    }
    // A view of a buffer has no texture storage, so it is tested before the shape is read. The
    // flag belongs to the texture, not to the view, and is chosen when the texture is created.
    if (!view->textureStorage() || !(view->textureStorage()->shape().miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS)) {
        return debug.report(msg::GenerateMipsNotAllowed, kGenerateMips);
    }
    // Works on the view's own GL texture rather than on the storage's.
    glGenerateTextureMipmap(view->glTexture());
}

// Callers pass one view and null for the other, and the attachments are built from whichever is
// given. Besides returning the framebuffer it changes GL state: the scissor test is off
// afterwards, so the clear must follow before anything turns it on again.
GLuint ImmediateContext::framebufferForClear(const RenderTargetView* colour, const DepthStencilView* depth) {
    FramebufferLayout layout;
    if (colour) layout.colours[0] = {colour->glTexture(), colour->glLevel(), colour->glLayer()};
    if (depth) {
        layout.depth = {depth->glTexture(), depth->glLevel(), depth->glLayer()};
        // A packed depth-stencil image is attached at the combined point so that its stencil part
        // can be cleared too; a depth-only format is not valid there.
        layout.depthAttachment = depth->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    }
    // D3D clears the whole view whatever the scissor rectangle.
    fixedFunction.enable(FixedFunctionCache::kScissorTest, false);
    // Makes the next draw apply the rasterizer state again, and with it the scissor test switched
    // off above.
    dirty.flags |= DirtyState::kRasterizer;
    return framebuffers.framebufferFor(layout);
}

void STDMETHODCALLTYPE ImmediateContext::ClearRenderTargetView(ID3D11RenderTargetView* pRenderTargetView,
                                                               const FLOAT ColorRGBA[4]) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    auto* view = static_cast<RenderTargetView*>(pRenderTargetView);
    if (!view || !ColorRGBA) {
        return device.debugLayer().report(msg::ClearRenderTargetViewNullArgument,
                                          view ? "ColorRGBA" : "pRenderTargetView");
    }
    // GL names have meaning only within the contexts that share them, so a view from another
    // device could name an unrelated texture here.
    if (&view->device() != &device) {
        return device.debugLayer().report(msg::ClearViewOfAnotherDevice, "ID3D11DeviceContext::ClearRenderTargetView");
    }
    const GLuint framebuffer = framebufferForClear(view, nullptr);
    // ... and every channel, whatever the blend state's write mask.
    blendCache.colourMask(0, {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE});
    // The mask of draw buffer 0 was opened because GL clears obey the colour mask. The flag has
    // the next draw restore the blend state's own mask.
    dirty.flags |= DirtyState::kBlend;
    const FormatInfo& format = view->viewFormat();
    // GL has a separate clear call for float, unsigned and signed colour buffers, and the result
    // is undefined when the call does not match the buffer. Normalized formats take the float
    // call, as they are not integer formats.
    if (!format.integer) {
        glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, ColorRGBA);
    } else if (format.pixelType == GL_UNSIGNED_BYTE || format.pixelType == GL_UNSIGNED_SHORT ||
               format.pixelType == GL_UNSIGNED_INT) {
        // D3D passes the colour as floats even for integer targets. The conversion drops the
        // fraction, so 3.7 is stored as 3.
        const GLuint values[4] = {GLuint(ColorRGBA[0]), GLuint(ColorRGBA[1]), GLuint(ColorRGBA[2]),
                                  GLuint(ColorRGBA[3])};
        glClearNamedFramebufferuiv(framebuffer, GL_COLOR, 0, values);
    } else {
        // Integer formats whose pixel type is not one of the unsigned types above are cleared as
        // signed, which keeps negative values.
        const GLint values[4] = {GLint(ColorRGBA[0]), GLint(ColorRGBA[1]), GLint(ColorRGBA[2]), GLint(ColorRGBA[3])};
        glClearNamedFramebufferiv(framebuffer, GL_COLOR, 0, values);
    }
}

void STDMETHODCALLTYPE ImmediateContext::ClearDepthStencilView(ID3D11DepthStencilView* pDepthStencilView,
                                                               UINT ClearFlags, FLOAT Depth, UINT8 Stencil) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    awaitShaderWrites(kTransferReads);
    constexpr const char* kClear = "ID3D11DeviceContext::ClearDepthStencilView";
    auto* view = static_cast<DepthStencilView*>(pDepthStencilView);
    if (!view) {
        return device.debugLayer().report(msg::ClearDepthStencilViewNull, kClear);
    }
    if (&view->device() != &device) {
        return device.debugLayer().report(msg::ClearViewOfAnotherDevice, kClear);
    }
    // At least one of the two flags must be set; bits beyond them do not fail the call when one
    // is.
    if (!(ClearFlags & (D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL))) {
        return device.debugLayer().report(msg::ClearDepthStencilViewFlags, kClear, ClearFlags);
    }
    const bool clearDepth = (ClearFlags & D3D11_CLEAR_DEPTH) != 0;
    // Asking for stencil on a view without it is not an error, that part is just dropped. If
    // nothing else was asked for, the call returns before any GL state is touched.
    const bool clearStencil = (ClearFlags & D3D11_CLEAR_STENCIL) != 0 && view->hasStencil();
    if (!clearDepth && !clearStencil) return;
    const GLuint framebuffer = framebufferForClear(nullptr, view);
    // The depth-stencil state's write masks do not limit a clear.
    dirty.flags |= DirtyState::kDepthStencil;
    // GL clears obey the write masks, so each mask is opened just before its clear. Depth and
    // stencil are cleared apart, which leaves the stencil values alone when only depth is asked
    // for, and the reverse.
    if (clearDepth) {
        fixedFunction.depthMask(GL_TRUE);
        glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &Depth);
    }
    if (clearStencil) {
        // 0xFF opens the eight bits that the UINT8 Stencil value can fill.
        fixedFunction.stencilMask(0xFF);
        // The integer clear reads its value through a GLint pointer, so the one-byte argument is
        // widened into a variable first; passing its own address would read past it.
        const GLint stencil = Stencil;
        glClearNamedFramebufferiv(framebuffer, GL_STENCIL, 0, &stencil);
    }
}

}  // namespace platform::d3d11
