// ID3D11Texture2D over immutable GL texture storage (so views can reinterpret it with
// glTextureView). STAGING textures live in CPU memory only and are how pixels are read back;
// DYNAMIC textures keep a CPU copy that Map hands out and Unmap uploads.
//
// A texture created without initial data gets its GL storage when it is first used (bound,
// cleared, written, copied or read), not at creation: the driver clears new storage, and a
// target that is never drawn to then costs nothing. Its contents before the first write are the
// same either way.
#pragma once

#include <d3d11.h>

#include <vector>

#include "d3d11/formats.h"
#include "d3d11/gl.h"
#include "d3d11/resource.h"

namespace platform::d3d11 {

class Texture2D final : public Resource<ID3D11Texture2D, D3D11_TEXTURE2D_DESC, D3D11_RESOURCE_DIMENSION_TEXTURE2D> {
public:
    // Validates as CreateTexture2D does; S_FALSE for a valid description with a null out-pointer.
    static HRESULT create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture);

    // desc() has MipLevels resolved: never 0.

    // The format the texels are stored in: the description's, or for a typeless texture bound
    // as a depth-stencil target the depth format of its family.
    const FormatInfo& storage() const { return storageFormat; }
    // The GL texture, its storage allocated on first use; 0 for a STAGING texture.
    GLuint glName();
    UINT subresourceCount() const { return description.MipLevels; }
    UINT widthOf(UINT level) const;
    UINT heightOf(UINT level) const;

    HRESULT map(UINT subresource, D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
    void unmap(UINT subresource);
    // UpdateSubresource: rows of rowPitch bytes into the box (the whole level when null).
    void update(UINT subresource, const D3D11_BOX* box, const void* data, UINT rowPitch);
    // CopyResource: every level. Both textures have the same size, level count and format family.
    void copyFrom(Texture2D& source);
    // CopySubresourceRegion: the box of a source level to (x, y) of a level of this texture.
    void copyRegionFrom(UINT level, UINT x, UINT y, Texture2D& source, UINT sourceLevel, const D3D11_BOX* sourceBox);

private:
    Texture2D(Device& device, const D3D11_TEXTURE2D_DESC& desc, const FormatInfo& storage,
              const D3D11_SUBRESOURCE_DATA* initialData);
    ~Texture2D() override;

    bool onGpu() const { return description.Usage != D3D11_USAGE_STAGING; }
    UINT tightRowPitch(UINT level) const;
    size_t levelBytes(UINT level) const;
    // Uploads rows of rowPitch bytes into a rectangle of a level of the GL texture.
    void upload(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data, UINT rowPitch);
    // Reads a whole level of the GL texture into tightly packed rows.
    void download(UINT level, void* destination, size_t size);

    const FormatInfo& storageFormat;
    GLuint texture = 0;
    std::vector<std::vector<unsigned char>> cpuLevels;  // STAGING contents, or the DYNAMIC map area
    std::vector<bool> mappedLevels;
};

}  // namespace platform::d3d11
