#include <textures/surface_decoder.h>

#include <gtest/gtest.h>

#include <array>

namespace {

using platform::DdsFormat;
using platform::DdsSurface;
using platform::decodeSurfaceToRgba8;
using Rgba = std::array<std::uint8_t, 4>;

constexpr std::uint8_t kRed565[2] = {0x00, 0xf8};
constexpr std::uint8_t kBlue565[2] = {0x1f, 0x00};

// A colour block whose four rows all use the indices 0, 1, 2, 3 from left to right.
std::vector<std::uint8_t> colourBlock(const std::uint8_t (&first)[2], const std::uint8_t (&second)[2]) {
    return {first[0], first[1], second[0], second[1], 0xe4, 0xe4, 0xe4, 0xe4};
}

DdsSurface surfaceOf(const std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height,
                     std::uint32_t rowPitch) {
    DdsSurface surface;
    surface.width = width;
    surface.height = height;
    surface.rowPitch = rowPitch;
    surface.slicePitch = std::uint32_t(bytes.size());
    surface.data = bytes.data();
    return surface;
}

Rgba pixel(const std::vector<std::uint8_t>& rgba, std::uint32_t width, std::uint32_t x, std::uint32_t y) {
    const std::size_t at = (std::size_t(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

struct BlockCase {
    const char* name;
    DdsFormat format;
    std::vector<std::uint8_t> block;
    std::array<Rgba, 4> firstRow;
};

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SurfaceDecoder, BlockFormatsDecodeToTheirPalettes) {
    const std::vector<BlockCase> cases = {
        {"BC1 four colours", DdsFormat::BC1Unorm, colourBlock(kRed565, kBlue565),
         {{{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}}},
        // First endpoint not greater than the second: a midpoint and transparent black.
        {"BC1 three colours and transparent", DdsFormat::BC1Unorm, colourBlock(kBlue565, kRed565),
         {{{0, 0, 255, 255}, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 0, 0}}}},
        // The same endpoint order in BC2's colour half keeps four opaque colours.
        {"BC2 explicit alpha", DdsFormat::BC2Unorm,
         concat({0x10, 0xf0, 0, 0, 0, 0, 0, 0}, colourBlock(kBlue565, kRed565)),
         {{{0, 0, 255, 0}, {255, 0, 0, 17}, {85, 0, 170, 0}, {170, 0, 85, 255}}}},
        {"BC3 eight alphas", DdsFormat::BC3Unorm,
         concat({255, 0, 0b10001000, 0, 0, 0, 0, 0}, colourBlock(kRed565, kBlue565)),
         {{{255, 0, 0, 255}, {0, 0, 255, 0}, {170, 0, 85, 219}, {85, 0, 170, 255}}}},
        {"BC3 six alphas with 0 and 255", DdsFormat::BC3Unorm,
         concat({0, 255, 0b11000010, 0b00001101, 0, 0, 0, 0}, colourBlock(kRed565, kBlue565)),
         {{{255, 0, 0, 51}, {0, 0, 255, 0}, {170, 0, 85, 255}, {85, 0, 170, 0}}}},
    };
    for (const BlockCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::vector<std::uint8_t> rgba =
            decodeSurfaceToRgba8(entry.format, surfaceOf(entry.block, 4, 4, std::uint32_t(entry.block.size())));
        ASSERT_EQ(rgba.size(), 64u);
        for (std::uint32_t x = 0; x < 4; ++x) EXPECT_EQ(pixel(rgba, 4, x, 0), entry.firstRow[x]) << "x " << x;
    }
}

TEST(SurfaceDecoder, BlocksAreDecodedIntoTheirPlaceAndClippedToSmallSurfaces) {
    // Two blocks side by side: red on the left, blue on the right (index 0 everywhere).
    const std::vector<std::uint8_t> twoBlocks = {0x00, 0xf8, 0, 0, 0, 0, 0, 0, 0x1f, 0x00, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> wide = decodeSurfaceToRgba8(DdsFormat::BC1Unorm, surfaceOf(twoBlocks, 8, 4, 16));
    EXPECT_EQ(pixel(wide, 8, 3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(wide, 8, 4, 0), (Rgba{0, 0, 255, 255}));

    const std::vector<std::uint8_t> block = colourBlock(kRed565, kBlue565);
    const std::vector<std::uint8_t> small = decodeSurfaceToRgba8(DdsFormat::BC1Unorm, surfaceOf(block, 2, 1, 8));
    ASSERT_EQ(small.size(), 8u);
    EXPECT_EQ(pixel(small, 2, 1, 0), (Rgba{0, 0, 255, 255}));
}

TEST(SurfaceDecoder, UncompressedFormatsAreSwizzledToRgba) {
    // One row of two pixels followed by four bytes of row padding, then a second row.
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 0xee, 0xee, 0xee, 0xee, 9, 10, 11, 12, 13, 14, 15, 16};
    const struct {
        DdsFormat format;
        Rgba first, last;
    } cases[] = {
        {DdsFormat::R8G8B8A8Unorm, {1, 2, 3, 4}, {13, 14, 15, 16}},
        {DdsFormat::B8G8R8A8Unorm, {3, 2, 1, 4}, {15, 14, 13, 16}},
        {DdsFormat::B8G8R8X8Unorm, {3, 2, 1, 255}, {15, 14, 13, 255}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.format));
        const std::vector<std::uint8_t> rgba = decodeSurfaceToRgba8(entry.format, surfaceOf(bytes, 2, 2, 12));
        ASSERT_EQ(rgba.size(), 16u);
        EXPECT_EQ(pixel(rgba, 2, 0, 0), entry.first);
        EXPECT_EQ(pixel(rgba, 2, 1, 1), entry.last);
    }
}

}  // namespace
