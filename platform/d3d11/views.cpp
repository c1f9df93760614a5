#include "d3d11/views.h"

#include <new>

#include "d3d11/context.h"
#include "d3d11/device.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kAllRemainingLevels = UINT(-1);

// The format a view reads or writes: the one its description names, or the texture's own when
// the description leaves it unknown. Null when that format cannot view the texture.
const FormatInfo* viewFormatOf(DXGI_FORMAT requested, const Texture2D& texture) {
    const DXGI_FORMAT format = requested == DXGI_FORMAT_UNKNOWN ? texture.desc().Format : requested;
    const FormatInfo* info = findFormat(format);
    if (!info || info->typeless || !sameFormatFamily(format, texture.desc().Format)) return nullptr;
    return info;
}

template <typename View, typename Interface>
HRESULT finish(View* created, Interface** out) {
    if (!created) return E_OUTOFMEMORY;
    *out = created;
    return S_OK;
}

}  // namespace

Texture2D* asTexture2D(ID3D11Resource* resource) {
    if (!resource) return nullptr;
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    return dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D ? static_cast<Texture2D*>(resource) : nullptr;
}

ViewTexture::ViewTexture(Texture2D& texture, GLenum internalFormat, UINT firstLevel, UINT levelCount, Use use)
    : context(texture.device().immediateContext()) {
    const bool sameFormat = internalFormat == texture.storage().internalFormat;
    const bool wholeTexture = firstLevel == 0 && levelCount == texture.desc().MipLevels;
    // A target attaches one level, so it can use the texture itself whenever the format matches;
    // sampling sees every level of what is bound, so a subset of levels needs a view.
    if (sameFormat && (wholeTexture || use == Use::Target)) {
        borrowed = &texture;
        level = GLint(firstLevel);
        return;
    }
    glGenTextures(1, &glName);
    glTextureView(glName, GL_TEXTURE_2D, texture.glName(), internalFormat, firstLevel, levelCount, 0, 1);
    owned = true;
}

ViewTexture::~ViewTexture() {
    if (!owned) return;
    context.forgetTexture(glName);
    glDeleteTextures(1, &glName);
}

// Shader-resource views.

HRESULT ShaderResourceView::create(Device& device, ID3D11Resource* resource,
                                   const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view) {
    if (view) *view = nullptr;
    if (!resource) return E_INVALIDARG;
    Texture2D* texture = asTexture2D(resource);
    if (!texture) return E_NOTIMPL;  // buffer views are not offered
    if (!(texture->desc().BindFlags & D3D11_BIND_SHADER_RESOURCE)) return E_INVALIDARG;

    D3D11_SHADER_RESOURCE_VIEW_DESC resolved{};
    resolved.Format = desc ? desc->Format : DXGI_FORMAT_UNKNOWN;
    resolved.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    resolved.Texture2D.MostDetailedMip = 0;
    resolved.Texture2D.MipLevels = kAllRemainingLevels;
    if (desc) {
        if (desc->ViewDimension != D3D11_SRV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
        resolved.Texture2D = desc->Texture2D;
    }
    const FormatInfo* format = viewFormatOf(resolved.Format, *texture);
    if (!format || !format->allows(FormatUse::Sampled)) return E_INVALIDARG;
    resolved.Format = format->format;

    const UINT levels = texture->desc().MipLevels;
    D3D11_TEX2D_SRV& range = resolved.Texture2D;
    if (range.MostDetailedMip >= levels) return E_INVALIDARG;
    if (range.MipLevels == kAllRemainingLevels) range.MipLevels = levels - range.MostDetailedMip;
    if (range.MipLevels == 0 || range.MipLevels > levels - range.MostDetailedMip) return E_INVALIDARG;
    if (!view) return S_FALSE;
    return finish(new (std::nothrow) ShaderResourceView(device, *texture, resolved, *format), view);
}

// A depth texture is sampled as its depth storage; only colour storage is reinterpreted.
ShaderResourceView::ShaderResourceView(Device& device, Texture2D& texture, const D3D11_SHADER_RESOURCE_VIEW_DESC& desc,
                                       const FormatInfo& format)
    : TextureView(device, texture, desc, format,
                  texture.storage().aspect == FormatAspect::Color ? format.internalFormat
                                                                   : texture.storage().internalFormat,
                  desc.Texture2D.MostDetailedMip, desc.Texture2D.MipLevels, ViewTexture::Use::Sampling) {}

// Render-target views.

HRESULT RenderTargetView::create(Device& device, ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                 ID3D11RenderTargetView** view) {
    if (view) *view = nullptr;
    if (!resource) return E_INVALIDARG;
    Texture2D* texture = asTexture2D(resource);
    if (!texture) return E_NOTIMPL;
    if (!(texture->desc().BindFlags & D3D11_BIND_RENDER_TARGET)) return E_INVALIDARG;

    D3D11_RENDER_TARGET_VIEW_DESC resolved{};
    resolved.Format = desc ? desc->Format : DXGI_FORMAT_UNKNOWN;
    resolved.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    if (desc) {
        if (desc->ViewDimension != D3D11_RTV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
        resolved.Texture2D = desc->Texture2D;
    }
    const FormatInfo* format = viewFormatOf(resolved.Format, *texture);
    if (!format || !format->allows(FormatUse::RenderTarget)) return E_INVALIDARG;
    resolved.Format = format->format;
    if (resolved.Texture2D.MipSlice >= texture->desc().MipLevels) return E_INVALIDARG;
    if (!view) return S_FALSE;
    return finish(new (std::nothrow) RenderTargetView(device, *texture, resolved, *format), view);
}

RenderTargetView::RenderTargetView(Device& device, Texture2D& texture, const D3D11_RENDER_TARGET_VIEW_DESC& desc,
                                   const FormatInfo& format)
    : TargetView(device, texture, desc, format, format.internalFormat) {}

// Depth-stencil views.

HRESULT DepthStencilView::create(Device& device, ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                 ID3D11DepthStencilView** view) {
    if (view) *view = nullptr;
    if (!resource) return E_INVALIDARG;
    Texture2D* texture = asTexture2D(resource);
    if (!texture) return E_INVALIDARG;
    if (!(texture->desc().BindFlags & D3D11_BIND_DEPTH_STENCIL)) return E_INVALIDARG;

    D3D11_DEPTH_STENCIL_VIEW_DESC resolved{};
    resolved.Format = desc ? desc->Format : DXGI_FORMAT_UNKNOWN;
    resolved.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    if (desc) {
        if (desc->ViewDimension != D3D11_DSV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
        if ((desc->Flags & ~UINT(D3D11_DSV_READ_ONLY_DEPTH | D3D11_DSV_READ_ONLY_STENCIL)) != 0) return E_INVALIDARG;
        resolved.Flags = desc->Flags;
        resolved.Texture2D = desc->Texture2D;
    }
    const FormatInfo* format = viewFormatOf(resolved.Format, *texture);
    if (!format || !format->allows(FormatUse::DepthTarget)) return E_INVALIDARG;
    resolved.Format = format->format;
    if (resolved.Texture2D.MipSlice >= texture->desc().MipLevels) return E_INVALIDARG;
    if (!view) return S_FALSE;
    return finish(new (std::nothrow) DepthStencilView(device, *texture, resolved, *format), view);
}

DepthStencilView::DepthStencilView(Device& device, Texture2D& texture, const D3D11_DEPTH_STENCIL_VIEW_DESC& desc,
                                   const FormatInfo& format)
    : TargetView(device, texture, desc, format, texture.storage().internalFormat) {}

}  // namespace platform::d3d11
