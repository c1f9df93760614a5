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
constexpr std::uint32_t kPixelFlagFourCC = 0x4;
constexpr std::uint32_t kPixelFlagRgb = 0x40;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::uint32_t kDimensionTexture1D = 2;
constexpr std::uint32_t kDimensionTexture2D = 3;
constexpr std::uint32_t kDimensionTexture3D = 4;
constexpr std::uint32_t kMiscFlagTextureCube = 0x4;
constexpr std::uint32_t kMiscFlags2AlphaModeMask = 0x7;

const HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
const HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
const HRESULT kTruncated = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);

bool isSupportedDxgiFormat(std::uint32_t value) {
    return bytesPerElement(static_cast<DdsFormat>(value)) != 0;
}

DdsAlphaMode alphaModeFromDxt10(std::uint32_t miscFlags2) {
    const std::uint32_t mode = miscFlags2 & kMiscFlags2AlphaModeMask;
    return mode <= static_cast<std::uint32_t>(DdsAlphaMode::Custom) ? static_cast<DdsAlphaMode>(mode)
                                                                     : DdsAlphaMode::Unknown;
}

HRESULT formatFromDxt10(const DdsHeaderDxt10& extension, DdsFormat& format, DdsAlphaMode& alphaMode) {
    if (extension.arraySize == 0) return kInvalidData;
    if (extension.resourceDimension != kDimensionTexture2D) {
        const bool otherKnownDimension = extension.resourceDimension == kDimensionTexture1D ||
                                         extension.resourceDimension == kDimensionTexture3D;
        return otherKnownDimension ? kNotSupported : kInvalidData;
    }
    if (extension.arraySize != 1 || (extension.miscFlag & kMiscFlagTextureCube)) return kNotSupported;
    if (!isSupportedDxgiFormat(extension.dxgiFormat)) return kNotSupported;
    format = static_cast<DdsFormat>(extension.dxgiFormat);
    alphaMode = alphaModeFromDxt10(extension.miscFlags2);
    return S_OK;
}

HRESULT formatFromLegacy(const DdsPixelFormat& pixelFormat, DdsFormat& format, DdsAlphaMode& alphaMode) {
    if (pixelFormat.flags & kPixelFlagFourCC) {
        struct FourCCFormat {
            std::uint32_t fourCC;
            DdsFormat format;
            DdsAlphaMode alphaMode;
        };
        // DXT2 and DXT4 are DXT3 and DXT5 with colour premultiplied by alpha.
        static const FourCCFormat kFourCCFormats[] = {
            {makeFourCC('D', 'X', 'T', '1'), DdsFormat::BC1Unorm, DdsAlphaMode::Unknown},
            {makeFourCC('D', 'X', 'T', '2'), DdsFormat::BC2Unorm, DdsAlphaMode::Premultiplied},
            {makeFourCC('D', 'X', 'T', '3'), DdsFormat::BC2Unorm, DdsAlphaMode::Unknown},
            {makeFourCC('D', 'X', 'T', '4'), DdsFormat::BC3Unorm, DdsAlphaMode::Premultiplied},
            {makeFourCC('D', 'X', 'T', '5'), DdsFormat::BC3Unorm, DdsAlphaMode::Unknown},
        };
        for (const FourCCFormat& entry : kFourCCFormats) {
            if (entry.fourCC == pixelFormat.fourCC) {
                format = entry.format;
                alphaMode = entry.alphaMode;
                return S_OK;
            }
        }
        return kNotSupported;
    }
    if ((pixelFormat.flags & kPixelFlagRgb) && pixelFormat.rgbBitCount == 32) {
        const std::uint32_t alphaMask = (pixelFormat.flags & kPixelFlagAlphaPixels) ? pixelFormat.aBitMask : 0;
        const auto masksAre = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
            return pixelFormat.rBitMask == r && pixelFormat.gBitMask == g && pixelFormat.bBitMask == b;
        };
        alphaMode = DdsAlphaMode::Unknown;
        if (masksAre(0x000000ff, 0x0000ff00, 0x00ff0000) && alphaMask == 0xff000000) {
            format = DdsFormat::R8G8B8A8Unorm;
            return S_OK;
        }
        if (masksAre(0x00ff0000, 0x0000ff00, 0x000000ff)) {
            if (alphaMask == 0xff000000) {
                format = DdsFormat::B8G8R8A8Unorm;
                return S_OK;
            }
            if (alphaMask == 0) {
                format = DdsFormat::B8G8R8X8Unorm;
                return S_OK;
            }
        }
    }
    return kNotSupported;
}

std::uint32_t fullChainLength(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    for (std::uint32_t largest = std::max(width, height); largest > 1; largest >>= 1) ++levels;
    return levels;
}

DdsSurface surfaceShape(DdsFormat format, std::uint32_t width, std::uint32_t height) {
    // Dimensions are at most kMaxDdsDimension, so every product below fits in 32 bits.
    DdsSurface surface;
    surface.width = width;
    surface.height = height;
    std::uint32_t rows = height;
    if (isBlockCompressed(format)) {
        surface.rowPitch = std::max(1u, (width + 3) / 4) * bytesPerElement(format);
        rows = std::max(1u, (height + 3) / 4);
    } else {
        surface.rowPitch = width * bytesPerElement(format);
    }
    surface.slicePitch = surface.rowPitch * rows;
    return surface;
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
    HRESULT result;
    if (hasDxt10) {
        DdsHeaderDxt10 extension{};
        if (size - offset < sizeof(extension)) return kTruncated;
        std::memcpy(&extension, bytes + offset, sizeof(extension));
        offset += sizeof(extension);
        result = formatFromDxt10(extension, texture.format, texture.alphaMode);
    } else {
        if (header.caps2 & kCaps2CubeMap) return kNotSupported;
        result = formatFromLegacy(header.pixelFormat, texture.format, texture.alphaMode);
    }
    if (FAILED(result)) return result;
    if ((header.caps2 & kCaps2Volume) || ((header.flags & kHeaderFlagDepth) && header.depth > 1)) return kNotSupported;

    if (header.width == 0 || header.height == 0) return kInvalidData;
    if (header.width > kMaxDdsDimension || header.height > kMaxDdsDimension) return kNotSupported;
    const std::uint32_t mipCount = header.mipMapCount == 0 ? 1 : header.mipMapCount;
    if (mipCount > fullChainLength(header.width, header.height)) return kInvalidData;
    if (!pitchFieldAgrees(header, surfaceShape(texture.format, header.width, header.height))) return kInvalidData;

    texture.width = header.width;
    texture.height = header.height;
    texture.mipLevels.reserve(mipCount);
    for (std::uint32_t level = 0; level < mipCount; ++level) {
        DdsSurface surface = surfaceShape(texture.format, std::max(1u, header.width >> level),
                                          std::max(1u, header.height >> level));
        if (surface.slicePitch > size - offset) return kTruncated;
        surface.data = bytes + offset;
        offset += surface.slicePitch;
        texture.mipLevels.push_back(surface);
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
