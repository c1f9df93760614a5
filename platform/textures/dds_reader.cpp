#include "textures/dds_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

constexpr std::uint32_t makeFourCC(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c)) << 16 |
           std::uint32_t(std::uint8_t(d)) << 24;
}

constexpr std::uint32_t kMagic = makeFourCC('D', 'D', 'S', ' ');

// The file's header records, field by field as the DDS format documents them.
struct DdsPixelFormat {
    std::uint32_t size;
    std::uint32_t flags;
    std::uint32_t fourCC;
    std::uint32_t rgbBitCount;
    std::uint32_t rBitMask;
    std::uint32_t gBitMask;
    std::uint32_t bBitMask;
    std::uint32_t aBitMask;
};

struct DdsHeader {
    std::uint32_t size;
    std::uint32_t flags;
    std::uint32_t height;
    std::uint32_t width;
    std::uint32_t pitchOrLinearSize;
    std::uint32_t depth;
    std::uint32_t mipMapCount;
    std::uint32_t reserved1[11];
    DdsPixelFormat pixelFormat;
    std::uint32_t caps;
    std::uint32_t caps2;
    std::uint32_t caps3;
    std::uint32_t caps4;
    std::uint32_t reserved2;
};

struct DdsHeaderDxt10 {
    std::uint32_t dxgiFormat;
    std::uint32_t resourceDimension;
    std::uint32_t miscFlag;
    std::uint32_t arraySize;
    std::uint32_t miscFlags2;
};

static_assert(sizeof(DdsPixelFormat) == 32, "DDS_PIXELFORMAT is 32 bytes");
static_assert(sizeof(DdsHeader) == 124, "DDS_HEADER is 124 bytes");
static_assert(sizeof(DdsHeaderDxt10) == 20, "DDS_HEADER_DXT10 is 20 bytes");

constexpr std::uint32_t kHeaderFlagPitch = 0x8;
constexpr std::uint32_t kHeaderFlagDepth = 0x800000;
constexpr std::uint32_t kHeaderFlagLinearSize = 0x80000;
constexpr std::uint32_t kPixelFlagAlphaPixels = 0x1;
constexpr std::uint32_t kPixelFlagAlpha = 0x2;
constexpr std::uint32_t kPixelFlagFourCC = 0x4;
constexpr std::uint32_t kPixelFlagRgb = 0x40;
constexpr std::uint32_t kPixelFlagLuminance = 0x20000;
constexpr std::uint32_t kPixelFlagBumpDuDv = 0x80000;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2AllFaces = 0xFC00;
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::uint32_t kMiscFlagTextureCube = 0x4;
constexpr std::uint32_t kMiscFlags2AlphaModeMask = 0x7;

const HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
const HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
const HRESULT kTruncated = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);

// DXGI_FORMAT values the legacy declarations map to.
enum : std::uint32_t {
    kR32G32B32A32Float = 2,
    kR16G16B16A16Float = 10,
    kR16G16B16A16Unorm = 11,
    kR16G16B16A16Snorm = 13,
    kR32G32Float = 16,
    kR10G10B10A2Unorm = 24,
    kR8G8B8A8Snorm = 31,
    kR16G16Float = 34,
    kR16G16Unorm = 35,
    kR16G16Snorm = 37,
    kR32Float = 41,
    kR8G8Unorm = 49,
    kR8G8Snorm = 51,
    kR16Float = 54,
    kR16Unorm = 56,
    kR8Unorm = 61,
    kA8Unorm = 65,
    kB5G6R5Unorm = 85,
    kB5G5R5A1Unorm = 86,
};

DdsFormat dxgi(std::uint32_t value) { return static_cast<DdsFormat>(value); }

DdsAlphaMode alphaModeFromDxt10(std::uint32_t miscFlags2) {
    const std::uint32_t mode = miscFlags2 & kMiscFlags2AlphaModeMask;
    return mode <= static_cast<std::uint32_t>(DdsAlphaMode::Custom) ? static_cast<DdsAlphaMode>(mode)
                                                                     : DdsAlphaMode::Unknown;
}

// The shape the headers declare, before it is checked against the limits and the file.
struct Shape {
    DdsDimension dimension = DdsDimension::Texture2D;
    std::uint32_t width = 0, height = 0, depth = 1, arraySize = 1;
    bool cube = false;
};

