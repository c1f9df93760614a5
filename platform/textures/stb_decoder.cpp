// BMP through stb_image. Its other decoders are not compiled in: PNG and JPEG go through the
// libraries above, and its GIF reader cannot tell a file cut short from a complete one.
#include <climits>
#include <cstdlib>

#include "textures/image_formats.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
// The decoded pixels are handed to a PixelBuffer, which frees them with std::free.
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(memory, size) std::realloc(memory, size)
#define STBI_FREE(memory) std::free(memory)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {
namespace {

static_assert(kMaxImageDimension == STBI_MAX_DIMENSIONS, "stb_image refuses what the other decoders refuse");

std::uint32_t littleEndian(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// stb_image reads past the end of the data as zeros, so a BMP cut short would come back as a
// complete image: the file must hold every row its header describes. The readable BMPs are
// uncompressed or bit-field coded, with rows padded to four bytes.
bool bmpHoldsEveryRow(const std::uint8_t* bytes, std::size_t size, std::uint32_t width, std::uint32_t height) {
    constexpr std::size_t kCoreHeaderEnd = 26, kInfoHeaderEnd = 30;
    if (size < kCoreHeaderEnd) return false;
    const std::uint32_t dataOffset = littleEndian(bytes + 10, 4);
    const std::uint32_t headerSize = littleEndian(bytes + 14, 4);
    std::uint32_t bitsPerPixel = 0;
    if (headerSize == 12) {
        bitsPerPixel = littleEndian(bytes + 24, 2);
    } else {
        if (size < kInfoHeaderEnd) return false;
        bitsPerPixel = littleEndian(bytes + 28, 2);
    }
    const std::uint64_t rowBytes = (std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4;
    return bitsPerPixel > 0 && std::uint64_t(dataOffset) + rowBytes * height <= size;
}

}  // namespace

HRESULT decodeWithStb(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image) {
    if (size > std::size_t(INT_MAX)) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, int(size), &width, &height, &channels) || width <= 0 || height <= 0 ||
        !dimensionsWithin(std::uint64_t(width), std::uint64_t(height), maxDimension) ||
        !bmpHoldsEveryRow(bytes, size, std::uint32_t(width), std::uint32_t(height))) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    int decodedWidth = 0, decodedHeight = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, int(size), &decodedWidth, &decodedHeight, &channels, 4);
    if (!pixels) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    if (decodedWidth != width || decodedHeight != height) {
        std::free(pixels);
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    image.rgba = PixelBuffer::adopt(pixels, std::size_t(width) * std::size_t(height) * 4);
    return S_OK;
}

}  // namespace platform
