// JPEG through libjpeg-turbo: baseline, progressive and grey files decode to their pixels, and a
// Huffman table with more codes than symbols is refused before anything is written from it.
#include <textures/image_decoder.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "image_encoders.h"

namespace {

constexpr int kSize = 16;

// Four 8x8 quadrants of flat colour: each quadrant is whole JPEG blocks, so the lossy coding at
// full quality keeps every pixel within a step or two of its colour.
const std::uint8_t kQuadrants[4][3] = {{200, 30, 40}, {20, 180, 60}, {30, 40, 220}, {250, 250, 250}};

const std::uint8_t* quadrantAt(int x, int y) { return kQuadrants[(y / 8) * 2 + x / 8]; }

std::vector<std::uint8_t> quadrantPixels() {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) rgb.insert(rgb.end(), quadrantAt(x, y), quadrantAt(x, y) + 3);
    }
    return rgb;
}

TEST(JpegDecoding, BaselineProgressiveAndGreyFilesDecodeToTheirPixels) {
    const struct {
        const char* name;
        bool grey;
        bool progressive;
    } cases[] = {{"baseline", false, false}, {"progressive", false, true}, {"grey", true, false},
                 {"grey progressive", true, true}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::vector<std::uint8_t> jpeg =
            image_test::encodeJpeg(kSize, kSize, quadrantPixels(), entry.grey, entry.progressive);
        platform::DecodedImage image;
        ASSERT_EQ(platform::decodeImage(jpeg.data(), jpeg.size(), image), S_OK);
        ASSERT_EQ(image.width, std::uint32_t(kSize));
        ASSERT_EQ(image.height, std::uint32_t(kSize));
        int worst = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const std::uint8_t* pixel = &image.rgba[(std::size_t(y) * kSize + x) * 4];
                const std::uint8_t* colour = quadrantAt(x, y);
                // A grey file holds the luma of the colour: R, G and B come back equal.
                const int luma = int(0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2] + 0.5);
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pixel[c] - (entry.grey ? luma : colour[c])));
                EXPECT_EQ(pixel[3], 255) << x << ", " << y;
            }
        }
        EXPECT_LE(worst, 3);
    }
}

// A DHT segment whose sixteen code counts add up to 257 symbols, one more than any table can
// hold; a decoder that trusts the counts writes past its symbol table.
std::vector<std::uint8_t> overfullHuffmanTable() {
    std::vector<std::uint8_t> segment = {0xFF, 0xC4, 0x01, 0x14, 0x00};  // length 2 + 1 + 16 + 257
    const std::uint8_t counts[16] = {0, 0, 0, 0, 0, 0, 0, 255, 2, 0, 0, 0, 0, 0, 0, 0};
    segment.insert(segment.end(), counts, counts + 16);
    for (int symbol = 0; symbol < 257; ++symbol) segment.push_back(std::uint8_t(symbol));
    return segment;
}

TEST(JpegDecoding, AHuffmanTableWithMoreThan256CodesIsRefused) {
    const std::vector<std::uint8_t> valid = image_test::encodeJpeg(kSize, kSize, quadrantPixels(), false, false);
    // Straight after the start-of-image marker, so it is read before the frame header.
    std::vector<std::uint8_t> crafted(valid.begin(), valid.begin() + 2);
    const std::vector<std::uint8_t> table = overfullHuffmanTable();
    crafted.insert(crafted.end(), table.begin(), table.end());
    crafted.insert(crafted.end(), valid.begin() + 2, valid.end());
    platform::DecodedImage image;
    EXPECT_EQ(platform::decodeImage(crafted.data(), crafted.size(), image), WINCODEC_ERR_UNKNOWNIMAGEFORMAT);
    EXPECT_TRUE(image.rgba.empty());
}

}  // namespace
