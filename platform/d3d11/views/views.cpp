#include "d3d11/views/views.h"

#include <new>

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kAll = UINT(-1);

const char* useNameOf(FormatUse use) {
    switch (use) {
    case FormatUse::Sampled: return "shader resource";
    case FormatUse::RenderTarget: return "render target";
    case FormatUse::DepthTarget: return "depth-stencil target";
    default: return "view";
    }
}

// The three rows of a rule Windows names per kind of view (see TESSERA_VIEW_ROWS).
#define VIEW_ROWS(name) msg::name##Srv, msg::name##Rtv, msg::name##Dsv

enum class ViewKind { ShaderResource, RenderTarget, DepthStencil };

// Rejects the creation with the row of the view's kind.
template <Message srv, Message rtv, Message dsv, typename... Args>
HRESULT reject(DebugLayer& debug, const char* call, ViewKind kind, MessageTag<srv> srvRow, MessageTag<rtv> rtvRow,
               MessageTag<dsv> dsvRow, Args... arguments) {
    switch (kind) {
    case ViewKind::RenderTarget: return debug.fail(E_INVALIDARG, rtvRow, call, arguments...);
    case ViewKind::DepthStencil: return debug.fail(E_INVALIDARG, dsvRow, call, arguments...);
    default: return debug.fail(E_INVALIDARG, srvRow, call, arguments...);
    }
}

// The format a view reads or writes for the use: the one its description names, or the texture's
// own when the description leaves it unknown. A typed member of the texture's family, or the rule
// it breaks is reported and E_INVALIDARG returned. Only a typeless texture is seen through other
// members of its family, and a swap chain's buffer through the sRGB or linear twin of its format.
HRESULT checkViewFormat(DebugLayer& debug, const char* call, DXGI_FORMAT requested, const TextureStorage& storage,
                        DXGI_FORMAT textureFormat, FormatUse use, const FormatInfo** format) {
    const ViewKind kind = use == FormatUse::RenderTarget  ? ViewKind::RenderTarget
                          : use == FormatUse::DepthTarget ? ViewKind::DepthStencil
                                                          : ViewKind::ShaderResource;
    const DXGI_FORMAT named = requested == DXGI_FORMAT_UNKNOWN ? textureFormat : requested;
    const FormatInfo* info = findFormat(named);
    if (!info) return reject(debug, call, kind, VIEW_ROWS(ViewUnknownFormat), unsigned(named));
    if (info->typeless) {
        return reject(debug, call, kind, VIEW_ROWS(ViewTypelessFormat), unsigned(named));
    }
    if (!sameFormatFamily(named, textureFormat)) {
        return reject(debug, call, kind, VIEW_ROWS(ViewFormatFamily), unsigned(named), unsigned(textureFormat));
    }
    const FormatInfo* texture = findFormat(textureFormat);
    const bool srgbTwin = texture && info->srgb != texture->srgb && info->pixelFormat == texture->pixelFormat &&
                          info->pixelType == texture->pixelType;
    if (named != textureFormat && texture && !texture->typeless && !(storage.acceptsSrgbViews() && srgbTwin)) {
        return reject(debug, call, kind, VIEW_ROWS(ViewFormatDiffersFromTyped), unsigned(named),
                      unsigned(textureFormat));
    }
    if (!info->allows(use)) {
        return reject(debug, call, kind, VIEW_ROWS(ViewFormatUse), unsigned(named), useNameOf(use));
    }
    *format = info;
    return S_OK;
}

// The format the texture was created with, as its description names it.
DXGI_FORMAT createdFormatOf(ID3D11Resource* resource) {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: {
        D3D11_TEXTURE1D_DESC desc{};
        static_cast<ID3D11Texture1D*>(resource)->GetDesc(&desc);
        return desc.Format;
    }
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: {
        D3D11_TEXTURE3D_DESC desc{};
        static_cast<ID3D11Texture3D*>(resource)->GetDesc(&desc);
        return desc.Format;
    }
    default: {
        D3D11_TEXTURE2D_DESC desc{};
        static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
        return desc.Format;
    }
    }
}

constexpr const char* kCreateSrv = "ID3D11Device::CreateShaderResourceView";
constexpr const char* kCreateRtv = "ID3D11Device::CreateRenderTargetView";
constexpr const char* kCreateDsv = "ID3D11Device::CreateDepthStencilView";

