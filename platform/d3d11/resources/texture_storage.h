// The images behind every texture kind: 1D, 2D and 3D textures, their arrays and cube maps. One
// GL texture of immutable storage (so views can reinterpret it with glTextureView) holds every
// subresource, numbered as D3D numbers them (mip level + array slice × mip levels). STAGING
// textures live in CPU memory only and are how pixels are read back; DYNAMIC textures keep a CPU
// copy that Map hands out and Unmap uploads.
//
// A texture created without initial data gets its GL storage when it is first used (bound,
// cleared, written, copied or read), not at creation: the driver clears new storage, and a
// target that is never drawn to then costs nothing. Its contents before the first write are the
// same either way.
#pragma once

#include <d3d11.h>

#include <mutex>
#include <vector>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device_services.h"
#include "d3d11/resources/formats.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {


// The shape of a texture as its creation call resolved it.
struct TextureShape {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
    UINT width = 1;
    UINT height = 1;     // 1 for 1D textures
    UINT depth = 1;      // 1 unless 3D
    UINT arraySize = 1;  // 1 for 3D textures; a multiple of 6 for cube maps
    UINT mipLevels = 1;  // never 0
    UINT sampleCount = 1;  // above 1 only for 2D textures and arrays of one level
    bool cube = false;
    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT bindFlags = 0;
    UINT cpuAccessFlags = 0;
    UINT miscFlags = 0;
};

// A box of texels inside one subresource.
struct TexelBox {
    UINT x = 0, y = 0, z = 0;
    UINT width = 0, height = 0, depth = 0;
};

// Load() reads a texture with no sampler bound, through the texture's own filters: GL counts an
// integer texture with linear filters as incomplete, so every texture is set to nearest ones.
void unfilteredWithoutSampler(GLuint texture);

class TextureStorage {
public:
    TextureStorage(DeviceServices& services, const TextureShape& shape, const FormatInfo& format,
                   const D3D11_SUBRESOURCE_DATA* initialData);
    TextureStorage(const TextureStorage&) = delete;
    TextureStorage& operator=(const TextureStorage&) = delete;
    ~TextureStorage();

    const TextureShape& shape() const { return layout; }
    // The format the texels are stored in: the description's, or for a typeless texture bound
    // as a depth-stencil target the depth format of its family.
    const FormatInfo& format() const { return storageFormat; }
    // The GL texture, its storage allocated on first use, and its target; the name is 0 for a
    // STAGING texture.
    GLuint glName();
    GLenum glTarget() const { return target; }

    UINT subresourceCount() const { return layout.mipLevels * layout.arraySize; }
    UINT levelOf(UINT subresource) const { return subresource % layout.mipLevels; }
    UINT sliceOf(UINT subresource) const { return subresource / layout.mipLevels; }
    UINT widthOf(UINT level) const;
    UINT heightOf(UINT level) const;
    UINT depthOf(UINT level) const;
    // The whole of a subresource, or its part the box names; false when the box is empty or
    // reaches outside it.
    bool boxOf(UINT subresource, const D3D11_BOX* box, TexelBox& texels) const;

    // A swap chain's buffers may be viewed in the sRGB twin of a linear format, and the reverse,
    // though their format is typed.
    bool acceptsSrgbViews() const { return srgbViews; }
    void acceptSrgbViews() { srgbViews = true; }

    // SetResourceMinLOD's clamp, in levels of this texture; 0 when no level is excluded.
    float minLod() const { return lowestLod; }
    void setMinLod(float lod) { lowestLod = lod; }

    // The calls below report to the debug layer why they reject or drop what they are asked.
    HRESULT map(DebugLayer& debug, UINT subresource, D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
    void unmap(DebugLayer& debug, UINT subresource);
    // UpdateSubresource: rows of rowPitch bytes and depth slices of depthPitch bytes into the box
    // (the whole subresource when null).
    void update(DebugLayer& debug, UINT subresource, const D3D11_BOX* box, const void* data, UINT rowPitch,
                UINT depthPitch);
    // CopyResource: every subresource of a texture of the same shape and format family.
    void copyFrom(DebugLayer& debug, TextureStorage& source);
    // CopySubresourceRegion: the box of a source subresource to (x, y, z) of one of this texture.
    void copyRegionFrom(DebugLayer& debug, UINT subresource, UINT x, UINT y, UINT z, TextureStorage& source,
                        UINT sourceSubresource, const D3D11_BOX* sourceBox);

private:
    bool onGpu() const { return layout.usage != D3D11_USAGE_STAGING; }
    void makeStorage();
    UINT tightRowPitch(UINT level) const;
    size_t tightDepthPitch(UINT level) const;
    size_t subresourceBytes(UINT subresource) const;
    // Uploads rows and depth slices of the given pitches into a box of a subresource.
    void upload(UINT subresource, const TexelBox& box, const void* data, size_t rowPitch, size_t depthPitch);
    // Reads a whole subresource of the GL texture into tightly packed rows and slices.
    void download(UINT subresource, void* destination, size_t size);
    // The subresource's bytes as tightly packed rows: the CPU copy, or a download into scratch.
    const unsigned char* tightImage(UINT subresource, std::vector<unsigned char>& scratch);

    DeviceServices& services;
    TextureShape layout;
    const FormatInfo& storageFormat;
    GLenum target = GL_TEXTURE_2D;
    GLuint texture = 0;
    std::once_flag storageMade;
    std::vector<std::vector<unsigned char>> cpuImages;  // STAGING contents, or the DYNAMIC map areas
    std::vector<bool> mappedImages;
    float lowestLod = 0.0f;
    bool srgbViews = false;
};

}  // namespace platform::d3d11