HRESULT shapeFromDxt10(const DdsHeader& header, const DdsHeaderDxt10& extension, Shape& shape) {
    if (extension.arraySize == 0) return kInvalidData;
    shape.width = header.width;
    shape.height = header.height;
    shape.arraySize = extension.arraySize;
    switch (extension.resourceDimension) {
    case std::uint32_t(DdsDimension::Texture1D):
        if (header.height != 1 || (extension.miscFlag & kMiscFlagTextureCube)) return kInvalidData;
        shape.dimension = DdsDimension::Texture1D;
        return S_OK;
    case std::uint32_t(DdsDimension::Texture2D):
        if (extension.miscFlag & kMiscFlagTextureCube) {
            // The array size counts cubes; the file holds six faces of each.
            if (extension.arraySize > kMaxDdsArraySize / 6) return kNotSupported;
            shape.arraySize = extension.arraySize * 6;
            shape.cube = true;
        }
        return S_OK;
    case std::uint32_t(DdsDimension::Texture3D):
        if (extension.arraySize != 1 || (extension.miscFlag & kMiscFlagTextureCube)) return kInvalidData;
        if (!(header.flags & kHeaderFlagDepth) || header.depth == 0) return kInvalidData;
        shape.dimension = DdsDimension::Texture3D;
        shape.depth = header.depth;
        return S_OK;
    default: return kInvalidData;
    }
}

HRESULT shapeFromLegacy(const DdsHeader& header, Shape& shape) {
    shape.width = header.width;
    shape.height = header.height;
    if (header.caps2 & kCaps2CubeMap) {
        // A cube map with faces missing has no Direct3D 11 form.
        if ((header.caps2 & kCaps2AllFaces) != kCaps2AllFaces) return kNotSupported;
        shape.arraySize = 6;
        shape.cube = true;
        return S_OK;
    }
    if ((header.caps2 & kCaps2Volume) || ((header.flags & kHeaderFlagDepth) && header.depth > 1)) {
        if (header.depth == 0) return kInvalidData;
        shape.dimension = DdsDimension::Texture3D;
        shape.depth = header.depth;
    }
    return S_OK;
}

HRESULT formatFromDxt10(const DdsHeaderDxt10& extension, DdsFormat& format, DdsAlphaMode& alphaMode) {
    if (bytesPerElement(dxgi(extension.dxgiFormat)) == 0) return kNotSupported;
    format = dxgi(extension.dxgiFormat);
    alphaMode = alphaModeFromDxt10(extension.miscFlags2);
    return S_OK;
}

HRESULT formatFromFourCC(std::uint32_t fourCC, DdsFormat& format, DdsAlphaMode& alphaMode) {
    struct FourCCFormat {
        std::uint32_t fourCC;
        DdsFormat format;
        DdsAlphaMode alphaMode;
    };
    // DXT2 and DXT4 are DXT3 and DXT5 with colour premultiplied by alpha. The numbers are the
    // D3DFORMAT values of the float and 16-bit formats, which writers store as FourCCs.
    static const FourCCFormat kFourCCFormats[] = {
        {makeFourCC('D', 'X', 'T', '1'), DdsFormat::BC1Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('D', 'X', 'T', '2'), DdsFormat::BC2Unorm, DdsAlphaMode::Premultiplied},
        {makeFourCC('D', 'X', 'T', '3'), DdsFormat::BC2Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('D', 'X', 'T', '4'), DdsFormat::BC3Unorm, DdsAlphaMode::Premultiplied},
        {makeFourCC('D', 'X', 'T', '5'), DdsFormat::BC3Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('A', 'T', 'I', '1'), DdsFormat::BC4Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('B', 'C', '4', 'U'), DdsFormat::BC4Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('B', 'C', '4', 'S'), DdsFormat::BC4Snorm, DdsAlphaMode::Unknown},
        {makeFourCC('A', 'T', 'I', '2'), DdsFormat::BC5Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('B', 'C', '5', 'U'), DdsFormat::BC5Unorm, DdsAlphaMode::Unknown},
        {makeFourCC('B', 'C', '5', 'S'), DdsFormat::BC5Snorm, DdsAlphaMode::Unknown},
        {36, dxgi(kR16G16B16A16Unorm), DdsAlphaMode::Unknown},
        {110, dxgi(kR16G16B16A16Snorm), DdsAlphaMode::Unknown},
        {111, dxgi(kR16Float), DdsAlphaMode::Unknown},
        {112, dxgi(kR16G16Float), DdsAlphaMode::Unknown},
        {113, dxgi(kR16G16B16A16Float), DdsAlphaMode::Unknown},
        {114, dxgi(kR32Float), DdsAlphaMode::Unknown},
        {115, dxgi(kR32G32Float), DdsAlphaMode::Unknown},
        {116, dxgi(kR32G32B32A32Float), DdsAlphaMode::Unknown},
    };
    for (const FourCCFormat& entry : kFourCCFormats) {
        if (entry.fourCC == fourCC) {
            format = entry.format;
            alphaMode = entry.alphaMode;
            return S_OK;
        }
    }
    return kNotSupported;
}

