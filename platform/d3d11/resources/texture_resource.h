// Base of the three texture kinds: a resource with its description and the images behind it.
#pragma once

#include <d3d11.h>

#include "d3d11/resources/resource.h"
#include "d3d11/resources/texture_storage.h"

namespace platform::d3d11 {

template <typename Interface, typename Description, D3D11_RESOURCE_DIMENSION dimension>
class TextureResource : public Resource<Interface, Description, dimension> {
public:
    TextureStorage& storage() { return images; }
    const TextureStorage& storage() const { return images; }
    // The GL texture, its storage allocated on first use; 0 for a STAGING texture.
    GLuint glName() { return images.glName(); }

protected:
    TextureResource(DeviceServices& device, const Description& desc, const TextureShape& shape, const FormatInfo& format,
                    const D3D11_SUBRESOURCE_DATA* initialData)
        : Resource<Interface, Description, dimension>(device, desc),
          images(device, shape, format, initialData) {}

    TextureStorage images;
};

// The images of a 1D, 2D or 3D texture; null for a buffer or a null pointer.
TextureStorage* textureStorageOf(ID3D11Resource* resource);

}  // namespace platform::d3d11
