#include "d3d11/resources/formats.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace platform::d3d11 {
namespace {

// sRGB block-compressed formats come from EXT_texture_sRGB, which the core header leaves out.
constexpr GLenum kSrgbAlphaDxt1 = 0x8C4D;
constexpr GLenum kSrgbAlphaDxt3 = 0x8C4E;
constexpr GLenum kSrgbAlphaDxt5 = 0x8C4F;

constexpr unsigned kSampled = FormatUse::Texture | FormatUse::Sampled;
constexpr unsigned kColour = kSampled | FormatUse::RenderTarget;
// A row that is storage only is a typeless format: views of typed family members read it.
constexpr unsigned kTypeless = unsigned(FormatUse::Texture);
constexpr unsigned kDepth = FormatUse::Texture | FormatUse::DepthTarget;
constexpr unsigned kDepthView = unsigned(FormatUse::Sampled);
constexpr unsigned kImage = unsigned(FormatUse::UnorderedAccess);
constexpr unsigned kDisplay = unsigned(FormatUse::Display);
constexpr unsigned kIndex = unsigned(FormatUse::Index);

struct Row {
    DXGI_FORMAT format;
    DXGI_FORMAT family;
    GLenum internalFormat;
    GLenum pixelFormat;
    GLenum pixelType;
    UINT bytes;
    unsigned uses;
};

constexpr GLenum kNone = 0;

// One row per implemented format. Integer-ness, compression, typelessness, sRGB and the depth
// aspect are derived from the GL formats below, so a row states each fact once. Render targets
// are the formats GL requires to be colour-renderable; unordered access is offered for the
// formats GL lists as image formats.
constexpr Row kRows[] = {
    // 128-bit
    {DXGI_FORMAT_R32G32B32A32_TYPELESS, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, kTypeless},
    {DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, kColour | kImage},
    {DXGI_FORMAT_R32G32B32A32_UINT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 16, kColour | kImage},
    {DXGI_FORMAT_R32G32B32A32_SINT, DXGI_FORMAT_R32G32B32A32_TYPELESS, GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, 16, kColour | kImage},
    // 96-bit: sampled only, GL renders to none of them
    {DXGI_FORMAT_R32G32B32_TYPELESS, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32F, GL_RGB, GL_FLOAT, 12, kTypeless},
    {DXGI_FORMAT_R32G32B32_FLOAT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32F, GL_RGB, GL_FLOAT, 12, kSampled},
    {DXGI_FORMAT_R32G32B32_UINT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT, 12, kSampled},
    {DXGI_FORMAT_R32G32B32_SINT, DXGI_FORMAT_R32G32B32_TYPELESS, GL_RGB32I, GL_RGB_INTEGER, GL_INT, 12, kSampled},
    // 64-bit
    {DXGI_FORMAT_R16G16B16A16_TYPELESS, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, kTypeless},
    {DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, kColour | kImage | kDisplay},
    {DXGI_FORMAT_R16G16B16A16_UNORM, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8, kColour | kImage},
    {DXGI_FORMAT_R16G16B16A16_UINT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, 8, kColour | kImage},
    {DXGI_FORMAT_R16G16B16A16_SNORM, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16_SNORM, GL_RGBA, GL_SHORT, 8, kSampled | kImage},
    {DXGI_FORMAT_R16G16B16A16_SINT, DXGI_FORMAT_R16G16B16A16_TYPELESS, GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT, 8, kColour | kImage},
    {DXGI_FORMAT_R32G32_TYPELESS, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32F, GL_RG, GL_FLOAT, 8, kTypeless},
    {DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32F, GL_RG, GL_FLOAT, 8, kColour | kImage},
    {DXGI_FORMAT_R32G32_UINT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT, 8, kColour | kImage},
    {DXGI_FORMAT_R32G32_SINT, DXGI_FORMAT_R32G32_TYPELESS, GL_RG32I, GL_RG_INTEGER, GL_INT, 8, kColour | kImage},
    // 64-bit depth and stencil: the stencil view reads the stencil index of the same storage.
    {DXGI_FORMAT_R32G8X24_TYPELESS, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, kTypeless},
    {DXGI_FORMAT_D32_FLOAT_S8X24_UINT, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, kDepth},
    {DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, kDepthView},
    {DXGI_FORMAT_X32_TYPELESS_G8X24_UINT, DXGI_FORMAT_R32G8X24_TYPELESS, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8, kDepthView},
    // 32-bit colour
    {DXGI_FORMAT_R10G10B10A2_TYPELESS, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4, kTypeless},
    {DXGI_FORMAT_R10G10B10A2_UNORM, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4, kColour | kImage | kDisplay},
    {DXGI_FORMAT_R10G10B10A2_UINT, DXGI_FORMAT_R10G10B10A2_TYPELESS, GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV, 4, kColour | kImage},
    {DXGI_FORMAT_R11G11B10_FLOAT, DXGI_FORMAT_R11G11B10_FLOAT, GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, 4, kColour | kImage},
    {DXGI_FORMAT_R8G8B8A8_TYPELESS, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, kTypeless},
    {DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, kColour | kImage | kDisplay},
    {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, kColour | kDisplay},
    {DXGI_FORMAT_R8G8B8A8_UINT, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, 4, kColour | kImage},
    {DXGI_FORMAT_R8G8B8A8_SNORM, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8_SNORM, GL_RGBA, GL_BYTE, 4, kSampled | kImage},
    {DXGI_FORMAT_R8G8B8A8_SINT, DXGI_FORMAT_R8G8B8A8_TYPELESS, GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE, 4, kColour | kImage},
    {DXGI_FORMAT_B8G8R8A8_TYPELESS, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kTypeless},
    {DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kColour | kDisplay},
    {DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, DXGI_FORMAT_B8G8R8A8_TYPELESS, GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kColour | kDisplay},
    // X8 is padding: uploads drop it and every read of the texture sees an opaque alpha.
    {DXGI_FORMAT_B8G8R8X8_TYPELESS, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kTypeless},
    {DXGI_FORMAT_B8G8R8X8_UNORM, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kColour},
    {DXGI_FORMAT_B8G8R8X8_UNORM_SRGB, DXGI_FORMAT_B8G8R8X8_TYPELESS, GL_SRGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4, kColour},
    {DXGI_FORMAT_R16G16_TYPELESS, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, kTypeless},
    {DXGI_FORMAT_R16G16_FLOAT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, kColour | kImage},
    {DXGI_FORMAT_R16G16_UNORM, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4, kColour | kImage},
    {DXGI_FORMAT_R16G16_UINT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT, 4, kColour | kImage},
    {DXGI_FORMAT_R16G16_SNORM, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16_SNORM, GL_RG, GL_SHORT, 4, kSampled | kImage},
    {DXGI_FORMAT_R16G16_SINT, DXGI_FORMAT_R16G16_TYPELESS, GL_RG16I, GL_RG_INTEGER, GL_SHORT, 4, kColour | kImage},
    {DXGI_FORMAT_R32_TYPELESS, DXGI_FORMAT_R32_TYPELESS, GL_R32F, GL_RED, GL_FLOAT, 4, kTypeless},
    {DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R32_TYPELESS, GL_R32F, GL_RED, GL_FLOAT, 4, kColour | kImage},
    {DXGI_FORMAT_R32_UINT, DXGI_FORMAT_R32_TYPELESS, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, 4, kColour | kImage | kIndex},
    {DXGI_FORMAT_R32_SINT, DXGI_FORMAT_R32_TYPELESS, GL_R32I, GL_RED_INTEGER, GL_INT, 4, kColour | kImage},
    // 32-bit depth: R32_TYPELESS textures bound as depth are stored as DEPTH_COMPONENT32F (see texture_validation.cpp).
    {DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_R32_TYPELESS, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, kDepth},
    {DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, kTypeless},
    {DXGI_FORMAT_D24_UNORM_S8_UINT, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, kDepth},
    {DXGI_FORMAT_R24_UNORM_X8_TYPELESS, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, kDepthView},
    {DXGI_FORMAT_X24_TYPELESS_G8_UINT, DXGI_FORMAT_R24G8_TYPELESS, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, kDepthView},
    // Shared-exponent texels are sampled only; GL renders to none.
    {DXGI_FORMAT_R9G9B9E5_SHAREDEXP, DXGI_FORMAT_R9G9B9E5_SHAREDEXP, GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV, 4, kSampled},
    // 16-bit
    {DXGI_FORMAT_R8G8_TYPELESS, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, kTypeless},
    {DXGI_FORMAT_R8G8_UNORM, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, kColour | kImage},
    {DXGI_FORMAT_R8G8_UINT, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE, 2, kColour | kImage},
    {DXGI_FORMAT_R8G8_SNORM, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8_SNORM, GL_RG, GL_BYTE, 2, kSampled | kImage},
    {DXGI_FORMAT_R8G8_SINT, DXGI_FORMAT_R8G8_TYPELESS, GL_RG8I, GL_RG_INTEGER, GL_BYTE, 2, kColour | kImage},
    {DXGI_FORMAT_R16_TYPELESS, DXGI_FORMAT_R16_TYPELESS, GL_R16F, GL_RED, GL_HALF_FLOAT, 2, kTypeless},
    {DXGI_FORMAT_R16_FLOAT, DXGI_FORMAT_R16_TYPELESS, GL_R16F, GL_RED, GL_HALF_FLOAT, 2, kColour | kImage},
    {DXGI_FORMAT_D16_UNORM, DXGI_FORMAT_R16_TYPELESS, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, kDepth},
    {DXGI_FORMAT_R16_UNORM, DXGI_FORMAT_R16_TYPELESS, GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, kColour | kImage},
    {DXGI_FORMAT_R16_UINT, DXGI_FORMAT_R16_TYPELESS, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 2, kColour | kImage | kIndex},
    {DXGI_FORMAT_R16_SNORM, DXGI_FORMAT_R16_TYPELESS, GL_R16_SNORM, GL_RED, GL_SHORT, 2, kSampled | kImage},
    {DXGI_FORMAT_R16_SINT, DXGI_FORMAT_R16_TYPELESS, GL_R16I, GL_RED_INTEGER, GL_SHORT, 2, kColour | kImage},
    // B5G6R5 and B5G5R5A1 pack red in the high bits, as GL's 5_6_5 and 1_5_5_5_REV packings do.
    {DXGI_FORMAT_B5G6R5_UNORM, DXGI_FORMAT_B5G6R5_UNORM, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, kColour},
    {DXGI_FORMAT_B5G5R5A1_UNORM, DXGI_FORMAT_B5G5R5A1_UNORM, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, kColour},
    // 8-bit. A8 is stored as red and read as alpha; GL cannot write red from alpha, so it is sampled only.
    {DXGI_FORMAT_R8_TYPELESS, DXGI_FORMAT_R8_TYPELESS, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, kTypeless},
    {DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8_TYPELESS, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, kColour | kImage},
    {DXGI_FORMAT_R8_UINT, DXGI_FORMAT_R8_TYPELESS, GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, 1, kColour | kImage},
    {DXGI_FORMAT_R8_SNORM, DXGI_FORMAT_R8_TYPELESS, GL_R8_SNORM, GL_RED, GL_BYTE, 1, kSampled | kImage},
    {DXGI_FORMAT_R8_SINT, DXGI_FORMAT_R8_TYPELESS, GL_R8I, GL_RED_INTEGER, GL_BYTE, 1, kColour | kImage},
    {DXGI_FORMAT_A8_UNORM, DXGI_FORMAT_A8_UNORM, GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, kSampled},
    // Block-compressed: bytes are per 4x4 block.
    {DXGI_FORMAT_BC1_TYPELESS, DXGI_FORMAT_BC1_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, kNone, kNone, 8, kTypeless},
    {DXGI_FORMAT_BC1_UNORM, DXGI_FORMAT_BC1_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, kNone, kNone, 8, kSampled},
    {DXGI_FORMAT_BC1_UNORM_SRGB, DXGI_FORMAT_BC1_TYPELESS, kSrgbAlphaDxt1, kNone, kNone, 8, kSampled},
    {DXGI_FORMAT_BC2_TYPELESS, DXGI_FORMAT_BC2_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, kNone, kNone, 16, kTypeless},
    {DXGI_FORMAT_BC2_UNORM, DXGI_FORMAT_BC2_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC2_UNORM_SRGB, DXGI_FORMAT_BC2_TYPELESS, kSrgbAlphaDxt3, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC3_TYPELESS, DXGI_FORMAT_BC3_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kNone, kNone, 16, kTypeless},
    {DXGI_FORMAT_BC3_UNORM, DXGI_FORMAT_BC3_TYPELESS, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC3_UNORM_SRGB, DXGI_FORMAT_BC3_TYPELESS, kSrgbAlphaDxt5, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC4_TYPELESS, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_RED_RGTC1, kNone, kNone, 8, kTypeless},
    {DXGI_FORMAT_BC4_UNORM, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_RED_RGTC1, kNone, kNone, 8, kSampled},
    {DXGI_FORMAT_BC4_SNORM, DXGI_FORMAT_BC4_TYPELESS, GL_COMPRESSED_SIGNED_RED_RGTC1, kNone, kNone, 8, kSampled},
    {DXGI_FORMAT_BC5_TYPELESS, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_RG_RGTC2, kNone, kNone, 16, kTypeless},
    {DXGI_FORMAT_BC5_UNORM, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_RG_RGTC2, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC5_SNORM, DXGI_FORMAT_BC5_TYPELESS, GL_COMPRESSED_SIGNED_RG_RGTC2, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC6H_TYPELESS, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, kNone, kNone, 16, kTypeless},
    {DXGI_FORMAT_BC6H_UF16, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC6H_SF16, DXGI_FORMAT_BC6H_TYPELESS, GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC7_TYPELESS, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_RGBA_BPTC_UNORM, kNone, kNone, 16, kTypeless},
    {DXGI_FORMAT_BC7_UNORM, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_RGBA_BPTC_UNORM, kNone, kNone, 16, kSampled},
    {DXGI_FORMAT_BC7_UNORM_SRGB, DXGI_FORMAT_BC7_TYPELESS, GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, kNone, kNone, 16, kSampled},
};

bool isIntegerTransfer(GLenum pixelFormat) {
    switch (pixelFormat) {
    case GL_RED_INTEGER:
    case GL_RG_INTEGER:
    case GL_RGB_INTEGER:
    case GL_RGBA_INTEGER:
        return true;
    default:
        return false;
    }
}

FormatAspect aspectOf(GLenum pixelFormat) {
    if (pixelFormat == GL_DEPTH_COMPONENT) return FormatAspect::Depth;
    if (pixelFormat == GL_DEPTH_STENCIL) return FormatAspect::DepthStencil;
    return FormatAspect::Color;
}

bool isSrgb(GLenum internalFormat) {
    switch (internalFormat) {
    case GL_SRGB8_ALPHA8:
    case GL_SRGB8:
    case kSrgbAlphaDxt1:
    case kSrgbAlphaDxt3:
    case kSrgbAlphaDxt5:
    case GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM:
        return true;
    default:
        return false;
    }
}

// GL accepts compressed volumes only in the formats that define 3D images: BPTC's.
bool holdsVolumes(GLenum internalFormat, bool compressed) {
    switch (internalFormat) {
    case GL_COMPRESSED_RGBA_BPTC_UNORM:
    case GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM:
    case GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT:
    case GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT:
        return true;
    default:
        return !compressed;
    }
}

bool readsStencil(DXGI_FORMAT format) {
    return format == DXGI_FORMAT_X24_TYPELESS_G8_UINT || format == DXGI_FORMAT_X32_TYPELESS_G8X24_UINT;
}

struct Table {
    FormatInfo entries[sizeof(kRows) / sizeof(kRows[0])];
    Table() {
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const Row& row = kRows[i];
            const bool compressed = row.pixelFormat == kNone;
            entries[i] = FormatInfo{row.format,
                                    row.family,
                                    row.internalFormat,
                                    row.pixelFormat,
                                    row.pixelType,
                                    row.bytes,
                                    compressed,
                                    row.uses == kTypeless,
                                    isIntegerTransfer(row.pixelFormat) || readsStencil(row.format),
                                    isSrgb(row.internalFormat),
                                    holdsVolumes(row.internalFormat, compressed),
                                    readsStencil(row.format),
                                    row.format == DXGI_FORMAT_A8_UNORM,
                                    aspectOf(row.pixelFormat),
                                    row.uses};
        }
    }
};