// Pixel formats declared by bit count and channel masks.
struct MaskFormat {
    std::uint32_t flag;  // the kind of masks: RGB, luminance, alpha or bump (signed)
    std::uint32_t bits;
    std::uint32_t r, g, b, a;
    DdsFormat format;
};
const MaskFormat kMaskFormats[] = {
    {kPixelFlagRgb, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, DdsFormat::R8G8B8A8Unorm},
    {kPixelFlagRgb, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, DdsFormat::B8G8R8A8Unorm},
    {kPixelFlagRgb, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0, DdsFormat::B8G8R8X8Unorm},
    {kPixelFlagRgb, 32, 0x000003ff, 0x000ffc00, 0x3ff00000, 0xc0000000, dxgi(kR10G10B10A2Unorm)},
    {kPixelFlagRgb, 32, 0x0000ffff, 0xffff0000, 0, 0, dxgi(kR16G16Unorm)},
    {kPixelFlagRgb, 32, 0xffffffff, 0, 0, 0, dxgi(kR32Float)},
    {kPixelFlagRgb, 16, 0xf800, 0x07e0, 0x001f, 0, dxgi(kB5G6R5Unorm)},
    {kPixelFlagRgb, 16, 0x7c00, 0x03e0, 0x001f, 0x8000, dxgi(kB5G5R5A1Unorm)},
    {kPixelFlagLuminance, 8, 0xff, 0, 0, 0, dxgi(kR8Unorm)},
    {kPixelFlagLuminance, 16, 0xffff, 0, 0, 0, dxgi(kR16Unorm)},
    {kPixelFlagLuminance, 16, 0x00ff, 0, 0, 0xff00, dxgi(kR8G8Unorm)},
    {kPixelFlagAlpha, 8, 0, 0, 0, 0xff, dxgi(kA8Unorm)},
    {kPixelFlagBumpDuDv, 16, 0x00ff, 0xff00, 0, 0, dxgi(kR8G8Snorm)},
    {kPixelFlagBumpDuDv, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, dxgi(kR8G8B8A8Snorm)},
    {kPixelFlagBumpDuDv, 32, 0x0000ffff, 0xffff0000, 0, 0, dxgi(kR16G16Snorm)},
};

HRESULT formatFromLegacy(const DdsPixelFormat& pixelFormat, DdsFormat& format, DdsAlphaMode& alphaMode) {
    alphaMode = DdsAlphaMode::Unknown;
    if (pixelFormat.flags & kPixelFlagFourCC) return formatFromFourCC(pixelFormat.fourCC, format, alphaMode);
    const bool hasAlpha = (pixelFormat.flags & (kPixelFlagAlphaPixels | kPixelFlagAlpha)) != 0;
    for (const MaskFormat& entry : kMaskFormats) {
        // Signed (bump) formats state their fourth channel's mask without the alpha flag.
        const bool alphaStated = hasAlpha || entry.flag == kPixelFlagBumpDuDv;
        const std::uint32_t alphaMask = alphaStated ? pixelFormat.aBitMask : 0;
        if (!(pixelFormat.flags & entry.flag) || pixelFormat.rgbBitCount != entry.bits) continue;
        const bool alphaOnly = entry.flag == kPixelFlagAlpha;
        if (!alphaOnly && (pixelFormat.rBitMask != entry.r || pixelFormat.gBitMask != entry.g ||
                           (entry.flag != kPixelFlagLuminance && pixelFormat.bBitMask != entry.b))) {
            continue;
        }
        if (alphaMask != entry.a) continue;
        format = entry.format;
        return S_OK;
    }
    return kNotSupported;
}

std::uint32_t fullChainLength(const Shape& shape) {
    std::uint32_t levels = 1;
    for (std::uint32_t largest = std::max({shape.width, shape.height, shape.depth}); largest > 1; largest >>= 1) {
        ++levels;
    }
    return levels;
}

// The limits of Direct3D 11 textures of the shape.
bool withinLimits(const Shape& shape) {
    if (shape.dimension == DdsDimension::Texture3D) {
        return shape.width <= kMaxDdsVolumeDimension && shape.height <= kMaxDdsVolumeDimension &&
               shape.depth <= kMaxDdsVolumeDimension;
    }
    return shape.width <= kMaxDdsDimension && shape.height <= kMaxDdsDimension && shape.arraySize <= kMaxDdsArraySize;
}

// The pitches of one level, in 64 bits: a level of the largest sizes above in 16-byte texels
// needs more than 32. False when a pitch does not fit D3D11_SUBRESOURCE_DATA's 32-bit fields.
bool surfaceShape(DdsFormat format, std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                  DdsSurface& surface) {
    surface.width = width;
    surface.height = height;
    surface.depth = depth;
    std::uint64_t rowPitch;
    std::uint64_t rows = height;
    if (isBlockCompressed(format)) {
        rowPitch = std::uint64_t(std::max(1u, (width + 3) / 4)) * bytesPerElement(format);
        rows = std::max(1u, (height + 3) / 4);
    } else {
        rowPitch = std::uint64_t(width) * bytesPerElement(format);
    }
    const std::uint64_t slicePitch = rowPitch * rows;
    if (slicePitch > UINT32_MAX) return false;
    surface.rowPitch = std::uint32_t(rowPitch);
    surface.slicePitch = std::uint32_t(slicePitch);
    return true;
}

