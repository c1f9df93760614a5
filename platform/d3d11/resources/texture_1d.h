// ID3D11Texture1D: a row of texels, or an array of rows, over the images of texture_storage.h.
#pragma once

#include <d3d11.h>

#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {

class Texture1D final
    : public TextureResource<ID3D11Texture1D, D3D11_TEXTURE1D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE1D> {
public:
    // Validates as CreateTexture1D does; S_FALSE for a valid description with a null out-pointer.
    // desc() has MipLevels resolved: never 0.
    static HRESULT create(Device& device, const D3D11_TEXTURE1D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture1D** texture);

private:
    using TextureResource::TextureResource;
};

}  // namespace platform::d3d11