const Table& table() {
    static const Table instance;
    return instance;
}

}  // namespace

const FormatInfo* findFormat(DXGI_FORMAT format) {
    for (const FormatInfo& entry : table().entries) {
        if (entry.format == format) return &entry;
    }
    return nullptr;
}

bool sameFormatFamily(DXGI_FORMAT a, DXGI_FORMAT b) {
    const FormatInfo* first = findFormat(a);
    const FormatInfo* second = findFormat(b);
    return first && second && first->family == second->family;
}

UINT rowPitchOf(const FormatInfo& format, UINT width) {
    if (format.compressed) return std::max(1u, (width + 3) / 4) * format.bytesPerElement;
    return width * format.bytesPerElement;
}

UINT rowCountOf(const FormatInfo& format, UINT height) {
    return format.compressed ? std::max(1u, (height + 3) / 4) : height;
}

void depthStencilTexelsFromGl(void* texels, size_t count) {
    auto* bytes = static_cast<unsigned char*>(texels);
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t value;
        std::memcpy(&value, bytes + i * 4, 4);
        value = (value >> 8) | (value << 24);
        std::memcpy(bytes + i * 4, &value, 4);
    }
}

void depthStencilTexelsToGl(void* texels, size_t count) {
    auto* bytes = static_cast<unsigned char*>(texels);
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t value;
        std::memcpy(&value, bytes + i * 4, 4);
        value = (value << 8) | (value >> 24);
        std::memcpy(bytes + i * 4, &value, 4);
    }
}

}  // namespace platform::d3d11
