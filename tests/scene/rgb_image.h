// An 8-bit RGB picture as the golden-image tests compare it, with PNG reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // three bytes per pixel, rows top to bottom

    const std::uint8_t* at(int x, int y) const { return pixels.data() + (std::size_t(y) * width + x) * 3; }
    std::uint8_t* at(int x, int y) { return pixels.data() + (std::size_t(y) * width + x) * 3; }
};

// False when the file is missing or not a picture.
bool readPng(const std::string& path, RgbImage& image);
// Creates the file's folder when missing; false when the file could not be written.
bool writePng(const std::string& path, const RgbImage& image);