// Writers disagree on whether the field holds the row pitch or the size of the top level, and
// many leave it 0; any other value contradicts the rest of the header.
bool pitchFieldAgrees(const DdsHeader& header, const DdsSurface& topLevel) {
    if (!(header.flags & (kHeaderFlagPitch | kHeaderFlagLinearSize))) return true;
    const std::uint32_t value = header.pitchOrLinearSize;
    return value == 0 || value == topLevel.rowPitch || value == topLevel.slicePitch;
}

HRESULT parseInto(const std::uint8_t* bytes, std::size_t size, DdsTexture& texture) {
    std::uint32_t magic = 0;
    DdsHeader header{};
    if (size < sizeof(magic)) return kInvalidData;
    std::memcpy(&magic, bytes, sizeof(magic));
    if (magic != kMagic) return kInvalidData;
    if (size < sizeof(magic) + sizeof(header)) return kTruncated;
    std::memcpy(&header, bytes + sizeof(magic), sizeof(header));
    if (header.size != sizeof(DdsHeader) || header.pixelFormat.size != sizeof(DdsPixelFormat)) return kInvalidData;
    std::size_t offset = sizeof(magic) + sizeof(header);

    const bool hasDxt10 = (header.pixelFormat.flags & kPixelFlagFourCC) &&
                          header.pixelFormat.fourCC == makeFourCC('D', 'X', '1', '0');
    Shape shape;
    HRESULT result;
    if (hasDxt10) {
        DdsHeaderDxt10 extension{};
        if (size - offset < sizeof(extension)) return kTruncated;
        std::memcpy(&extension, bytes + offset, sizeof(extension));
        offset += sizeof(extension);
        result = formatFromDxt10(extension, texture.format, texture.alphaMode);
        if (SUCCEEDED(result)) result = shapeFromDxt10(header, extension, shape);
    } else {
        result = formatFromLegacy(header.pixelFormat, texture.format, texture.alphaMode);
        if (SUCCEEDED(result)) result = shapeFromLegacy(header, shape);
    }
    if (FAILED(result)) return result;

    if (shape.width == 0 || shape.height == 0) return kInvalidData;
    if (shape.cube && shape.width != shape.height) return kInvalidData;
    if (!withinLimits(shape)) return kNotSupported;
    const std::uint32_t levelCount = header.mipMapCount == 0 ? 1 : header.mipMapCount;
    if (levelCount > fullChainLength(shape)) return kInvalidData;
    DdsSurface top;
    if (!surfaceShape(texture.format, shape.width, shape.height, shape.depth, top)) return kNotSupported;
    if (!pitchFieldAgrees(header, top)) return kInvalidData;

    texture.dimension = shape.dimension;
    texture.width = shape.width;
    texture.height = shape.height;
    texture.depth = shape.depth;
    texture.arraySize = shape.arraySize;
    texture.cube = shape.cube;
    texture.levelCount = levelCount;
    // Checked against the bytes left before any is reserved, so a header cannot make the
    // reader allocate for surfaces the file does not hold.
    std::uint64_t total = 0;
    for (std::uint32_t level = 0; level < levelCount; ++level) {
        DdsSurface surface;
        surfaceShape(texture.format, std::max(1u, shape.width >> level), std::max(1u, shape.height >> level),
                     std::max(1u, shape.depth >> level), surface);
        total += std::uint64_t(surface.slicePitch) * surface.depth;
    }
    if (total * shape.arraySize > size - offset) return kTruncated;
    texture.surfaces.reserve(std::size_t(levelCount) * shape.arraySize);
    for (std::uint32_t slice = 0; slice < shape.arraySize; ++slice) {
        for (std::uint32_t level = 0; level < levelCount; ++level) {
            DdsSurface surface;
            surfaceShape(texture.format, std::max(1u, shape.width >> level), std::max(1u, shape.height >> level),
                         std::max(1u, shape.depth >> level), surface);
            surface.data = bytes + offset;
            offset += std::size_t(surface.slicePitch) * surface.depth;
            texture.surfaces.push_back(surface);
        }
    }
    return S_OK;
}

}  // namespace

HRESULT parseDds(const std::uint8_t* bytes, std::size_t size, DdsTexture& texture) {
    texture = DdsTexture{};
    if (!bytes && size != 0) return E_INVALIDARG;
    HRESULT result;
    try {
        result = parseInto(bytes, size, texture);
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY;
    }
    if (FAILED(result)) texture = DdsTexture{};
    return result;
}

}  // namespace platform
