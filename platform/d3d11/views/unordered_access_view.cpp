#include "d3d11/views/unordered_access_view.h"

#include <new>

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/buffer.h"
#include "d3d11/views/buffer_views.h"
#include "d3d11/context/context.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kCreateUav = "ID3D11Device::CreateUnorderedAccessView";
constexpr UINT kAll = UINT(-1);
constexpr UINT kKnownBufferFlags = D3D11_BUFFER_UAV_FLAG_RAW | D3D11_BUFFER_UAV_FLAG_APPEND | D3D11_BUFFER_UAV_FLAG_COUNTER;

UINT bindFlagsOf(ID3D11Resource* resource) {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    if (dimension == D3D11_RESOURCE_DIMENSION_BUFFER) {
        return static_cast<Buffer*>(static_cast<ID3D11Buffer*>(resource))->desc().BindFlags;
    }
    const TextureStorage* texture = textureStorageOf(resource);
    return texture ? texture->shape().bindFlags : 0;
}

// The description a null pDesc stands for: the whole resource in its own format (a structured
// buffer's elements, every slice of the first level of a texture).
HRESULT defaultDescription(DebugLayer& debug, ID3D11Resource* resource, D3D11_UNORDERED_ACCESS_VIEW_DESC& desc) {
    desc = {};
    if (TextureStorage* texture = textureStorageOf(resource)) {
        const TextureShape& shape = texture->shape();
        desc.Format = texture->format().format;
        const bool array = shape.arraySize > 1;
        switch (shape.dimension) {
        case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
            desc.ViewDimension = array ? D3D11_UAV_DIMENSION_TEXTURE1DARRAY : D3D11_UAV_DIMENSION_TEXTURE1D;
            if (array) desc.Texture1DArray = {0, 0, shape.arraySize};
            break;
        case D3D11_RESOURCE_DIMENSION_TEXTURE3D:
            desc.ViewDimension = D3D11_UAV_DIMENSION_TEXTURE3D;
            desc.Texture3D = {0, 0, kAll};
            break;
        default:
            desc.ViewDimension = array ? D3D11_UAV_DIMENSION_TEXTURE2DARRAY : D3D11_UAV_DIMENSION_TEXTURE2D;
            if (array) desc.Texture2DArray = {0, 0, shape.arraySize};
            break;
        }
        return S_OK;
    }
    const D3D11_BUFFER_DESC& buffer = static_cast<Buffer*>(static_cast<ID3D11Buffer*>(resource))->desc();
    if (!(buffer.MiscFlags & D3D11_RESOURCE_MISC_BUFFER_STRUCTURED)) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewBufferWithoutDesc, kCreateUav);
    }
    desc.Format = DXGI_FORMAT_UNKNOWN;
    desc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    desc.Buffer = {0, buffer.ByteWidth / buffer.StructureByteStride, 0};
    return S_OK;
}

