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

    // Borrowing the texture's own name waits until the name is needed, so a view does not
    // allocate its texture's storage before the texture is used.
    GLuint name() const { return borrowed ? borrowed->glName() : glName; }
    // The level of name() that holds the view's first level.
    GLint baseLevel() const { return level; }

private:
    ImmediateContext& context;
    Texture2D* borrowed = nullptr;
    GLuint glName = 0;
    GLint level = 0;
    bool owned = false;
};

// What every view shares: the texture it views, its resolved description, the format it reads
// or writes and the GL texture that does so.
template <typename Interface, typename Description>
class TextureView : public DeviceChild<Interface, ID3D11View> {
public:
    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override {
        if (!ppResource) return;
        resource->AddRef();
        *ppResource = resource.get();
    }
    void STDMETHODCALLTYPE GetDesc(Description* pDesc) override {
        if (pDesc) *pDesc = description;
    }

    Texture2D& texture() const { return *resource.get(); }
    GLuint glTexture() const { return glView.name(); }

protected:
    TextureView(Device& device, Texture2D& texture, const Description& desc, const FormatInfo& format,
                GLenum internalFormat, UINT firstLevel, UINT levelCount, ViewTexture::Use use)
        : DeviceChild<Interface, ID3D11View>(device),
          resource(ComRef<Texture2D>::share(&texture)),
          description(desc),
          format(format),
          glView(texture, internalFormat, firstLevel, levelCount, use) {}

    ComRef<Texture2D> resource;
    Description description;
    const FormatInfo& format;
    ViewTexture glView;
};

// A render-target or depth-stencil view: one level of its texture, attached to a framebuffer.
template <typename Interface, typename Description>
class TargetView : public TextureView<Interface, Description> {
public:
    GLint glLevel() const { return this->glView.baseLevel(); }
    UINT width() const { return this->resource->widthOf(this->description.Texture2D.MipSlice); }
    UINT height() const { return this->resource->heightOf(this->description.Texture2D.MipSlice); }

protected:
    TargetView(Device& device, Texture2D& texture, const Description& desc, const FormatInfo& format,
               GLenum internalFormat)
        : TextureView<Interface, Description>(device, texture, desc, format, internalFormat,
                                              desc.Texture2D.MipSlice, 1, ViewTexture::Use::Target) {}
};

class ShaderResourceView final : public TextureView<ID3D11ShaderResourceView, D3D11_SHADER_RESOURCE_VIEW_DESC> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                          ID3D11ShaderResourceView** view);

    bool integer() const { return format.integer; }

private:
    ShaderResourceView(Device& device, Texture2D& texture, const D3D11_SHADER_RESOURCE_VIEW_DESC& desc,
                       const FormatInfo& format);
};

class RenderTargetView final : public TargetView<ID3D11RenderTargetView, D3D11_RENDER_TARGET_VIEW_DESC> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                          ID3D11RenderTargetView** view);

    const FormatInfo& viewFormat() const { return format; }

private:
    RenderTargetView(Device& device, Texture2D& texture, const D3D11_RENDER_TARGET_VIEW_DESC& desc,
                     const FormatInfo& format);
};

class DepthStencilView final : public TargetView<ID3D11DepthStencilView, D3D11_DEPTH_STENCIL_VIEW_DESC> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                          ID3D11DepthStencilView** view);

    bool hasStencil() const { return format.aspect == FormatAspect::DepthStencil; }

private:
    DepthStencilView(Device& device, Texture2D& texture, const D3D11_DEPTH_STENCIL_VIEW_DESC& desc,
                     const FormatInfo& format);
};

// The Texture2D behind a resource interface, or null for a buffer or a null pointer.
Texture2D* asTexture2D(ID3D11Resource* resource);

}  // namespace platform::d3d11
