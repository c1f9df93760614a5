// Shader-resource, render-target and depth-stencil views of 2D textures. A view uses its
// texture's GL name directly when it reads the storage as it is, and a GL texture view when it
// reinterprets the format (an sRGB view of typeless storage) or selects mip levels.
#pragma once

#include <d3d11.h>

#include "common/com_object.h"
#include "d3d11/device_child.h"
#include "d3d11/formats.h"
#include "d3d11/gl.h"
#include "d3d11/texture.h"

namespace platform::d3d11 {

class ImmediateContext;

// The GL texture a view works on: borrowed from the resource, or a texture view it owns.
class ViewTexture {
public:
    enum class Use { Sampling, Target };
    ViewTexture(Texture2D& texture, GLenum internalFormat, UINT firstLevel, UINT levelCount, Use use);
    ViewTexture(const ViewTexture&) = delete;
    ViewTexture& operator=(const ViewTexture&) = delete;
    ~ViewTexture();

    GLuint name() const { return glName; }
    // The level of name() that holds the view's first level.
    GLint baseLevel() const { return level; }

private:
    ImmediateContext& context;
    GLuint glName = 0;
    GLint level = 0;
    bool owned = false;
};

class ShaderResourceView final : public DeviceChild<ID3D11ShaderResourceView, ID3D11View> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                          ID3D11ShaderResourceView** view);

    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override;
    void STDMETHODCALLTYPE GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc) override;

    Texture2D& texture() const { return *resource.get(); }
    GLuint glTexture() const { return glView.name(); }
    bool integer() const { return format.integer; }

private:
    ShaderResourceView(Device& device, Texture2D& texture, const D3D11_SHADER_RESOURCE_VIEW_DESC& desc,
                       const FormatInfo& format);

    ComRef<Texture2D> resource;
    D3D11_SHADER_RESOURCE_VIEW_DESC description;
    const FormatInfo& format;
    ViewTexture glView;
};

class RenderTargetView final : public DeviceChild<ID3D11RenderTargetView, ID3D11View> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                          ID3D11RenderTargetView** view);

    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override;
    void STDMETHODCALLTYPE GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* pDesc) override;

    Texture2D& texture() const { return *resource.get(); }
    GLuint glTexture() const { return glView.name(); }
    GLint glLevel() const { return glView.baseLevel(); }
    const FormatInfo& viewFormat() const { return format; }
    UINT width() const { return resource->widthOf(description.Texture2D.MipSlice); }
    UINT height() const { return resource->heightOf(description.Texture2D.MipSlice); }

private:
    RenderTargetView(Device& device, Texture2D& texture, const D3D11_RENDER_TARGET_VIEW_DESC& desc,
                     const FormatInfo& format);

    ComRef<Texture2D> resource;
    D3D11_RENDER_TARGET_VIEW_DESC description;
    const FormatInfo& format;
    ViewTexture glView;
};

class DepthStencilView final : public DeviceChild<ID3D11DepthStencilView, ID3D11View> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                          ID3D11DepthStencilView** view);

    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override;
    void STDMETHODCALLTYPE GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* pDesc) override;

    Texture2D& texture() const { return *resource.get(); }
    GLuint glTexture() const { return glView.name(); }
    GLint glLevel() const { return glView.baseLevel(); }
    bool hasStencil() const { return format.aspect == FormatAspect::DepthStencil; }
    UINT width() const { return resource->widthOf(description.Texture2D.MipSlice); }
    UINT height() const { return resource->heightOf(description.Texture2D.MipSlice); }

private:
    DepthStencilView(Device& device, Texture2D& texture, const D3D11_DEPTH_STENCIL_VIEW_DESC& desc,
                     const FormatInfo& format);

    ComRef<Texture2D> resource;
    D3D11_DEPTH_STENCIL_VIEW_DESC description;
    const FormatInfo& format;
    ViewTexture glView;
};

// The Texture2D behind a resource interface, or null for a buffer or a null pointer.
Texture2D* asTexture2D(ID3D11Resource* resource);

}  // namespace platform::d3d11
