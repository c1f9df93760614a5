#include "dds_file_builder.h"

#include <textures/dds_reader.h>

#include <gtest/gtest.h>

namespace {

using platform::DdsAlphaMode;
using platform::DdsFormat;
using platform::DdsTexture;
using platform::parseDds;
using namespace dds_test;

HRESULT parse(const DdsFile& file, DdsTexture& texture) {
    return parseDds(file.bytes.data(), file.bytes.size(), texture);
}

struct HeaderCase {
    const char* name;
    DdsFile file;
    DdsFormat format;
    DdsAlphaMode alphaMode;
    std::size_t dataOffset;
};

// Every way the shipped formats can be declared: legacy FourCC, legacy RGB masks, DX10 header.
std::vector<HeaderCase> headerCases() {
    return {
        {"DXT1", DdsFile(8, 8).legacyFourCC("DXT1"), DdsFormat::BC1Unorm, DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"DXT2", DdsFile(8, 8).legacyFourCC("DXT2"), DdsFormat::BC2Unorm, DdsAlphaMode::Premultiplied, kLegacyDataOffset},
        {"DXT3", DdsFile(8, 8).legacyFourCC("DXT3"), DdsFormat::BC2Unorm, DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"DXT4", DdsFile(8, 8).legacyFourCC("DXT4"), DdsFormat::BC3Unorm, DdsAlphaMode::Premultiplied, kLegacyDataOffset},
        {"DXT5", DdsFile(8, 8).legacyFourCC("DXT5"), DdsFormat::BC3Unorm, DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"RGBA masks", DdsFile(8, 8).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000), DdsFormat::R8G8B8A8Unorm,
         DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"BGRA masks", DdsFile(8, 8).legacyRgb(0xff0000, 0xff00, 0xff, 0xff000000), DdsFormat::B8G8R8A8Unorm,
         DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"BGRX masks", DdsFile(8, 8).legacyRgb(0xff0000, 0xff00, 0xff, 0), DdsFormat::B8G8R8X8Unorm,
         DdsAlphaMode::Unknown, kLegacyDataOffset},
        {"DX10 BC1", DdsFile(8, 8).dx10(71), DdsFormat::BC1Unorm, DdsAlphaMode::Unknown, kDx10DataOffset},
        {"DX10 BC2 sRGB", DdsFile(8, 8).dx10(75), DdsFormat::BC2UnormSrgb, DdsAlphaMode::Unknown, kDx10DataOffset},
        {"DX10 BC3 premultiplied", DdsFile(8, 8).dx10(77, 2), DdsFormat::BC3Unorm, DdsAlphaMode::Premultiplied,
         kDx10DataOffset},
        {"DX10 RGBA straight", DdsFile(8, 8).dx10(28, 1), DdsFormat::R8G8B8A8Unorm, DdsAlphaMode::Straight,
         kDx10DataOffset},
        {"DX10 BGRA opaque", DdsFile(8, 8).dx10(87, 3), DdsFormat::B8G8R8A8Unorm, DdsAlphaMode::Opaque,
         kDx10DataOffset},
        {"DX10 BGRX", DdsFile(8, 8).dx10(88), DdsFormat::B8G8R8X8Unorm, DdsAlphaMode::Unknown, kDx10DataOffset},
    };
}

TEST(DdsReader, EachFormatDeclarationYieldsItsFormatAndTheTopSurface) {
    for (HeaderCase& entry : headerCases()) {
        SCOPED_TRACE(entry.name);
        const bool compressed = platform::isBlockCompressed(entry.format);
        const std::uint32_t rowPitch = compressed ? 2 * platform::bytesPerElement(entry.format) : 8 * 4;
        const std::uint32_t slicePitch = rowPitch * (compressed ? 2 : 8);
        entry.file.numberedData(slicePitch);

        DdsTexture texture;
        ASSERT_EQ(parse(entry.file, texture), S_OK);
        EXPECT_EQ(texture.format, entry.format);
        EXPECT_EQ(texture.alphaMode, entry.alphaMode);
        EXPECT_EQ(texture.width, 8u);
        EXPECT_EQ(texture.height, 8u);
        ASSERT_EQ(texture.surfaces.size(), 1u);
        EXPECT_EQ(texture.surfaces[0].rowPitch, rowPitch);
        EXPECT_EQ(texture.surfaces[0].slicePitch, slicePitch);
        EXPECT_EQ(texture.surfaces[0].data, entry.file.bytes.data() + entry.dataOffset);
    }
}