// The bind flags the resource was created with; 0 for a resource of no kind this device makes.
UINT bindFlagsOf(ID3D11Resource* resource) {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    if (dimension == D3D11_RESOURCE_DIMENSION_BUFFER) return static_cast<Buffer*>(resource)->desc().BindFlags;
    const TextureStorage* texture = textureStorageOf(resource);
    return texture ? texture->shape().bindFlags : 0;
}

// Every view needs its resource and the bind flag of its kind, whatever else it asks for.
HRESULT checkResource(DebugLayer& debug, const char* call, ID3D11Resource* resource, UINT bindFlag,
                      const char* bindFlagName) {
    const ViewKind kind = bindFlag == D3D11_BIND_RENDER_TARGET   ? ViewKind::RenderTarget
                          : bindFlag == D3D11_BIND_DEPTH_STENCIL ? ViewKind::DepthStencil
                                                                 : ViewKind::ShaderResource;
    if (!resource) return reject(debug, call, kind, VIEW_ROWS(ViewNullResource));
    if (!(bindFlagsOf(resource) & bindFlag))
        return reject(debug, call, kind, VIEW_ROWS(ViewResourceUnbound), bindFlagName);
    return S_OK;
}

template <typename View, typename Interface>
HRESULT finish(DebugLayer& debug, const char* call, View* created, Interface** out) {
    if (!created) return debug.fail(E_OUTOFMEMORY, msg::ViewOutOfMemory, call);
    *out = created;
    return S_OK;
}

}  // namespace

