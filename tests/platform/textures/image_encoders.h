// PNG and JPEG files made in memory by the same libraries that decode them, so every colour
// type, bit depth and JPEG mode has a file whose pixels are known.
#pragma once

#include <cstdint>
#include <vector>

namespace image_test {

struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 8;
    std::uint8_t colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    std::vector<std::uint8_t> paletteRgb;    // palette images: three bytes an entry
    std::vector<std::uint8_t> paletteAlpha;  // palette images: tRNS alpha of the first entries
};

// Rows of packed samples as the PNG stores them, without filter bytes (16-bit samples big-endian).
std::vector<std::uint8_t> encodePng(const PngLayout& layout, const std::vector<std::uint8_t>& rows);

// width * height RGB pixels; grey writes a single-component file from the red channel.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, bool grey,
                                     bool progressive);

// The CRC of a PNG chunk's type and data, for files patched by hand.
std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t size);

}  // namespace image_test
