// PNG files made in memory for the loaders' tests, so every expected pixel is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace texture_test {

struct Colour {
    std::uint8_t r, g, b, a;
};

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<Colour>& pixels);

// A PNG of width x height pixels whose pixel (x, y) is pixelOf(x, y).
template <typename PixelOf>
std::vector<std::uint8_t> pngOf(int width, int height, PixelOf pixelOf) {
    std::vector<Colour> pixels;
    pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(pixelOf(x, y));
    }
    return encodePng(width, height, pixels);
}

inline std::vector<std::uint8_t> solidPng(int width, int height, Colour colour) {
    return pngOf(width, height, [colour](int, int) { return colour; });
}

}  // namespace texture_test