// The levels and slices of a texture view, through the render-target resolver: the two
// descriptions name the same members for every dimension an unordered-access view can have.
HRESULT resolveTextureRange(DebugLayer& debug, const TextureStorage& texture, D3D11_UNORDERED_ACCESS_VIEW_DESC& desc,
                            ViewRange& range) {
    D3D11_RENDER_TARGET_VIEW_DESC target{};
    target.Format = desc.Format;
    switch (desc.ViewDimension) {
    case D3D11_UAV_DIMENSION_TEXTURE1D:
        target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE1D;
        target.Texture1D.MipSlice = desc.Texture1D.MipSlice;
        break;
    case D3D11_UAV_DIMENSION_TEXTURE1DARRAY:
        target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE1DARRAY;
        target.Texture1DArray = {desc.Texture1DArray.MipSlice, desc.Texture1DArray.FirstArraySlice,
                                 desc.Texture1DArray.ArraySize};
        break;
    case D3D11_UAV_DIMENSION_TEXTURE2D:
        target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        target.Texture2D.MipSlice = desc.Texture2D.MipSlice;
        break;
    case D3D11_UAV_DIMENSION_TEXTURE2DARRAY:
        target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
        target.Texture2DArray = {desc.Texture2DArray.MipSlice, desc.Texture2DArray.FirstArraySlice,
                                 desc.Texture2DArray.ArraySize};
        break;
    case D3D11_UAV_DIMENSION_TEXTURE3D:
        target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE3D;
        target.Texture3D = {desc.Texture3D.MipSlice, desc.Texture3D.FirstWSlice, desc.Texture3D.WSize};
        break;
    default:
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewTextureDimension, kCreateUav,
                          int(desc.ViewDimension));
    }
    const HRESULT valid = resolveRenderTargetRange(ViewCheck{debug, kCreateUav}, texture, target, range);
    if (FAILED(valid)) return valid;
    switch (desc.ViewDimension) {
    case D3D11_UAV_DIMENSION_TEXTURE1DARRAY: desc.Texture1DArray.ArraySize = target.Texture1DArray.ArraySize; break;
    case D3D11_UAV_DIMENSION_TEXTURE2DARRAY: desc.Texture2DArray.ArraySize = target.Texture2DArray.ArraySize; break;
    case D3D11_UAV_DIMENSION_TEXTURE3D: desc.Texture3D.WSize = target.Texture3D.WSize; break;
    default: break;
    }
    return S_OK;
}

HRESULT validateBufferFlags(DebugLayer& debug, const Buffer& buffer, UINT flags) {
    if ((flags & ~kKnownBufferFlags) != 0) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewBufferFlags, kCreateUav, flags);
    }
    const bool counted = (flags & (D3D11_BUFFER_UAV_FLAG_APPEND | D3D11_BUFFER_UAV_FLAG_COUNTER)) != 0;
    if ((flags & D3D11_BUFFER_UAV_FLAG_APPEND) && (flags & D3D11_BUFFER_UAV_FLAG_COUNTER)) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewAppendAndCounter, kCreateUav);
    }
    if (counted && (flags & D3D11_BUFFER_UAV_FLAG_RAW)) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewRawCounter, kCreateUav);
    }
    if (counted && !(buffer.desc().MiscFlags & D3D11_RESOURCE_MISC_BUFFER_STRUCTURED)) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewCounterNotStructured, kCreateUav);
    }
    return S_OK;
}

}  // namespace

bool unorderedAccessFormat(const FormatInfo& format) { return format.allows(FormatUse::UnorderedAccess); }

