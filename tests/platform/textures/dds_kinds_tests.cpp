// The DDS reader on every kind of texture a file holds (1D, 2D and 3D, arrays, cube maps and cube
// arrays) and on the legacy declarations of the formats beyond 8-bit RGBA: the shape it reports,
// the subresources in Direct3D's order at the offsets the file lays them out, and the codes of
// damaged or oversized headers.
#include "dds_file_builder.h"

#include <textures/dds_reader.h>

#include <gtest/gtest.h>

namespace {

using platform::DdsDimension;
using platform::DdsFormat;
using platform::DdsTexture;
using platform::parseDds;
using namespace dds_test;

const HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
const HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
const HRESULT kTruncated = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);

constexpr std::uint32_t kRgba8 = 28;
constexpr std::uint32_t kBc7 = 98;
constexpr std::uint32_t kR32G32B32A32Float = 2;

struct KindCase {
    const char* name;
    DdsFile file;
    DdsDimension dimension;
    std::uint32_t width, height, depth, arraySize, levels;
    bool cube;
    std::size_t dataOffset;
};

// Bytes of every subresource of an RGBA8 file of the shape, in file order.
std::size_t rgbaBytes(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t slices,
                      std::uint32_t levels) {
    std::size_t total = 0;
    for (std::uint32_t level = 0; level < levels; ++level) {
        total += std::size_t(std::max(1u, width >> level)) * std::max(1u, height >> level) *
                 std::max(1u, depth >> level) * 4;
    }
    return total * slices;
}

std::vector<KindCase> kindCases() {
    return {
        {"legacy cube map", DdsFile(4, 4, 3).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000).legacyCube(),
         DdsDimension::Texture2D, 4, 4, 1, 6, 3, true, kLegacyDataOffset},
        {"DX10 cube map", DdsFile(4, 4, 1).dx10(kRgba8).dx10Kind(3, 1, 0x4), DdsDimension::Texture2D, 4, 4, 1, 6, 1,
         true, kDx10DataOffset},
        {"DX10 cube array", DdsFile(2, 2, 2).dx10(kRgba8).dx10Kind(3, 2, 0x4), DdsDimension::Texture2D, 2, 2, 1, 12, 2,
         true, kDx10DataOffset},
        {"DX10 2D array", DdsFile(8, 4, 2).dx10(kRgba8).dx10Kind(3, 3), DdsDimension::Texture2D, 8, 4, 1, 3, 2, false,
         kDx10DataOffset},
        {"legacy volume", DdsFile(4, 2, 3).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000).legacyVolume(8),
         DdsDimension::Texture3D, 4, 2, 8, 1, 3, false, kLegacyDataOffset},
        {"DX10 volume", DdsFile(4, 4, 2).dx10(kRgba8).dx10Kind(4, 1).depth(2), DdsDimension::Texture3D, 4, 4, 2, 1, 2,
         false, kDx10DataOffset},
        {"DX10 1D array", DdsFile(16, 1, 5).dx10(kRgba8).dx10Kind(2, 2), DdsDimension::Texture1D, 16, 1, 1, 2, 5,
         false, kDx10DataOffset},
    };
}

