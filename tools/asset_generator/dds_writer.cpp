/*
 * Builds a whole DDS file in memory and then writes it in one call. encodeDds emits the header as
 * little-endian words through put, then alternates appendLevel and Image::halved from the full
 * picture down to 1x1. The level count goes into the header before any level exists, so its
 * formula must agree with the way halved() shrinks an image.
 */
#include "dds_writer.h"

#include <cstdio>
#include <cstring>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_dxt.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace assets {
namespace {

constexpr std::uint32_t kFlagCaps = 0x1, kFlagHeight = 0x2, kFlagWidth = 0x4, kFlagPixelFormat = 0x1000;
constexpr std::uint32_t kFlagMipMapCount = 0x20000, kFlagLinearSize = 0x80000;
constexpr std::uint32_t kPixelFlagFourCC = 0x4;
constexpr std::uint32_t kCapsComplex = 0x8, kCapsTexture = 0x1000, kCapsMipMap = 0x400000;

// Emits the lowest byte first whatever the host's byte order: 0x1000 becomes 00 10 00 00.
void put(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// The first character lands in the lowest byte, so put() writes the code in reading order. The
// string needs at least four characters.
std::uint32_t fourCC(const char* code) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

std::uint32_t blockBytes(BlockFormat format) { return format == BlockFormat::BC1 ? 8 : 16; }

// Partial blocks count as whole ones: a 6x6 BC1 level takes 2 * 2 blocks of 8 bytes, 32 in all.
std::uint32_t levelSize(int width, int height, BlockFormat format) {
    return std::uint32_t(std::max(1, (width + 3) / 4) * std::max(1, (height + 3) / 4)) * blockBytes(format);
}

// Compresses one level; blocks reaching past the edge repeat the last row and column.
void appendLevel(std::vector<std::uint8_t>& bytes, const Image& level, BlockFormat format) {
    const std::vector<std::uint8_t> rgba = level.toBytes(4);
    for (int by = 0; by < std::max(1, (level.height + 3) / 4); ++by) {
        for (int bx = 0; bx < std::max(1, (level.width + 3) / 4); ++bx) {
            std::uint8_t block[64];
            for (int i = 0; i < 16; ++i) {
                // i walks the block row by row. In a 2x2 level i = 3 asks for column 3 and gets
                // column 1.
                const int x = std::min(level.width - 1, bx * 4 + i % 4), y = std::min(level.height - 1, by * 4 + i / 4);
                std::memcpy(block + i * 4, &rgba[(std::size_t(y) * level.width + x) * 4], 4);
            }
            // Sized for BC3; BC1 fills the first 8 bytes, and blockBytes() decides how many are
            // kept.
            std::uint8_t compressed[16];
            stb_compress_dxt_block(compressed, block, format == BlockFormat::BC3 ? 1 : 0, STB_DXT_HIGHQUAL);
            bytes.insert(bytes.end(), compressed, compressed + blockBytes(format));
        }
    }
}

}  // namespace

std::vector<std::uint8_t> encodeDds(const Image& image, BlockFormat format) {
    std::uint32_t mipCount = 1;
    // The longer side decides: 512 gives 10 levels, and 8x2 gives 4 (8x2, 4x1, 2x1, 1x1).
    for (int largest = std::max(image.width, image.height); largest > 1; largest >>= 1) ++mipCount;

    std::vector<std::uint8_t> bytes;
    put(bytes, fourCC("DDS "));
    // The header's own size, which leaves out the four bytes of the magic before it.
    put(bytes, 124);
    put(bytes, kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat | kFlagMipMapCount | kFlagLinearSize);
    put(bytes, std::uint32_t(image.height));
    put(bytes, std::uint32_t(image.width));
    // Size of the top level alone, not of the whole chain.
    put(bytes, levelSize(image.width, image.height, format));
    put(bytes, 0);  // depth
    put(bytes, mipCount);
    for (int i = 0; i < 11; ++i) put(bytes, 0);
    put(bytes, 32);  // pixel format: size, flags, FourCC, then unused bit count and masks
    put(bytes, kPixelFlagFourCC);
    put(bytes, fourCC(format == BlockFormat::BC1 ? "DXT1" : "DXT5"));
    for (int i = 0; i < 5; ++i) put(bytes, 0);
    put(bytes, kCapsTexture | kCapsComplex | kCapsMipMap);
    for (int i = 0; i < 4; ++i) put(bytes, 0);

    Image level = image;
    for (std::uint32_t i = 0; i < mipCount; ++i) {
        appendLevel(bytes, level, format);
        level = level.halved();
    }
    return bytes;
}

bool writeDds(const std::string& path, const Image& image, BlockFormat format) {
    const std::vector<std::uint8_t> bytes = encodeDds(image, format);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; its result also counts
    // because buffered data may fail only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace assets
