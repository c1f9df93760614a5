/*
 * Creates one-dimensional textures for the device. Device::CreateTexture1D runs DEVICE_GL_WORK and
 * passes its arguments to Texture1D::create, which checks the width and array size and copies the
 * description into a TextureShape. createValidatedTexture then applies the common rules and calls
 * back into make to build the object.
 */
#include "d3d11/resources/texture_1d.h"

#include <new>

#include "d3d11/device/device.h"
#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/texture_creation.h"

namespace platform::d3d11 {

HRESULT Texture1D::create(Device& device, const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture1D** texture) {
    // Cleared before the checks, so a caller finds null after any failure below.
    if (texture) *texture = nullptr;
    constexpr const char* kCreate = "ID3D11Device::CreateTexture1D";
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateTexture1DNullDesc, kCreate);
    if (desc->Width == 0 || desc->Width > D3D11_REQ_TEXTURE1D_U_DIMENSION) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture1DWidth, kCreate, desc->Width,
                          unsigned(D3D11_REQ_TEXTURE1D_U_DIMENSION));
    }
    if (desc->ArraySize == 0 || desc->ArraySize > D3D11_REQ_TEXTURE1D_ARRAY_AXIS_DIMENSION) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture1DArraySize, kCreate, desc->ArraySize,
                          unsigned(D3D11_REQ_TEXTURE1D_ARRAY_AXIS_DIMENSION));
    }

    // Height, depth and sample count keep their default of 1, so each mip level is a single row.
    TextureShape shape;
    shape.dimension = D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    shape.width = desc->Width;
    shape.arraySize = desc->ArraySize;
    shape.mipLevels = desc->MipLevels;
    shape.usage = desc->Usage;
    shape.bindFlags = desc->BindFlags;
    shape.cpuAccessFlags = desc->CPUAccessFlags;
    shape.miscFlags = desc->MiscFlags;
    const auto make = [&](const D3D11_TEXTURE1D_DESC& resolved, const TextureShape& resolvedShape,
                          const FormatInfo& storage) {
        // Built here because the constructor is not public; a null from the nothrow new becomes
        // E_OUTOFMEMORY in createValidatedTexture.
        return new (std::nothrow) Texture1D(device, resolved, resolvedShape, storage, initialData);
    };
    return createValidatedTexture(debug, shape, *desc, initialData, texture, make, msg::CreateTexture1DOutOfMemory, kCreate);
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture1D(const D3D11_TEXTURE1D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture1D** ppTexture1D) {
    // Must precede create(): initial data can be uploaded to GL from the texture's constructor.
    DEVICE_GL_WORK(*this);
    return Texture1D::create(*this, pDesc, pInitialData, ppTexture1D);
}

}  // namespace platform::d3d11
