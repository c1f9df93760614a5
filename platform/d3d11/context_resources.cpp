// Map, updates, copies, mip generation and clears.
#include "d3d11/buffer.h"
#include "d3d11/context.h"
#include "d3d11/device.h"
#include "d3d11/gl_context.h"
#include "d3d11/texture_resource.h"
#include "d3d11/views.h"

namespace platform::d3d11 {
namespace {

Buffer* asBuffer(ID3D11Resource* resource) {
    if (!resource) return nullptr;
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    return dimension == D3D11_RESOURCE_DIMENSION_BUFFER ? static_cast<Buffer*>(resource) : nullptr;
}

// CopyResource needs two distinct resources of one kind, shape and format family, and a
// destination the GPU may write.
bool copyCompatible(const TextureStorage& destination, const TextureStorage& source) {
    const TextureShape& a = destination.shape();
    const TextureShape& b = source.shape();
    return &destination != &source && a.usage != D3D11_USAGE_IMMUTABLE && a.dimension == b.dimension &&
           a.width == b.width && a.height == b.height && a.depth == b.depth && a.mipLevels == b.mipLevels &&
           a.arraySize == b.arraySize && a.sampleCount == b.sampleCount &&
           destination.format().family == source.format().family;
}

bool copyCompatible(const Buffer& destination, const Buffer& source) {
    return &destination != &source && destination.desc().Usage != D3D11_USAGE_IMMUTABLE &&
           destination.desc().ByteWidth == source.desc().ByteWidth;
}

}  // namespace

HRESULT STDMETHODCALLTYPE ImmediateContext::Map(ID3D11Resource* pResource, UINT Subresource, D3D11_MAP MapType,
                                                UINT MapFlags, D3D11_MAPPED_SUBRESOURCE* pMappedResource) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    constexpr const char* kMap = "ID3D11DeviceContext::Map";
    DebugLayer& debug = device.debugLayer();
    if (pMappedResource) *pMappedResource = D3D11_MAPPED_SUBRESOURCE{};
    if (!pResource) return debug.fail(E_INVALIDARG, "%s: pResource is null", kMap);
    if (!pMappedResource) return debug.fail(E_INVALIDARG, "%s: pMappedResource is null", kMap);
    if ((MapFlags & ~UINT(D3D11_MAP_FLAG_DO_NOT_WAIT)) != 0) {
        return debug.fail(E_INVALIDARG, "%s: MapFlags 0x%X has unknown flags", kMap, MapFlags);
    }
    if (Buffer* buffer = asBuffer(pResource)) {
        if (Subresource != 0) return debug.fail(E_INVALIDARG, "%s: Subresource %u of a buffer", kMap, Subresource);
        const HRESULT result = buffer->map(MapType, pMappedResource);
        if (SUCCEEDED(result) && MapType == D3D11_MAP_WRITE_DISCARD && buffer->movesOnDiscard()) {
            rebindConstantBuffer(buffer);
        }
        return result;
    }
    if (TextureStorage* texture = textureStorageOf(pResource)) return texture->map(Subresource, MapType, pMappedResource);
    return debug.fail(E_INVALIDARG, "%s: pResource is not a resource this device can map", kMap);
}

void ImmediateContext::rebindConstantBuffer(const Buffer* buffer) {
    for (Stage& stage : stages) {
        for (UINT slot = 0; slot < kConstantBufferSlots; ++slot) {
            if (stage.constantBuffers[slot].get() == buffer) stage.dirtyConstantBuffers |= 1u << slot;
        }
    }
}

void STDMETHODCALLTYPE ImmediateContext::Unmap(ID3D11Resource* pResource, UINT Subresource) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (Buffer* buffer = asBuffer(pResource)) {
        if (Subresource == 0) buffer->unmap();
    } else if (TextureStorage* texture = textureStorageOf(pResource)) {
        texture->unmap(Subresource);
    }
}

