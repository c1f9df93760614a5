// ID3D11Texture2D: a 2D texture, a 2D texture array, a cube map or a cube-map array, over the
// images of texture_storage.h.
#pragma once

#include <d3d11.h>

#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {

class Texture2D final
    : public TextureResource<ID3D11Texture2D, D3D11_TEXTURE2D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE2D> {
public:
    // Validates as CreateTexture2D does; S_FALSE for a valid description with a null out-pointer.
    // desc() has MipLevels resolved: never 0.
    static HRESULT create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture);

private:
    using TextureResource::TextureResource;
};

}  // namespace platform::d3d11
