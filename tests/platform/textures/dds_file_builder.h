// Builds DDS files in memory for the reader's tests: a valid file by default, with every header
// field open to being set to a lie.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace dds_test {

constexpr std::uint32_t fourCC(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// Field offsets in the file (after the 4-byte magic) and flag values of the DDS format.
enum Offset : std::size_t {
    kMagic = 0,
    kHeaderSize = 4,
    kFlags = 8,
    kHeight = 12,
    kWidth = 16,
    kPitchOrLinearSize = 20,
    kDepth = 24,
    kMipMapCount = 28,
    kPixelFormatSize = 76,
    kPixelFormatFlags = 80,
    kFourCC = 84,
    kRgbBitCount = 88,
    kRMask = 92,
    kGMask = 96,
    kBMask = 100,
    kAMask = 104,
    kCaps = 108,
    kCaps2 = 112,
    kDxgiFormat = 128,
    kResourceDimension = 132,
    kMiscFlag = 136,
    kArraySize = 140,
    kMiscFlags2 = 144,
};
constexpr std::size_t kLegacyDataOffset = 128;
constexpr std::size_t kDx10DataOffset = 148;

constexpr std::uint32_t kFlagsRequired = 0x1 | 0x2 | 0x4 | 0x1000;
constexpr std::uint32_t kFlagPitch = 0x8;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kFlagLinearSize = 0x80000;
constexpr std::uint32_t kPixelFlagAlpha = 0x1;
constexpr std::uint32_t kPixelFlagFourCC = 0x4;
constexpr std::uint32_t kPixelFlagRgb = 0x40;
constexpr std::uint32_t kFlagDepth = 0x800000;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2AllFaces = 0xFC00;
constexpr std::uint32_t kCaps2Volume = 0x200000;

class DdsFile {
public:
    // A header for width x height with mipCount levels; then choose the pixel format.
    DdsFile(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount = 1) : bytes(kLegacyDataOffset, 0) {
        set(kMagic, fourCC("DDS "));
        set(kHeaderSize, 124);
        set(kFlags, kFlagsRequired | (mipCount > 1 ? kFlagMipMapCount : 0));
        set(kHeight, height);
        set(kWidth, width);
        set(kMipMapCount, mipCount);
        set(kPixelFormatSize, 32);
        set(kCaps, 0x1000);
    }

    DdsFile& legacyFourCC(const char (&code)[5]) {
        set(kPixelFormatFlags, kPixelFlagFourCC);
        set(kFourCC, fourCC(code));
        return *this;
    }

    DdsFile& legacyRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
        set(kPixelFormatFlags, kPixelFlagRgb | (a ? kPixelFlagAlpha : 0));
        set(kRgbBitCount, 32);
        set(kRMask, r);
        set(kGMask, g);
        set(kBMask, b);
        set(kAMask, a);
        return *this;
    }

    DdsFile& dx10(std::uint32_t dxgiFormat, std::uint32_t miscFlags2 = 0) {
        legacyFourCC("DX10");
        bytes.resize(kDx10DataOffset, 0);
        set(kDxgiFormat, dxgiFormat);
        set(kResourceDimension, 3);
        set(kArraySize, 1);
        set(kMiscFlags2, miscFlags2);
        return *this;
    }

    // The DX10 header's resource dimension (2: 1D, 3: 2D, 4: 3D), array size and misc flag
    // (0x4: the array counts cubes).
    DdsFile& dx10Kind(std::uint32_t dimension, std::uint32_t arraySize, std::uint32_t miscFlag = 0) {
        set(kResourceDimension, dimension);
        set(kArraySize, arraySize);
        set(kMiscFlag, miscFlag);
        return *this;
    }

    // A volume of the given depth, as the header's depth field and flag declare it.
    DdsFile& depth(std::uint32_t slices) {
        set(kFlags, get(kFlags) | kFlagDepth);
        set(kDepth, slices);
        return *this;
    }

    // The legacy caps that make the file a cube map (faces: the DDSCAPS2_CUBEMAP_* face bits).
    DdsFile& legacyCube(std::uint32_t faces = kCaps2AllFaces) {
        set(kCaps2, kCaps2CubeMap | faces);
        return *this;
    }

    DdsFile& legacyVolume(std::uint32_t slices) {
        set(kCaps2, kCaps2Volume);
        return depth(slices);
    }

    // Legacy masks of another bit count or kind (luminance 0x20000, alpha 0x2, bump 0x80000).
    DdsFile& legacyMasks(std::uint32_t flags, std::uint32_t bits, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                         std::uint32_t a) {
        set(kPixelFormatFlags, flags);
        set(kRgbBitCount, bits);
        set(kRMask, r);
        set(kGMask, g);
        set(kBMask, b);
        set(kAMask, a);
        return *this;
    }

    // A legacy FourCC that is a number (the float formats' D3DFORMAT values).
    DdsFile& legacyFourCCValue(std::uint32_t value) {
        set(kPixelFormatFlags, kPixelFlagFourCC);
        set(kFourCC, value);
        return *this;
    }

    std::uint32_t get(std::size_t offset) const {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + offset, sizeof(value));
        return value;
    }

    DdsFile& data(const std::vector<std::uint8_t>& payload) {
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return *this;
    }

    // Appends count bytes numbered 0, 1, 2... (mod 256), so every surface's bytes are distinct.
    DdsFile& numberedData(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) bytes.push_back(std::uint8_t(i));
        return *this;
    }

    DdsFile& set(std::size_t offset, std::uint32_t value) {
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace dds_test
