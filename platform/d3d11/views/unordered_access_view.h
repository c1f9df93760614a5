// ID3D11UnorderedAccessView: one mip level (and a run of slices) of a texture, or a range of a
// buffer, that pixel and compute shaders read and write. Textures and typed buffers are bound to
// GL image units where a shader declares an image, and buffers of every kind as storage-buffer
// ranges where it declares a storage buffer (as translated bytecode does). An append or counter view
// owns its hidden counter: a four-byte GL buffer the shader's counter block is bound to.
#pragma once

#include <d3d11.h>

#include <optional>

#include "common/com_object.h"
#include "d3d11/device/device_child.h"
#include "d3d11/resources/formats.h"
#include "d3d11/gl/gl.h"
#include "d3d11/views/view_ranges.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {

class UnorderedAccessView final : public DeviceChild<ID3D11UnorderedAccessView, ID3D11View> {
public:
    // Validates as CreateUnorderedAccessView does; S_FALSE for a valid description with a null
    // out-pointer.
    static HRESULT create(Device& device, ID3D11Resource* resource, const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc,
                          ID3D11UnorderedAccessView** view);
    ~UnorderedAccessView() override;

    void STDMETHODCALLTYPE GetResource(ID3D11Resource** ppResource) override {
        if (!ppResource) return;
        resource->AddRef();
        *ppResource = resource.get();
    }
    void STDMETHODCALLTYPE GetDesc(D3D11_UNORDERED_ACCESS_VIEW_DESC* pDesc) override {
        if (pDesc) *pDesc = description;
    }

    ID3D11Resource* viewedResource() const { return resource.get(); }
    TextureStorage* textureStorage() const { return images; }  // null for a view of a buffer
    const ViewRange& range() const { return viewed; }

    // Textures and typed buffers: what glBindImageTexture takes.
    bool isImage() const { return format != nullptr; }
    GLuint imageTexture() const { return glView ? glView->name() : texelBuffer; }
    GLint imageLevel() const { return glView ? glView->baseLevel() : 0; }
    GLboolean imageLayered() const { return layered; }
    GLenum imageFormat() const { return format ? format->internalFormat : GL_R32UI; }
    const FormatInfo* viewFormat() const { return format; }
    // Typed, structured and raw views of a buffer; a null buffer for views of textures.
    const BufferViewRange& bufferRange() const { return bufferBytes; }
    // The hidden counter of an append or counter view; 0 for other views.
    GLuint counterBuffer() const { return counter; }
    void setCounter(UINT value);

private:
    UnorderedAccessView(DeviceServices& device, ID3D11Resource* resource, const D3D11_UNORDERED_ACCESS_VIEW_DESC& desc);

    ComRef<ID3D11Resource> resource;
    D3D11_UNORDERED_ACCESS_VIEW_DESC description;
    const FormatInfo* format = nullptr;  // null for structured and raw views
    TextureStorage* images = nullptr;
    ViewRange viewed;
    std::optional<ViewTexture> glView;
    GLboolean layered = GL_FALSE;
    GLuint texelBuffer = 0;
    BufferViewRange bufferBytes;
    GLuint counter = 0;
};

// The formats the format table offers for unordered access: the typed formats D3D allows for it
// that GL has image formats of (no sRGB, depth, BGRA, alpha-only or three-component formats).
bool unorderedAccessFormat(const FormatInfo& format);

}  // namespace platform::d3d11