TEST(DdsKinds, EachKindYieldsItsShapeAndEverySubresourceInDirect3DOrder) {
    for (KindCase& entry : kindCases()) {
        SCOPED_TRACE(entry.name);
        entry.file.numberedData(rgbaBytes(entry.width, entry.height, entry.depth, entry.arraySize, entry.levels));
        DdsTexture texture;
        ASSERT_EQ(parseDds(entry.file.bytes.data(), entry.file.bytes.size(), texture), S_OK);
        EXPECT_EQ(texture.dimension, entry.dimension);
        EXPECT_EQ(texture.width, entry.width);
        EXPECT_EQ(texture.height, entry.height);
        EXPECT_EQ(texture.depth, entry.depth);
        EXPECT_EQ(texture.arraySize, entry.arraySize);
        EXPECT_EQ(texture.levelCount, entry.levels);
        EXPECT_EQ(texture.cube, entry.cube);
        ASSERT_EQ(texture.surfaces.size(), std::size_t(entry.arraySize) * entry.levels);
        // Slice by slice, each slice's chain from level 0, each surface right after the one before.
        const std::uint8_t* expected = entry.file.bytes.data() + entry.dataOffset;
        for (std::uint32_t slice = 0; slice < entry.arraySize; ++slice) {
            for (std::uint32_t level = 0; level < entry.levels; ++level) {
                const platform::DdsSurface& surface = texture.surfaces[slice * entry.levels + level];
                const std::uint32_t width = std::max(1u, entry.width >> level);
                EXPECT_EQ(surface.width, width);
                EXPECT_EQ(surface.depth, std::max(1u, entry.depth >> level));
                EXPECT_EQ(surface.rowPitch, width * 4);
                EXPECT_EQ(surface.data, expected) << "slice " << slice << ", level " << level;
                expected += std::size_t(surface.slicePitch) * surface.depth;
            }
        }
        EXPECT_EQ(expected, entry.file.bytes.data() + entry.file.bytes.size());
    }
}

struct LegacyCase {
    const char* name;
    DdsFile file;
    std::uint32_t dxgiFormat;
};

std::vector<LegacyCase> legacyCases() {
    return {
        {"ATI1", DdsFile(4, 4).legacyFourCC("ATI1"), 80},
        {"BC4U", DdsFile(4, 4).legacyFourCC("BC4U"), 80},
        {"BC4S", DdsFile(4, 4).legacyFourCC("BC4S"), 81},
        {"ATI2", DdsFile(4, 4).legacyFourCC("ATI2"), 83},
        {"BC5S", DdsFile(4, 4).legacyFourCC("BC5S"), 84},
        {"A16B16G16R16F", DdsFile(4, 4).legacyFourCCValue(113), 10},
        {"A32B32G32R32F", DdsFile(4, 4).legacyFourCCValue(116), 2},
        {"R32F", DdsFile(4, 4).legacyFourCCValue(114), 41},
        {"A16B16G16R16", DdsFile(4, 4).legacyFourCCValue(36), 11},
        {"A2B10G10R10", DdsFile(4, 4).legacyRgb(0x3ff, 0xffc00, 0x3ff00000, 0xc0000000), 24},
        {"G16R16", DdsFile(4, 4).legacyRgb(0xffff, 0xffff0000, 0, 0), 35},
        {"R5G6B5", DdsFile(4, 4).legacyMasks(0x40, 16, 0xf800, 0x7e0, 0x1f, 0), 85},
        {"A1R5G5B5", DdsFile(4, 4).legacyMasks(0x41, 16, 0x7c00, 0x3e0, 0x1f, 0x8000), 86},
        {"L8", DdsFile(4, 4).legacyMasks(0x20000, 8, 0xff, 0, 0, 0), 61},
        {"L16", DdsFile(4, 4).legacyMasks(0x20000, 16, 0xffff, 0, 0, 0), 56},
        {"A8L8", DdsFile(4, 4).legacyMasks(0x20001, 16, 0xff, 0, 0, 0xff00), 49},
        {"A8", DdsFile(4, 4).legacyMasks(0x2, 8, 0, 0, 0, 0xff), 65},
        {"V8U8", DdsFile(4, 4).legacyMasks(0x80000, 16, 0xff, 0xff00, 0, 0), 51},
        {"Q8W8V8U8", DdsFile(4, 4).legacyMasks(0x80000, 32, 0xff, 0xff00, 0xff0000, 0xff000000), 31},
        {"DX10 BC7", DdsFile(4, 4).dx10(kBc7), kBc7},
        {"DX10 R9G9B9E5", DdsFile(4, 4).dx10(67), 67},
    };
}