void STDMETHODCALLTYPE ImmediateContext::UpdateSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                           const D3D11_BOX* pDstBox, const void* pSrcData,
                                                           UINT SrcRowPitch, UINT SrcDepthPitch) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    if (Buffer* buffer = asBuffer(pDstResource)) {
        if (DstSubresource != 0) {
            return device.debugLayer().report(DebugSeverity::Error,
                                              "ID3D11DeviceContext::UpdateSubresource: DstSubresource %u of a buffer; "
                                              "call dropped",
                                              DstSubresource);
        }
        buffer->update(pDstBox, pSrcData);
    } else if (TextureStorage* texture = textureStorageOf(pDstResource)) {
        texture->update(DstSubresource, pDstBox, pSrcData, SrcRowPitch, SrcDepthPitch);
    }
}

void STDMETHODCALLTYPE ImmediateContext::CopyResource(ID3D11Resource* pDstResource, ID3D11Resource* pSrcResource) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    Buffer* destinationBuffer = asBuffer(pDstResource);
    Buffer* sourceBuffer = asBuffer(pSrcResource);
    bool copied = false;
    if (destinationBuffer && sourceBuffer) {
        copied = copyCompatible(*destinationBuffer, *sourceBuffer) &&
                 destinationBuffer->copyFrom(*sourceBuffer, 0, 0, sourceBuffer->desc().ByteWidth);
    } else {
        TextureStorage* destination = textureStorageOf(pDstResource);
        TextureStorage* source = textureStorageOf(pSrcResource);
        if (destination && source && copyCompatible(*destination, *source)) {
            destination->copyFrom(*source);
            copied = true;
        }
    }
    if (!copied) {
        device.debugLayer().report(DebugSeverity::Error,
                                   "ID3D11DeviceContext::CopyResource: the resources are not two distinct resources "
                                   "of one kind, size and format family, or the destination is immutable; call dropped");
    }
}

void STDMETHODCALLTYPE ImmediateContext::CopySubresourceRegion(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                               UINT DstX, UINT DstY, UINT DstZ,
                                                               ID3D11Resource* pSrcResource,
                                                               UINT SrcSubresource, const D3D11_BOX* pSrcBox) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    constexpr const char* kCopy = "ID3D11DeviceContext::CopySubresourceRegion";
    DebugLayer& debug = device.debugLayer();
    Buffer* destinationBuffer = asBuffer(pDstResource);
    Buffer* sourceBuffer = asBuffer(pSrcResource);
    if (destinationBuffer && sourceBuffer) {
        if (DstSubresource != 0 || SrcSubresource != 0) {
            return debug.report(DebugSeverity::Error, "%s: subresource %u of a buffer; call dropped", kCopy,
                                DstSubresource != 0 ? DstSubresource : SrcSubresource);
        }
        if (destinationBuffer->desc().Usage == D3D11_USAGE_IMMUTABLE) {
            return debug.report(DebugSeverity::Error, "%s: the destination is immutable; call dropped", kCopy);
        }
        const UINT begin = pSrcBox ? pSrcBox->left : 0;
        const UINT end = pSrcBox ? pSrcBox->right : sourceBuffer->desc().ByteWidth;
        if (begin >= end) return;  // an empty box copies nothing
        if (!destinationBuffer->copyFrom(*sourceBuffer, begin, DstX, end - begin)) {
            debug.report(DebugSeverity::Error,
                         "%s: %u bytes from source offset %u to DstX %u run past a buffer (source %u, destination %u "
                         "bytes); call dropped",
                         kCopy, end - begin, begin, DstX, sourceBuffer->desc().ByteWidth,
                         destinationBuffer->desc().ByteWidth);
        }
        return;
    }
    TextureStorage* destination = textureStorageOf(pDstResource);
    TextureStorage* source = textureStorageOf(pSrcResource);
    if (!destination || !source) {
        return debug.report(DebugSeverity::Error, "%s: the resources are not two buffers or two textures; call dropped",
                            kCopy);
    }
    if (destination->shape().usage == D3D11_USAGE_IMMUTABLE) {
        return debug.report(DebugSeverity::Error, "%s: the destination is immutable; call dropped", kCopy);
    }
    if (destination->format().family != source->format().family) {
        return debug.report(DebugSeverity::Error, "%s: the formats are of different families; call dropped", kCopy);
    }
    // A region is copied between subresources of one dimensionality; a copy onto itself needs
    // two different subresources.
    if (destination->shape().dimension != source->shape().dimension) {
        return debug.report(DebugSeverity::Error, "%s: the textures are of different dimensions; call dropped", kCopy);
    }
    if (destination == source && DstSubresource == SrcSubresource) {
        return debug.report(DebugSeverity::Error, "%s: source and destination are one subresource; call dropped", kCopy);
    }
    destination->copyRegionFrom(DstSubresource, DstX, DstY, DstZ, *source, SrcSubresource, pSrcBox);
}

