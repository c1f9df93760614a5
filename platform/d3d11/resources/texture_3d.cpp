/*
 * Creates volume textures for the device. Device::CreateTexture3D runs DEVICE_GL_WORK and forwards
 * to Texture3D::create, which tests the three extents and fills in a TextureShape. The shared
 * createValidatedTexture finishes the job, using the make callback to construct the texture from
 * the resolved description.
 */
#include "d3d11/resources/texture_3d.h"

#include <new>

#include "d3d11/device/device.h"
#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/texture_creation.h"

namespace platform::d3d11 {

HRESULT Texture3D::create(Device& device, const D3D11_TEXTURE3D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture3D** texture) {
    if (texture) *texture = nullptr;
    constexpr const char* kCreate = "ID3D11Device::CreateTexture3D";
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateTexture3DNullDesc, kCreate);
    // One limit serves all three axes.
    constexpr UINT kLimit = D3D11_REQ_TEXTURE3D_U_V_OR_W_DIMENSION;
    if (desc->Width == 0 || desc->Height == 0 || desc->Depth == 0 || desc->Width > kLimit || desc->Height > kLimit ||
        desc->Depth > kLimit) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture3DDimensions, kCreate, desc->Width, desc->Height, desc->Depth,
                          kLimit);
    }

    // The array size stays at its default of 1, so a subresource index of a 3D texture is simply
    // its mip level.
    TextureShape shape;
    shape.dimension = D3D11_RESOURCE_DIMENSION_TEXTURE3D;
    shape.width = desc->Width;
    shape.height = desc->Height;
    shape.depth = desc->Depth;
    // A 0 passes through as it is and is resolved after validation: 16x8x4 then gets five levels,
    // the last four being 8x4x2, 4x2x1, 2x1x1 and 1x1x1.
    shape.mipLevels = desc->MipLevels;
    shape.usage = desc->Usage;
    shape.bindFlags = desc->BindFlags;
    shape.cpuAccessFlags = desc->CPUAccessFlags;
    shape.miscFlags = desc->MiscFlags;
    const auto make = [&](const D3D11_TEXTURE3D_DESC& resolved, const TextureShape& resolvedShape,
                          const FormatInfo& storage) {
        return new (std::nothrow) Texture3D(device, resolved, resolvedShape, storage, initialData);
    };
    return createValidatedTexture(debug, shape, *desc, initialData, texture, make, msg::CreateTexture3DOutOfMemory, kCreate);
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture3D(const D3D11_TEXTURE3D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture3D** ppTexture3D) {
    // Has to come first, since constructing a texture with initial data can already issue GL
    // calls.
    DEVICE_GL_WORK(*this);
    return Texture3D::create(*this, pDesc, pInitialData, ppTexture3D);
}

}  // namespace platform::d3d11