ViewTexture::ViewTexture(DeviceServices& services, TextureStorage& texture, const FormatInfo& format,
                         GLenum internalFormat, const ViewRange& range, Use use)
    : services(services) {
    const TextureShape& shape = texture.shape();
    // Stencil and alpha-only reads rearrange channels, which is state of a GL texture of their own.
    const bool remapped = use == Use::Sampling && (format.readsStencil || format.alphaOnly);
    const bool sameFormat = internalFormat == texture.format().internalFormat && !remapped;
    if (range.target == GL_TEXTURE_3D) {
        // GL views of a 3D texture are whole; a target attaches one depth slice as a layer, or
        // all of them layered.
        if (use == Use::Target && sameFormat) {
            borrowed = &texture;
            level = GLint(range.firstLevel);
            if (range.sliceCount == 1) glLayer = GLint(range.firstSlice);
            return;
        }
    } else {
        const bool allSlices = range.firstSlice == 0 && range.sliceCount == shape.arraySize;
        const bool allLevels = range.firstLevel == 0 && range.levelCount == shape.mipLevels;
        // A target attaches one level, so it can use the texture itself whenever it sees the
        // slices as the texture does; sampling sees every level of what is bound.
        if (sameFormat && range.target == texture.glTarget() && allSlices && (allLevels || use == Use::Target)) {
            borrowed = &texture;
            level = GLint(range.firstLevel);
            return;
        }
    }
    glGenTextures(1, &glName);
    const bool volume = range.target == GL_TEXTURE_3D;
    glTextureView(glName, range.target, texture.glName(), internalFormat, range.firstLevel, range.levelCount,
                  volume ? 0 : range.firstSlice, volume ? 1 : range.sliceCount);
    owned = true;
    unfilteredWithoutSampler(glName);
    if (format.readsStencil) {
        // D3D reads the stencil value in green.
        glTextureParameteri(glName, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_STENCIL_INDEX);
        const GLint swizzle[4] = {GL_ZERO, GL_RED, GL_ZERO, GL_ONE};
        glTextureParameteriv(glName, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else if (format.alphaOnly && use == Use::Sampling) {
        const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTextureParameteriv(glName, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

ViewTexture::~ViewTexture() {
    if (!owned) return;
    services.announceTextureDeleted(glName);
    glDeleteTextures(1, &glName);
}

// Shader-resource views.

HRESULT ShaderResourceView::create(Device& device, ID3D11Resource* resource,
                                   const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view) {
    if (view) *view = nullptr;
    DebugLayer& debug = device.debugLayer();
    const HRESULT bindable = checkResource(debug, kCreateSrv, resource, D3D11_BIND_SHADER_RESOURCE, "D3D11_BIND_SHADER_RESOURCE");
    if (FAILED(bindable)) return bindable;
    TextureStorage* texture = textureStorageOf(resource);
    if (!texture) return createBufferShaderResourceView(device, resource, desc, view);

    D3D11_SHADER_RESOURCE_VIEW_DESC resolved{};
    if (desc) {
        resolved = *desc;
    } else {
        // The whole texture: every level and slice from the first.
        resolved.ViewDimension = defaultShaderResourceDimension(texture->shape());
        switch (resolved.ViewDimension) {
        case D3D11_SRV_DIMENSION_TEXTURE1DARRAY: resolved.Texture1DArray = {0, kAll, 0, kAll}; break;
        case D3D11_SRV_DIMENSION_TEXTURE2DARRAY: resolved.Texture2DArray = {0, kAll, 0, kAll}; break;
        case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY: resolved.TextureCubeArray = {0, kAll, 0, kAll}; break;
        case D3D11_SRV_DIMENSION_TEXTURE2DMS: break;
        case D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY: resolved.Texture2DMSArray = {0, kAll}; break;
        default: resolved.Texture2D = {0, kAll}; break;  // 1D, 2D, 3D and cube share this layout
        }
    }
    const FormatInfo* format = nullptr;
    const HRESULT formatValid = checkViewFormat(debug, kCreateSrv, resolved.Format, *texture, createdFormatOf(resource),
                                                FormatUse::Sampled, &format);
    if (FAILED(formatValid)) return formatValid;
    resolved.Format = format->format;
    ViewRange range;
    const HRESULT valid = resolveShaderResourceRange({debug, kCreateSrv}, *texture, resolved, range);
    if (FAILED(valid)) return valid;
    if (!view) return S_FALSE;
    return finish(debug, kCreateSrv,
                  new (std::nothrow) ShaderResourceView(device, resource, *texture, resolved, *format, range), view);
}

// A depth texture is sampled as its depth storage; only colour storage is reinterpreted.
ShaderResourceView::ShaderResourceView(DeviceServices& device, ID3D11Resource* resource, TextureStorage& texture,
                                       const D3D11_SHADER_RESOURCE_VIEW_DESC& desc, const FormatInfo& format,
                                       const ViewRange& range)
    : DeviceChild(device),
      resource(ComRef<ID3D11Resource>::share(resource)),
      description(desc),
      format(&format),
      images(&texture),
      viewed(range) {
    glView.emplace(device, texture, format,
                   texture.format().aspect == FormatAspect::Color ? format.internalFormat
                                                                   : texture.format().internalFormat,
                   range, ViewTexture::Use::Sampling);
}

ShaderResourceView::ShaderResourceView(DeviceServices& device, ID3D11Resource* resource,
                                       const D3D11_SHADER_RESOURCE_VIEW_DESC& desc, const FormatInfo* format,
                                       const BufferViewRange& range)
    : DeviceChild(device), resource(ComRef<ID3D11Resource>::share(resource)), description(desc), format(format) {
    if (!format) storage = range;
    // Shaders of fxc's bytecode read structured and raw buffers as texel buffers of 32-bit words.
    glCreateTextures(GL_TEXTURE_BUFFER, 1, &texelBuffer);
    glTextureBufferRange(texelBuffer, format ? format->internalFormat : GL_R32UI, range.buffer->glName(), range.firstByte,
                         range.byteCount);
}

ShaderResourceView::~ShaderResourceView() {
    if (!texelBuffer) return;
    device().announceTextureDeleted(texelBuffer);
    glDeleteTextures(1, &texelBuffer);
}

// Render-target views.

HRESULT RenderTargetView::create(Device& device, ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                 ID3D11RenderTargetView** view) {
    if (view) *view = nullptr;
    DebugLayer& debug = device.debugLayer();
    const HRESULT bindable = checkResource(debug, kCreateRtv, resource, D3D11_BIND_RENDER_TARGET, "D3D11_BIND_RENDER_TARGET");
    if (FAILED(bindable)) return bindable;
    TextureStorage* texture = textureStorageOf(resource);
    if (!texture) return debug.fail(E_NOTIMPL, msg::CreateRenderTargetViewOfBuffer, kCreateRtv);

    D3D11_RENDER_TARGET_VIEW_DESC resolved{};
    if (desc) {
        resolved = *desc;
    } else {
        resolved.ViewDimension = defaultRenderTargetDimension(texture->shape());
        switch (resolved.ViewDimension) {
        case D3D11_RTV_DIMENSION_TEXTURE1DARRAY: resolved.Texture1DArray = {0, 0, kAll}; break;
        case D3D11_RTV_DIMENSION_TEXTURE2DARRAY: resolved.Texture2DArray = {0, 0, kAll}; break;
        case D3D11_RTV_DIMENSION_TEXTURE3D: resolved.Texture3D = {0, 0, kAll}; break;
        case D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY: resolved.Texture2DMSArray = {0, kAll}; break;
        default: break;
        }
    }
    const FormatInfo* format = nullptr;
    const HRESULT formatValid = checkViewFormat(debug, kCreateRtv, resolved.Format, *texture, createdFormatOf(resource),
                                                FormatUse::RenderTarget, &format);
    if (FAILED(formatValid)) return formatValid;
    resolved.Format = format->format;
    ViewRange range;
    const HRESULT valid = resolveRenderTargetRange({debug, kCreateRtv}, *texture, resolved, range);
    if (FAILED(valid)) return valid;
    // GL attaches one depth slice of a volume or all of them, not a run in between.
    if (range.target == GL_TEXTURE_3D && range.sliceCount != 1 &&
        range.sliceCount != texture->depthOf(range.firstLevel)) {
        return debug.fail(E_NOTIMPL, msg::CreateRenderTargetViewPartialVolume, kCreateRtv);
    }
    if (!view) return S_FALSE;
    return finish(debug, kCreateRtv,
                  new (std::nothrow)
                      RenderTargetView(device, resource, *texture, resolved, *format, format->internalFormat, range),
                  view);
}

// Depth-stencil views.

HRESULT DepthStencilView::create(Device& device, ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                 ID3D11DepthStencilView** view) {
    if (view) *view = nullptr;
    DebugLayer& debug = device.debugLayer();
    const HRESULT bindable = checkResource(debug, kCreateDsv, resource, D3D11_BIND_DEPTH_STENCIL, "D3D11_BIND_DEPTH_STENCIL");
    if (FAILED(bindable)) return bindable;
    TextureStorage* texture = textureStorageOf(resource);
    if (!texture) return debug.fail(E_INVALIDARG, msg::CreateDepthStencilViewNotTexture, kCreateDsv);

    D3D11_DEPTH_STENCIL_VIEW_DESC resolved{};
    if (desc) {
        if ((desc->Flags & ~UINT(D3D11_DSV_READ_ONLY_DEPTH | D3D11_DSV_READ_ONLY_STENCIL)) != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateDepthStencilViewUnknownFlags, kCreateDsv, desc->Flags);
        }
        resolved = *desc;
    } else {
        resolved.ViewDimension = defaultDepthStencilDimension(texture->shape());
        if (resolved.ViewDimension == D3D11_DSV_DIMENSION_TEXTURE1DARRAY) resolved.Texture1DArray = {0, 0, kAll};
        if (resolved.ViewDimension == D3D11_DSV_DIMENSION_TEXTURE2DARRAY) resolved.Texture2DArray = {0, 0, kAll};
        if (resolved.ViewDimension == D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY) resolved.Texture2DMSArray = {0, kAll};
    }
    const FormatInfo* format = nullptr;
    const HRESULT formatValid = checkViewFormat(debug, kCreateDsv, resolved.Format, *texture, createdFormatOf(resource),
                                                FormatUse::DepthTarget, &format);
    if (FAILED(formatValid)) return formatValid;
    resolved.Format = format->format;
    ViewRange range;
    const HRESULT valid = resolveDepthStencilRange({debug, kCreateDsv}, *texture, resolved, range);
    if (FAILED(valid)) return valid;
    if (!view) return S_FALSE;
    return finish(debug, kCreateDsv, new (std::nothrow) DepthStencilView(device, resource, *texture, resolved, *format,
                                                      texture->format().internalFormat, range),
                  view);
}

HRESULT STDMETHODCALLTYPE Device::CreateShaderResourceView(ID3D11Resource* pResource,
                                                           const D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc,
                                                           ID3D11ShaderResourceView** ppSRView) {
    DEVICE_GL_WORK(*this);
    return ShaderResourceView::create(*this, pResource, pDesc, ppSRView);
}

HRESULT STDMETHODCALLTYPE Device::CreateRenderTargetView(ID3D11Resource* pResource,
                                                         const D3D11_RENDER_TARGET_VIEW_DESC* pDesc,
                                                         ID3D11RenderTargetView** ppRTView) {
    DEVICE_GL_WORK(*this);
    return RenderTargetView::create(*this, pResource, pDesc, ppRTView);
}

HRESULT STDMETHODCALLTYPE Device::CreateDepthStencilView(ID3D11Resource* pResource,
                                                         const D3D11_DEPTH_STENCIL_VIEW_DESC* pDesc,
                                                         ID3D11DepthStencilView** ppDepthStencilView) {
    DEVICE_GL_WORK(*this);
    return DepthStencilView::create(*this, pResource, pDesc, ppDepthStencilView);
}

}  // namespace platform::d3d11