void STDMETHODCALLTYPE ImmediateContext::GenerateMips(ID3D11ShaderResourceView* pShaderResourceView) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    auto* view = static_cast<ShaderResourceView*>(pShaderResourceView);
    if (!view || !(view->texture().shape().miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS)) return;
    glGenerateTextureMipmap(view->glTexture());
}

GLuint ImmediateContext::framebufferForClear(const RenderTargetView* colour, const DepthStencilView* depth) {
    FramebufferLayout layout;
    if (colour) layout.colours[0] = {colour->glTexture(), colour->glLevel(), colour->glLayer()};
    if (depth) {
        layout.depth = {depth->glTexture(), depth->glLevel(), depth->glLayer()};
        layout.depthAttachment = depth->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    }
    // D3D clears the whole view whatever the scissor rectangle.
    glDisable(GL_SCISSOR_TEST);
    dirty |= kDirtyRasterizer;
    return framebuffers.framebufferFor(layout);
}

void STDMETHODCALLTYPE ImmediateContext::ClearRenderTargetView(ID3D11RenderTargetView* pRenderTargetView,
                                                               const FLOAT ColorRGBA[4]) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    auto* view = static_cast<RenderTargetView*>(pRenderTargetView);
    if (!view || !ColorRGBA) return;
    const GLuint framebuffer = framebufferForClear(view, nullptr);
    // ... and every channel, whatever the blend state's write mask.
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    dirty |= kDirtyBlend;
    const FormatInfo& format = view->viewFormat();
    if (!format.integer) {
        glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, ColorRGBA);
    } else if (format.pixelType == GL_UNSIGNED_BYTE || format.pixelType == GL_UNSIGNED_SHORT ||
               format.pixelType == GL_UNSIGNED_INT) {
        const GLuint values[4] = {GLuint(ColorRGBA[0]), GLuint(ColorRGBA[1]), GLuint(ColorRGBA[2]),
                                  GLuint(ColorRGBA[3])};
        glClearNamedFramebufferuiv(framebuffer, GL_COLOR, 0, values);
    } else {
        const GLint values[4] = {GLint(ColorRGBA[0]), GLint(ColorRGBA[1]), GLint(ColorRGBA[2]), GLint(ColorRGBA[3])};
        glClearNamedFramebufferiv(framebuffer, GL_COLOR, 0, values);
    }
}

void STDMETHODCALLTYPE ImmediateContext::ClearDepthStencilView(ID3D11DepthStencilView* pDepthStencilView,
                                                               UINT ClearFlags, FLOAT Depth, UINT8 Stencil) {
    NAME_GL_WORK(device.glContext().debugOutput, "ID3D11DeviceContext");
    auto* view = static_cast<DepthStencilView*>(pDepthStencilView);
    if (!view) return;
    const bool clearDepth = (ClearFlags & D3D11_CLEAR_DEPTH) != 0;
    const bool clearStencil = (ClearFlags & D3D11_CLEAR_STENCIL) != 0 && view->hasStencil();
    if (!clearDepth && !clearStencil) return;
    const GLuint framebuffer = framebufferForClear(nullptr, view);
    // The depth-stencil state's write masks do not limit a clear.
    dirty |= kDirtyDepthStencil;
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &Depth);
    }
    if (clearStencil) {
        glStencilMask(0xFF);
        const GLint stencil = Stencil;
        glClearNamedFramebufferiv(framebuffer, GL_STENCIL, 0, &stencil);
    }
}

}  // namespace platform::d3d11
