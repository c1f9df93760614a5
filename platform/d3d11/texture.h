// ID3D11Texture2D over immutable GL texture storage (so views can reinterpret it with
// glTextureView). STAGING textures live in CPU memory only and are how pixels are read back;
// DYNAMIC textures keep a CPU copy that Map hands out and Unmap uploads.
#pragma once

#include <d3d11.h>

#include <vector>

#include "d3d11/device_child.h"
#include "d3d11/formats.h"
#include "d3d11/gl.h"

namespace platform::d3d11 {

class Texture2D final : public DeviceChild<ID3D11Texture2D, ID3D11Resource> {
public:
    // Validates as CreateTexture2D does; S_FALSE for a valid description with a null out-pointer.
    static HRESULT create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture);

    void STDMETHODCALLTYPE GetType(D3D11_RESOURCE_DIMENSION* pResourceDimension) override;
    void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE2D_DESC* pDesc) override;

    // MipLevels is resolved: never 0.
    const D3D11_TEXTURE2D_DESC& desc() const { return description; }
    // The format the texels are stored in: the description's, or for a typeless texture bound
    // as a depth-stencil target the depth format of its family.
    const FormatInfo& storage() const { return storageFormat; }
    // The GL texture; 0 for a STAGING texture.
    GLuint glName() const { return texture; }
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

    UINT tightRowPitch(UINT level) const;
    size_t levelBytes(UINT level) const;
    // Uploads rows of rowPitch bytes into a rectangle of a level of the GL texture.
    void upload(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data, UINT rowPitch);
    // Reads a whole level of the GL texture into tightly packed rows.
    void download(UINT level, void* destination, size_t size);

    D3D11_TEXTURE2D_DESC description;
    const FormatInfo& storageFormat;
    GLuint texture = 0;
    std::vector<std::vector<unsigned char>> cpuLevels;  // STAGING contents, or the DYNAMIC map area
    std::vector<bool> mappedLevels;
};

}  // namespace platform::d3d11