TEST(DdsKinds, LegacyDeclarationsOfEachFormatYieldItsDxgiFormat) {
    for (LegacyCase& entry : legacyCases()) {
        SCOPED_TRACE(entry.name);
        entry.file.numberedData(4 * 4 * 16);  // more than any 4x4 level needs
        DdsTexture texture;
        ASSERT_EQ(parseDds(entry.file.bytes.data(), entry.file.bytes.size(), texture), S_OK);
        EXPECT_EQ(static_cast<std::uint32_t>(texture.format), entry.dxgiFormat);
    }
}

struct DamagedCase {
    const char* name;
    DdsFile file;
    std::size_t dataBytes;
    HRESULT expected;
};

std::vector<DamagedCase> damagedCases() {
    const std::uint32_t rgbaMasks[] = {0xff, 0xff00, 0xff0000, 0xff000000};
    auto rgba = [&](std::uint32_t w, std::uint32_t h, std::uint32_t levels = 1) {
        return DdsFile(w, h, levels).legacyRgb(rgbaMasks[0], rgbaMasks[1], rgbaMasks[2], rgbaMasks[3]);
    };
    return {
        {"cube map with five faces", rgba(4, 4).legacyCube(0x7C00), 6 * 64, kNotSupported},
        {"cube map of oblong faces", rgba(4, 2).legacyCube(), 6 * 32, kInvalidData},
        {"cube map one face short", rgba(4, 4).legacyCube(), 5 * 64, kTruncated},
        {"cube array whose face count wraps", DdsFile(4, 4).dx10(kRgba8).dx10Kind(3, 0x2AAAAAAB, 0x4), 64,
         kNotSupported},
        {"array past Direct3D's limit", DdsFile(4, 4).dx10(kRgba8).dx10Kind(3, 2049), 64, kNotSupported},
        {"array whose bytes pass the file's", DdsFile(1024, 1024).dx10(kRgba8).dx10Kind(3, 2048), 64, kTruncated},
        {"volume of no depth", DdsFile(4, 4).dx10(kRgba8).dx10Kind(4, 1).depth(0), 64, kInvalidData},
        {"volume past Direct3D's limit", rgba(4, 4).legacyVolume(2049), 64, kNotSupported},
        {"array of volumes", DdsFile(4, 4).dx10(kRgba8).dx10Kind(4, 2).depth(2), 256, kInvalidData},
        {"volume one slice short", rgba(4, 4).legacyVolume(4), 3 * 64, kTruncated},
        {"volume mip chain longer than its depth allows", rgba(2, 2, 5).legacyVolume(8), 1024, kInvalidData},
        {"1D texture two rows high", DdsFile(4, 2).dx10(kRgba8).dx10Kind(2, 1), 64, kInvalidData},
        {"unknown resource dimension", DdsFile(4, 4).dx10(kRgba8).dx10Kind(5, 1), 64, kInvalidData},
        // 16384 x 16384 texels of 16 bytes: 4 GiB, more than a subresource's 32-bit pitch holds.
        {"level larger than a pitch can state", DdsFile(16384, 16384).dx10(kR32G32B32A32Float), 64, kNotSupported},
        {"packed 4:2:2 format", DdsFile(4, 4).dx10(68), 64, kNotSupported},
        {"one-bit format", DdsFile(4, 4).dx10(66), 64, kNotSupported},
    };
}

TEST(DdsKinds, DamagedOrOversizedHeadersGetTheirCodeAndAnEmptyTexture) {
    for (DamagedCase& entry : damagedCases()) {
        SCOPED_TRACE(entry.name);
        entry.file.numberedData(entry.dataBytes);
        DdsTexture texture;
        EXPECT_EQ(parseDds(entry.file.bytes.data(), entry.file.bytes.size(), texture), entry.expected);
        EXPECT_TRUE(texture.surfaces.empty());
    }
}

}  // namespace
