#include <textures/file_bytes.h>
#include <textures/image_decoder.h>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>


namespace {

using platform::decodeImage;
using platform::DecodedImage;

std::vector<std::uint8_t> pixelsOf(const DecodedImage& image) { return {image.rgba.begin(), image.rgba.end()}; }

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(appendBytes, &png, width, height, channels, pixels.data(), width * channels);
    return png;
}

// A 3x2 test card with distinct colours and alphas in every pixel.
std::vector<std::uint8_t> testCard() {
    return {255, 0, 0, 255,  0, 255, 0, 128,  0, 0, 255, 0,
            10, 20, 30, 40,  50, 60, 70, 80,  255, 255, 255, 255};
}

TEST(ImageDecoder, PngDecodesToTheExactPixels) {
    const std::vector<std::uint8_t> png = encodePng(3, 2, 4, testCard());
    DecodedImage image;
    ASSERT_EQ(decodeImage(png.data(), png.size(), image), S_OK);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(pixelsOf(image), testCard());
}

TEST(ImageDecoder, ImagesWithFewerChannelsBecomeOpaqueRgba) {
    const struct {
        int channels;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {1, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {3, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.channels);
        const std::vector<std::uint8_t> png = encodePng(2, 1, entry.channels, entry.pixels);
        DecodedImage image;
        ASSERT_EQ(decodeImage(png.data(), png.size(), image), S_OK);
        EXPECT_EQ(pixelsOf(image), entry.expected);
    }
}

TEST(ImageDecoder, UndecodableDataFailsWithTheImagingCode) {
    const std::vector<std::uint8_t> png = encodePng(3, 2, 4, testCard());
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const std::vector<std::vector<std::uint8_t>> cases = {
        text,
        gif,  // no GIF decoder is offered
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),  // truncated PNG
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),               // signature only
    };
    for (const auto& bytes : cases) {
        DecodedImage image;
        EXPECT_EQ(decodeImage(bytes.data(), bytes.size(), image), WINCODEC_ERR_UNKNOWNIMAGEFORMAT);
        EXPECT_TRUE(image.rgba.empty());
    }
    DecodedImage image;
    EXPECT_EQ(decodeImage(png.data(), 0, image), WINCODEC_ERR_UNKNOWNIMAGEFORMAT);
    EXPECT_EQ(decodeImage(nullptr, 10, image), E_INVALIDARG);
}

TEST(FileBytes, MissingFileIsNotFound) {
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(platform::readFileBytes("no/such/texture.png", bytes), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