struct ChainLevel {
    std::uint32_t width, height, rowPitch, slicePitch;
};

struct ChainCase {
    const char* name;
    DdsFile file;
    std::vector<ChainLevel> levels;
};

TEST(DdsReader, MipChainsAreLaidOutLevelAfterLevel) {
    std::vector<ChainCase> cases = {
        // Below 4x4 a block-compressed level still takes one whole block.
        {"BC1 8x4, full chain", DdsFile(8, 4, 4).legacyFourCC("DXT1"),
         {{8, 4, 16, 16}, {4, 2, 8, 8}, {2, 1, 8, 8}, {1, 1, 8, 8}}},
        {"BC3 odd 5x3", DdsFile(5, 3, 3).dx10(77), {{5, 3, 32, 32}, {2, 1, 16, 16}, {1, 1, 16, 16}}},
        {"RGBA 4x1, full chain", DdsFile(4, 1, 3).legacyRgb(0xff, 0xff00, 0xff0000, 0xff000000),
         {{4, 1, 16, 16}, {2, 1, 8, 8}, {1, 1, 4, 4}}},
        {"BGRA 3x6, partial chain", DdsFile(3, 6, 2).dx10(87), {{3, 6, 12, 72}, {1, 3, 4, 12}}},
    };
    for (ChainCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::size_t total = 0;
        for (const ChainLevel& level : entry.levels) total += level.slicePitch;
        const std::size_t dataOffset = entry.file.bytes.size();
        entry.file.numberedData(total);

        DdsTexture texture;
        ASSERT_EQ(parse(entry.file, texture), S_OK);
        ASSERT_EQ(texture.surfaces.size(), entry.levels.size());
        std::size_t offset = dataOffset;
        for (std::size_t i = 0; i < entry.levels.size(); ++i) {
            SCOPED_TRACE(i);
            const platform::DdsSurface& surface = texture.surfaces[i];
            EXPECT_EQ(surface.width, entry.levels[i].width);
            EXPECT_EQ(surface.height, entry.levels[i].height);
            EXPECT_EQ(surface.rowPitch, entry.levels[i].rowPitch);
            EXPECT_EQ(surface.slicePitch, entry.levels[i].slicePitch);
            EXPECT_EQ(surface.data, entry.file.bytes.data() + offset);
            offset += surface.slicePitch;
        }
    }
}

TEST(DdsReader, AcceptsEitherMeaningOfThePitchFieldAndTrailingBytes) {
    // 8x8 BC1: the row of blocks is 16 bytes, the whole level 32.
    for (std::uint32_t pitch : {0u, 16u, 32u}) {
        SCOPED_TRACE(pitch);
        DdsFile file = DdsFile(8, 8).legacyFourCC("DXT1").numberedData(32 + 7);
        file.set(kFlags, kFlagsRequired | kFlagLinearSize).set(kPitchOrLinearSize, pitch);
        DdsTexture texture;
        EXPECT_EQ(parse(file, texture), S_OK);
    }
}

TEST(DdsReader, MipCountZeroMeansOneLevel) {
    DdsFile file = DdsFile(4, 4).legacyFourCC("DXT5").numberedData(16);
    file.set(kMipMapCount, 0);
    DdsTexture texture;
    ASSERT_EQ(parse(file, texture), S_OK);
    EXPECT_EQ(texture.surfaces.size(), 1u);
}

}  // namespace
