#include "d3d11/texture.h"

#include <new>

#include "d3d11/texture_1d.h"
#include "d3d11/texture_3d.h"
#include "d3d11/texture_validation.h"

namespace platform::d3d11 {

HRESULT Texture2D::create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture) {
    if (texture) *texture = nullptr;
    if (!desc) return E_INVALIDARG;
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        desc->Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
        return E_INVALIDARG;
    }
    if (desc->ArraySize == 0 || desc->ArraySize > D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION) return E_INVALIDARG;
    if (desc->SampleDesc.Count != 1 || desc->SampleDesc.Quality != 0) return E_INVALIDARG;

    TextureShape shape;
    shape.dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
    shape.width = desc->Width;
    shape.height = desc->Height;
    shape.arraySize = desc->ArraySize;
    shape.mipLevels = desc->MipLevels;
    shape.cube = (desc->MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0;
    shape.usage = desc->Usage;
    shape.bindFlags = desc->BindFlags;
    shape.cpuAccessFlags = desc->CPUAccessFlags;
    shape.miscFlags = desc->MiscFlags;
    const FormatInfo* storage = nullptr;
    const HRESULT valid = validateTexture(shape, desc->Format, initialData, &storage);
    if (FAILED(valid)) return valid;
    if (!texture) return S_FALSE;

    if (shape.mipLevels == 0) shape.mipLevels = fullMipChain(shape.width, shape.height, 1);
    D3D11_TEXTURE2D_DESC resolved = *desc;
    resolved.MipLevels = shape.mipLevels;
    Texture2D* created = new (std::nothrow) Texture2D(device, resolved, shape, *storage, initialData);
    if (!created) return E_OUTOFMEMORY;
    *texture = created;
    return S_OK;
}

TextureStorage* textureStorageOf(ID3D11Resource* resource) {
    if (!resource) return nullptr;
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return &static_cast<Texture1D*>(resource)->storage();
    case D3D11_RESOURCE_DIMENSION_TEXTURE2D: return &static_cast<Texture2D*>(resource)->storage();
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return &static_cast<Texture3D*>(resource)->storage();
    default: return nullptr;
    }
}

}  // namespace platform::d3d11
