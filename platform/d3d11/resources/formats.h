// What each DXGI format is in GL terms: texture storage, pixel transfer and the uses the device
// allows and reports for it.
#pragma once

#include <dxgiformat.h>
#include <windows.h>

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

enum class FormatAspect { Color, Depth, DepthStencil };

enum class FormatUse : unsigned {
    Texture = 1u << 0,          // usable as texture storage
    RenderTarget = 1u << 1,     // usable as a render-target view
    DepthTarget = 1u << 2,      // usable as a depth-stencil view
    Sampled = 1u << 3,          // usable as a shader-resource view
    Index = 1u << 4,            // usable as an index buffer format
    UnorderedAccess = 1u << 5,  // a GL image format: typed unordered-access loads and stores
    Display = 1u << 6,          // a swap-chain buffer format
};
constexpr unsigned operator|(FormatUse a, FormatUse b) { return unsigned(a) | unsigned(b); }
constexpr unsigned operator|(unsigned a, FormatUse b) { return a | unsigned(b); }

struct FormatInfo {
    DXGI_FORMAT format;
    DXGI_FORMAT family;     // the typeless format whose storage this format shares
    GLenum internalFormat;  // sized storage format; for typeless formats the storage of the family
    GLenum pixelFormat;     // transfer format of uploads and readbacks
    GLenum pixelType;       // transfer type of uploads and readbacks (0 when compressed)
    UINT bytesPerElement;   // per texel, or per 4x4 block when compressed
    bool compressed;
    bool typeless;
    bool integer;  // read by shaders as integers (no filtering, integer clears)
    bool srgb;     // sampling decodes and rendering encodes sRGB
    bool volume;   // can be the storage of a 3D texture (GL holds only BPTC blocks in volumes)
    bool readsStencil;  // a shader view that reads the stencil of depth-stencil storage, in green
    bool alphaOnly;     // a single channel that shaders read as alpha, with black colour
    FormatAspect aspect;
    unsigned uses;  // FormatUse bits

    bool allows(FormatUse use) const { return (uses & unsigned(use)) != 0; }
};

// The entry of a format, or null for a format this layer does not implement.
const FormatInfo* findFormat(DXGI_FORMAT format);

// Typeless formats and the typed formats of their family share storage, so a view may
// reinterpret a resource of the same family.
bool sameFormatFamily(DXGI_FORMAT a, DXGI_FORMAT b);

// Bytes of one row of texels (or of 4x4 blocks) and the number of such rows of a level.
UINT rowPitchOf(const FormatInfo& format, UINT width);
UINT rowCountOf(const FormatInfo& format, UINT height);

// D3D stores D24S8 texels with depth in the low 24 bits; GL transfers them with depth in the
// high 24 bits. These convert a block of texels in place.
void depthStencilTexelsFromGl(void* texels, size_t count);
void depthStencilTexelsToGl(void* texels, size_t count);

}  // namespace platform::d3d11
