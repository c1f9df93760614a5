// Shader-resource, render-target and depth-stencil views of 1D, 2D and 3D textures, their arrays
// and cube maps. A view uses its texture's GL name directly when it sees the storage as it is,
// and a GL texture view when it reinterprets the format (an sRGB view of typeless storage),
// selects mip levels or array slices, or sees the slices as another target (a cube as an array).
#pragma once

#include <d3d11.h>

#include <optional>

#include "common/com_object.h"
#include "d3d11/device/device_child.h"
#include "d3d11/resources/formats.h"
#include "d3d11/gl/gl.h"
#include "d3d11/resources/texture_storage.h"
#include "d3d11/views/view_ranges.h"

namespace platform::d3d11 {

class Buffer;

// The GL texture a view works on: borrowed from the resource, or a texture view it owns.
class ViewTexture {
public:
    enum class Use { Sampling, Target };
    ViewTexture(DeviceServices& services, TextureStorage& texture, const FormatInfo& format, GLenum internalFormat,
                const ViewRange& range, Use use);
    ViewTexture(const ViewTexture&) = delete;
    ViewTexture& operator=(const ViewTexture&) = delete;
    ~ViewTexture();

    // Borrowing the texture's own name waits until the name is needed, so a view does not
    // allocate its texture's storage before the texture is used.
    GLuint name() const { return borrowed ? borrowed->glName() : glName; }
    // The level of name() that holds the view's first level.
    GLint baseLevel() const { return level; }
    // The one layer of name() a target attaches, or -1 to attach every layer it has.
    GLint layer() const { return glLayer; }

private:
    DeviceServices& services;
    TextureStorage* borrowed = nullptr;
    GLuint glName = 0;
    GLint level = 0;
    GLint glLayer = -1;
    bool owned = false;
};

// What every view shares: the resource it views, its images, its resolved description, the
// format it reads or writes and the GL texture that does so.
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

    TextureStorage& texture() const { return images; }
    GLuint glTexture() const { return glView.name(); }
    const ViewRange& range() const { return viewed; }

protected:
    TextureView(DeviceServices& device, ID3D11Resource* resource, TextureStorage& texture, const Description& desc,
                const FormatInfo& format, GLenum internalFormat, const ViewRange& range, ViewTexture::Use use)
        : DeviceChild<Interface, ID3D11View>(device),
          resource(ComRef<ID3D11Resource>::share(resource)),
          images(texture),
          description(desc),
          format(format),
          viewed(range),
          glView(device, texture, format, internalFormat, range, use) {}

    ComRef<ID3D11Resource> resource;
    TextureStorage& images;
    Description description;
    const FormatInfo& format;
    ViewRange viewed;
    ViewTexture glView;
};

// A render-target or depth-stencil view: one level of its texture (one slice, or several attached
// as layers), attached to a framebuffer.
template <typename Interface, typename Description>
class TargetView : public TextureView<Interface, Description> {
public:
    GLint glLevel() const { return this->glView.baseLevel(); }
    GLint glLayer() const { return this->glView.layer(); }
    UINT width() const { return this->images.widthOf(this->viewed.firstLevel); }
    UINT height() const { return this->images.heightOf(this->viewed.firstLevel); }

protected:
    TargetView(DeviceServices& device, ID3D11Resource* resource, TextureStorage& texture, const Description& desc,
               const FormatInfo& format, GLenum internalFormat, const ViewRange& range)
        : TextureView<Interface, Description>(device, resource, texture, desc, format, internalFormat, range,
                                              ViewTexture::Use::Target) {}
};

// A range of a buffer that a view reads or writes: typed views see it as a GL texel buffer,
// structured and raw views as a storage-buffer range.
struct BufferViewRange {
    Buffer* buffer = nullptr;
    GLintptr firstByte = 0;
    GLsizeiptr byteCount = 0;
};

// A shader-resource view of a texture (sampled through a GL texture or texture view), or of a
// buffer: a typed Buffer<T> through a GL texel buffer, a StructuredBuffer or ByteAddressBuffer as a
// read-only storage-buffer range and a texel buffer of its words.
class ShaderResourceView final : public DeviceChild<ID3D11ShaderResourceView, ID3D11View> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                          ID3D11ShaderResourceView** view);
    ~ShaderResourceView() override;

    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override {
        if (!ppResource) return;
        resource->AddRef();
        *ppResource = resource.get();
    }
    void STDMETHODCALLTYPE GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* pDesc) override {
        if (pDesc) *pDesc = description;
    }

    ID3D11Resource* viewedResource() const { return resource.get(); }
    // The texture a texture view sees; null for a view of a buffer.
    TextureStorage* textureStorage() const { return images; }
    // What the view covers: levels and slices of a texture; a view of a buffer covers all of it.
    const ViewRange& range() const { return viewed; }
    // The texture or texel buffer to bind to a texture unit; structured and raw views have one of
    // 32-bit words, as translated bytecode reads them.
    GLuint glTexture() const { return glView ? glView->name() : texelBuffer; }
    // Structured and raw views of a buffer; a null buffer for other views.
    const BufferViewRange& storageRange() const { return storage; }
    bool integer() const { return format && format->integer; }

private:
    ShaderResourceView(DeviceServices& device, ID3D11Resource* resource, TextureStorage& texture,
                       const D3D11_SHADER_RESOURCE_VIEW_DESC& desc, const FormatInfo& format, const ViewRange& range);
    ShaderResourceView(DeviceServices& device, ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC& desc,
                       const FormatInfo* format, const BufferViewRange& range);
    friend HRESULT createBufferShaderResourceView(Device& device, ID3D11Resource* resource,
                                                  const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                                  ID3D11ShaderResourceView** view);

    ComRef<ID3D11Resource> resource;
    D3D11_SHADER_RESOURCE_VIEW_DESC description;
    const FormatInfo* format = nullptr;  // null for structured and raw views
    TextureStorage* images = nullptr;
    ViewRange viewed;
    std::optional<ViewTexture> glView;
    GLuint texelBuffer = 0;
    BufferViewRange storage;
};

// CreateShaderResourceView of a buffer (buffer_views.cpp).
HRESULT createBufferShaderResourceView(Device& device, ID3D11Resource* resource,
                                       const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view);

class RenderTargetView final : public TargetView<ID3D11RenderTargetView, D3D11_RENDER_TARGET_VIEW_DESC> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                          ID3D11RenderTargetView** view);

    const FormatInfo& viewFormat() const { return format; }

private:
    using TargetView::TargetView;
};

class DepthStencilView final : public TargetView<ID3D11DepthStencilView, D3D11_DEPTH_STENCIL_VIEW_DESC> {
public:
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                          ID3D11DepthStencilView** view);

    bool hasStencil() const { return format.aspect == FormatAspect::DepthStencil; }

private:
    using TargetView::TargetView;
};

}  // namespace platform::d3d11