HRESULT UnorderedAccessView::create(Device& device, ID3D11Resource* resource,
                                    const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc, ID3D11UnorderedAccessView** view) {
    if (view) *view = nullptr;
    DebugLayer& debug = device.debugLayer();
    if (!resource) return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewNullResource, kCreateUav);
    if (!(bindFlagsOf(resource) & D3D11_BIND_UNORDERED_ACCESS)) {
        return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewUnbound, kCreateUav);
    }
    D3D11_UNORDERED_ACCESS_VIEW_DESC resolved{};
    if (desc) {
        resolved = *desc;
    } else {
        const HRESULT defaulted = defaultDescription(debug, resource, resolved);
        if (FAILED(defaulted)) return defaulted;
    }

    TextureStorage* texture = textureStorageOf(resource);
    ViewRange range;
    const FormatInfo* format = nullptr;
    ResolvedBufferView bufferView;
    if (texture) {
        const DXGI_FORMAT textureFormat = texture->format().format;
        const DXGI_FORMAT requested = resolved.Format == DXGI_FORMAT_UNKNOWN ? textureFormat : resolved.Format;
        format = findFormat(requested);
        if (!format || !sameFormatFamily(requested, textureFormat) || !unorderedAccessFormat(*format)) {
            return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewFormat, kCreateUav, unsigned(resolved.Format),
                              unsigned(textureFormat));
        }
        resolved.Format = requested;
        const HRESULT fits = resolveTextureRange(debug, *texture, resolved, range);
        if (FAILED(fits)) return fits;
        // A 3D image unit binds one layer as 2D or the whole volume; the shader sees a volume.
        if (range.target == GL_TEXTURE_3D && (range.firstSlice != 0 || range.sliceCount != texture->depthOf(range.firstLevel))) {
            return debug.fail(E_NOTIMPL, msg::CreateUnorderedAccessViewPartialVolume, kCreateUav);
        }
    } else {
        if (resolved.ViewDimension != D3D11_UAV_DIMENSION_BUFFER) {
            return debug.fail(E_INVALIDARG, msg::CreateUnorderedAccessViewBufferDimension, kCreateUav,
                              int(resolved.ViewDimension));
        }
        auto& buffer = *static_cast<Buffer*>(static_cast<ID3D11Buffer*>(resource));
        const HRESULT flags = validateBufferFlags(debug, buffer, resolved.Buffer.Flags);
        if (FAILED(flags)) return flags;
        BufferViewRequest request;
        request.format = resolved.Format;
        request.firstElement = resolved.Buffer.FirstElement;
        request.elementCount = resolved.Buffer.NumElements;
        request.raw = (resolved.Buffer.Flags & D3D11_BUFFER_UAV_FLAG_RAW) != 0;
        const HRESULT valid = resolveBufferView(debug, kCreateUav, buffer, request, unorderedAccessFormat, bufferView);
        if (FAILED(valid)) return valid;
        format = bufferView.format;
    }
    if (!view) return S_FALSE;

    auto* created = new (std::nothrow) UnorderedAccessView(device, resource, resolved);
    if (!created) return E_OUTOFMEMORY;
    created->format = format;
    created->viewed = range;
    if (texture) {
        created->images = texture;
        created->glView.emplace(device, *texture, *format, format->internalFormat, range,
                                ViewTexture::Use::Target);
        created->layered = range.target == GL_TEXTURE_1D_ARRAY || range.target == GL_TEXTURE_2D_ARRAY ||
                           range.target == GL_TEXTURE_3D;
    } else {
        created->bufferBytes = bufferView.range;
        if (format) {
            glCreateTextures(GL_TEXTURE_BUFFER, 1, &created->texelBuffer);
            glTextureBufferRange(created->texelBuffer, format->internalFormat, bufferView.range.buffer->glName(),
                                 bufferView.range.firstByte, bufferView.range.byteCount);
        }
        if (resolved.Buffer.Flags & (D3D11_BUFFER_UAV_FLAG_APPEND | D3D11_BUFFER_UAV_FLAG_COUNTER)) {
            const GLuint zero = 0;
            glCreateBuffers(1, &created->counter);
            glNamedBufferStorage(created->counter, sizeof(zero), &zero, GL_DYNAMIC_STORAGE_BIT);
        }
    }
    *view = created;
    return S_OK;
}

UnorderedAccessView::UnorderedAccessView(DeviceServices& device, ID3D11Resource* resource,
                                         const D3D11_UNORDERED_ACCESS_VIEW_DESC& desc)
    : DeviceChild(device), resource(ComRef<ID3D11Resource>::share(resource)), description(desc) {}

UnorderedAccessView::~UnorderedAccessView() {
    if (texelBuffer) {
        device().announceTextureDeleted(texelBuffer);
        glDeleteTextures(1, &texelBuffer);
    }
    if (counter) glDeleteBuffers(1, &counter);
}

void UnorderedAccessView::setCounter(UINT value) {
    if (counter) glNamedBufferSubData(counter, 0, sizeof(value), &value);
}

HRESULT STDMETHODCALLTYPE Device::CreateUnorderedAccessView(ID3D11Resource* pResource,
                                                            const D3D11_UNORDERED_ACCESS_VIEW_DESC* pDesc,
                                                            ID3D11UnorderedAccessView** ppUAView) {
    DEVICE_GL_WORK(*this);
    return UnorderedAccessView::create(*this, pResource, pDesc, ppUAView);
}

}  // namespace platform::d3d11
