#include "d3d11/views/buffer_views.h"

#include <cstdint>
#include <new>

#include "d3d11/resources/buffer.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kCreateSrv = "ID3D11Device::CreateShaderResourceView";

bool sampledBufferFormat(const FormatInfo& format) {
    return format.allows(FormatUse::Sampled) && !format.compressed && format.aspect == FormatAspect::Color;
}

GLint alignmentOf(GLenum parameter) {
    GLint alignment = 1;
    glGetIntegerv(parameter, &alignment);
    return alignment > 0 ? alignment : 1;
}

}  // namespace

HRESULT resolveBufferView(DebugLayer& debug, const char* call, Buffer& buffer, const BufferViewRequest& request,
                          bool (*typedFormatAllowed)(const FormatInfo&), ResolvedBufferView& resolved) {
    const D3D11_BUFFER_DESC& desc = buffer.desc();
    const bool structured = (desc.MiscFlags & D3D11_RESOURCE_MISC_BUFFER_STRUCTURED) != 0;
    UINT elementSize = 0;
    if (request.raw) {
        if (request.format != DXGI_FORMAT_R32_TYPELESS) {
            return debug.fail(E_INVALIDARG, msg::BufferViewRawFormat, call, unsigned(request.format));
        }
        if (!(desc.MiscFlags & D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS)) {
            return debug.fail(E_INVALIDARG, msg::BufferViewRawNotAllowed, call);
        }
        resolved.kind = BufferViewKind::Raw;
        elementSize = 4;
    } else if (structured) {
        if (request.format != DXGI_FORMAT_UNKNOWN) {
            return debug.fail(E_INVALIDARG, msg::BufferViewStructuredFormat, call, unsigned(request.format));
        }
        resolved.kind = BufferViewKind::Structured;
        elementSize = desc.StructureByteStride;
    } else {
        const FormatInfo* format = findFormat(request.format);
        if (!format || format->typeless || !typedFormatAllowed(*format)) {
            return debug.fail(E_INVALIDARG, msg::BufferViewElementFormat, call, unsigned(request.format));
        }
        resolved.kind = BufferViewKind::Typed;
        resolved.format = format;
        elementSize = format->bytesPerElement;
    }
    const std::uint64_t elements = desc.ByteWidth / elementSize;
    if (request.elementCount == 0 || request.firstElement >= elements ||
        request.elementCount > elements - request.firstElement) {
        return debug.fail(E_INVALIDARG, msg::BufferViewElementRange, call, request.firstElement, request.elementCount,
                          static_cast<unsigned long long>(elements), elementSize);
    }
    resolved.range.buffer = &buffer;
    resolved.range.firstByte = GLintptr(std::uint64_t(request.firstElement) * elementSize);
    resolved.range.byteCount = GLsizeiptr(std::uint64_t(request.elementCount) * elementSize);
    // GL binds texel buffers and storage-buffer ranges at offsets of the driver's alignment only.
    const GLint alignment = alignmentOf(resolved.kind == BufferViewKind::Typed ? GL_TEXTURE_BUFFER_OFFSET_ALIGNMENT
                                                                                : GL_SHADER_STORAGE_BUFFER_OFFSET_ALIGNMENT);
    if (resolved.range.firstByte % alignment != 0) {
        return debug.fail(E_NOTIMPL, msg::BufferViewOffsetAlignment, call,
                          static_cast<long long>(resolved.range.firstByte), alignment);
    }
    return S_OK;
}

HRESULT createBufferShaderResourceView(Device& device, ID3D11Resource* resource,
                                       const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view) {
    DebugLayer& debug = device.debugLayer();
    auto& buffer = *static_cast<Buffer*>(static_cast<ID3D11Buffer*>(resource));
    const D3D11_BUFFER_DESC& bufferDesc = buffer.desc();
    D3D11_SHADER_RESOURCE_VIEW_DESC resolvedDesc{};
    BufferViewRequest request;
    if (!desc) {
        // Only a structured buffer says what its elements are; it is viewed whole.
        if (!(bufferDesc.MiscFlags & D3D11_RESOURCE_MISC_BUFFER_STRUCTURED)) {
            return debug.fail(E_INVALIDARG, msg::CreateShaderResourceViewBufferWithoutDesc, kCreateSrv);
        }
        resolvedDesc.Format = DXGI_FORMAT_UNKNOWN;
        resolvedDesc.ViewDimension = D3D11_SRV_DIMENSION_BUFFER;
        resolvedDesc.Buffer.FirstElement = 0;
        resolvedDesc.Buffer.NumElements = bufferDesc.ByteWidth / bufferDesc.StructureByteStride;
    } else {
        resolvedDesc = *desc;
    }
    request.format = resolvedDesc.Format;
    if (resolvedDesc.ViewDimension == D3D11_SRV_DIMENSION_BUFFER) {
        request.firstElement = resolvedDesc.Buffer.FirstElement;
        request.elementCount = resolvedDesc.Buffer.NumElements;
    } else if (resolvedDesc.ViewDimension == D3D11_SRV_DIMENSION_BUFFEREX) {
        if ((resolvedDesc.BufferEx.Flags & ~UINT(D3D11_BUFFEREX_SRV_FLAG_RAW)) != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateShaderResourceViewBufferExFlags, kCreateSrv,
                              resolvedDesc.BufferEx.Flags);
        }
        request.firstElement = resolvedDesc.BufferEx.FirstElement;
        request.elementCount = resolvedDesc.BufferEx.NumElements;
        request.raw = (resolvedDesc.BufferEx.Flags & D3D11_BUFFEREX_SRV_FLAG_RAW) != 0;
    } else {
        return debug.fail(E_INVALIDARG, msg::CreateShaderResourceViewBufferDimension, kCreateSrv,
                          int(resolvedDesc.ViewDimension));
    }
    ResolvedBufferView resolved;
    const HRESULT valid = resolveBufferView(debug, kCreateSrv, buffer, request, sampledBufferFormat, resolved);
    if (FAILED(valid)) return valid;
    if (!view) return S_FALSE;
    auto* created = new (std::nothrow) ShaderResourceView(device, resource, resolvedDesc, resolved.format, resolved.range);
    if (!created) return E_OUTOFMEMORY;
    *view = created;
    return S_OK;
}

}  // namespace platform::d3d11
