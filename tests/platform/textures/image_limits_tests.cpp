// Hostile image headers and damaged files: a width or height beyond Direct3D's 16384 is refused
// from the header alone, the limit itself still decodes, and files cut short fail cleanly.
#include <textures/image_decoder.h>

#include <gtest/gtest.h>

#include <cstring>

#include "image_encoders.h"

namespace {

using image_test::PngLayout;

constexpr HRESULT kUnknownFormat = WINCODEC_ERR_UNKNOWNIMAGEFORMAT;

void putBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
}

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}

// A valid grey PNG whose IHDR is rewritten to claim width x height, with a correct CRC, so only
// the size can be objected to.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = image_test::encodePng(PngLayout{1, 1, 8, 0, {}, {}}, {42});
    putBigEndian32(png, 16, width);
    putBigEndian32(png, 20, height);
    putBigEndian32(png, 29, image_test::pngCrc(&png[12], 17));  // over the chunk type and data
    return png;
}

// A valid JPEG whose frame header is rewritten to claim width x height.
std::vector<std::uint8_t> jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> jpeg = image_test::encodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 90), false, false);
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = std::uint8_t(height >> 8);
            jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8);
            jpeg[i + 8] = std::uint8_t(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no baseline frame header";
    return jpeg;
}

// An uncompressed 24-bit BMP of width x height whose pixel rows are all present.
std::vector<std::uint8_t> bmpOf(std::uint32_t width, std::uint32_t height, bool withPixels) {
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    std::vector<std::uint8_t> bmp(54 + (withPixels ? std::size_t(rowBytes) * height : 0), 0x7F);
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittleEndian(bmp, 2, std::uint32_t(bmp.size()), 4);
    putLittleEndian(bmp, 6, 0, 4);
    putLittleEndian(bmp, 10, 54, 4);  // pixel data offset
    putLittleEndian(bmp, 14, 40, 4);  // BITMAPINFOHEADER
    putLittleEndian(bmp, 18, width, 4);
    putLittleEndian(bmp, 22, height, 4);
    putLittleEndian(bmp, 26, 1, 2);   // planes
    putLittleEndian(bmp, 28, 24, 2);  // bits per pixel
    putLittleEndian(bmp, 30, 0, 4);   // uncompressed
    putLittleEndian(bmp, 34, 0, 4);
    putLittleEndian(bmp, 38, 2835, 4);
    putLittleEndian(bmp, 42, 2835, 4);
    putLittleEndian(bmp, 46, 0, 4);
    putLittleEndian(bmp, 50, 0, 4);
    return bmp;
}

TEST(ImageLimits, HeadersBeyond16384AreRefusedBeforeThePixelsAreAllocated) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"PNG one column too wide", pngClaiming(16385, 1)},
        {"PNG one row too tall", pngClaiming(1, 16385)},
        // Allocating first would ask for 140 TB: an out-of-memory answer (or a sanitizer abort)
        // instead of the format error shows the order.
        {"PNG of 16385 x 2^31-1", pngClaiming(16385, 0x7FFFFFFF)},
        {"PNG of 2^31-1 x 2^31-1", pngClaiming(0x7FFFFFFF, 0x7FFFFFFF)},
        {"JPEG one column too wide", jpegClaiming(16385, 8)},
        {"JPEG of 65500 x 65500", jpegClaiming(65500, 65500)},
        {"BMP one column too wide", bmpOf(16385, 1, false)},
        {"BMP of 2^31-1 x 2^31-1", bmpOf(0x7FFFFFFF, 0x7FFFFFFF, false)},
        {"PNG of zero width", pngClaiming(0, 1)},
        {"JPEG of zero height", jpegClaiming(8, 0)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        platform::DecodedImage image;
        EXPECT_EQ(platform::decodeImage(entry.bytes.data(), entry.bytes.size(), image), kUnknownFormat);
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST(ImageLimits, ImagesOf16384TexelsAcrossDecode) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t width, height;
    } cases[] = {
        {"PNG 16384 x 1", image_test::encodePng(PngLayout{16384, 1, 8, 0, {}, {}}, std::vector<std::uint8_t>(16384, 0)),
         16384, 1},
        {"PNG 1 x 16384", image_test::encodePng(PngLayout{1, 16384, 8, 0, {}, {}}, std::vector<std::uint8_t>(16384, 0)),
         1, 16384},
        {"JPEG 16384 x 8",
         image_test::encodeJpeg(16384, 8, std::vector<std::uint8_t>(16384 * 8 * 3, 10), false, false), 16384, 8},
        {"BMP 16384 x 1", bmpOf(16384, 1, true), 16384, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        platform::DecodedImage image;
        ASSERT_EQ(platform::decodeImage(entry.bytes.data(), entry.bytes.size(), image), S_OK);
        EXPECT_EQ(image.width, entry.width);
        EXPECT_EQ(image.height, entry.height);
        EXPECT_EQ(image.rgba.size(), std::size_t(entry.width) * entry.height * 4);
    }
}

std::vector<std::uint8_t> noisyRgb(int width, int height) {
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : rgb) {
        state = state * 1664525u + 1013904223u;
        byte = std::uint8_t(state >> 24);
    }
    return rgb;
}

TEST(ImageLimits, FilesCutShortFailCleanly) {
    const std::vector<std::uint8_t> rgb = noisyRgb(32, 32);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {
        {"PNG", image_test::encodePng(PngLayout{32, 32, 8, 2, {}, {}}, [&] {
             std::vector<std::uint8_t> rows;
             for (int y = 0; y < 32; ++y) rows.insert(rows.end(), rgb.begin() + y * 96, rgb.begin() + (y + 1) * 96);
             return rows;
         }())},
        {"baseline JPEG", image_test::encodeJpeg(32, 32, rgb, false, false)},
        {"progressive JPEG", image_test::encodeJpeg(32, 32, rgb, false, true)},
        {"BMP", bmpOf(32, 32, true)},
    };
    for (const auto& file : files) {
        // The whole file decodes; every cut from the signature to the last pixel rows fails.
        platform::DecodedImage whole;
        ASSERT_EQ(platform::decodeImage(file.bytes.data(), file.bytes.size(), whole), S_OK) << file.name;
        for (const std::size_t kept : {std::size_t(2), std::size_t(8), std::size_t(40), file.bytes.size() / 2,
                                       file.bytes.size() - 40}) {
            SCOPED_TRACE(std::string(file.name) + " cut to " + std::to_string(kept) + " bytes");
            platform::DecodedImage image;
            EXPECT_EQ(platform::decodeImage(file.bytes.data(), kept, image), kUnknownFormat);
            EXPECT_TRUE(image.rgba.empty());
        }
    }
}

}  // namespace
