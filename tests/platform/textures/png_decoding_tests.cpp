// Every PNG colour type and the 16-bit depth decode to the exact RGBA pixels: grey spreads to
// R = G = B, palettes take their colours and tRNS alphas, missing alpha reads as opaque and
// 16-bit samples keep their high byte.
#include <textures/image_decoder.h>

#include <gtest/gtest.h>

#include "image_encoders.h"

namespace {

using image_test::PngLayout;

struct ColourTypeCase {
    const char* name;
    PngLayout layout;
    std::vector<std::uint8_t> rows;
    std::vector<std::uint8_t> expectedRgba;
};

std::vector<ColourTypeCase> colourTypeCases() {
    return {
        {"grey", {3, 1, 8, 0, {}, {}}, {0, 77, 255}, {0, 0, 0, 255, 77, 77, 77, 255, 255, 255, 255, 255}},
        {"grey + alpha", {2, 1, 8, 4, {}, {}}, {10, 0, 200, 99}, {10, 10, 10, 0, 200, 200, 200, 99}},
        {"palette with tRNS",
         {3, 1, 8, 3, {255, 0, 0, 0, 128, 0, 1, 2, 3}, {0, 64}},
         {2, 0, 1},
         {1, 2, 3, 255, 255, 0, 0, 0, 0, 128, 0, 64}},
        {"palette of 4 bits, two pixels a byte",
         {2, 1, 4, 3, {9, 8, 7, 6, 5, 4}, {}},
         {0x10},
         {6, 5, 4, 255, 9, 8, 7, 255}},
        {"RGB", {2, 1, 8, 2, {}, {}}, {1, 2, 3, 250, 251, 252}, {1, 2, 3, 255, 250, 251, 252, 255}},
        {"RGBA", {2, 1, 8, 6, {}, {}}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"RGBA of 16 bits",
         {1, 2, 16, 6, {}, {}},
         {0x12, 0xAB, 0x34, 0xCD, 0x56, 0xEF, 0x78, 0x01, 0xFF, 0xFF, 0x00, 0xFF, 0x80, 0x00, 0x7F, 0xFF},
         {0x12, 0x34, 0x56, 0x78, 0xFF, 0x00, 0x80, 0x7F}},
        {"grey of 16 bits", {2, 1, 16, 0, {}, {}}, {0xC0, 0x01, 0x0F, 0xF0}, {0xC0, 0xC0, 0xC0, 255, 0x0F, 0x0F, 0x0F, 255}},
    };
}

TEST(PngDecoding, EveryColourTypeAndDepthDecodesToTheExactRgba) {
    for (const ColourTypeCase& entry : colourTypeCases()) {
        SCOPED_TRACE(entry.name);
        const std::vector<std::uint8_t> png = image_test::encodePng(entry.layout, entry.rows);
        platform::DecodedImage image;
        ASSERT_EQ(platform::decodeImage(png.data(), png.size(), image), S_OK);
        EXPECT_EQ(image.width, entry.layout.width);
        EXPECT_EQ(image.height, entry.layout.height);
        EXPECT_EQ(std::vector<std::uint8_t>(image.rgba.begin(), image.rgba.end()), entry.expectedRgba);
    }
}

}  // namespace
