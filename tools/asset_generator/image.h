// A float RGBA picture being generated, its conversion to bytes and its PNG and JPEG output.
#pragma once

#include "vector_math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;  // 4 floats per pixel in [0, 1], rows top to bottom

    Image() = default;
    Image(int width, int height) : width(width), height(height), rgba(std::size_t(width) * height * 4, 0.0f) {}

    float* at(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
    const float* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    void set(int x, int y, const Vec3& colour, float alpha = 1.0f);
    Vec3 colour(int x, int y) const;

    std::vector<std::uint8_t> toBytes(int channels) const;
    static Image fromRgba8(int width, int height, const std::uint8_t* rgba);
    // Each pixel of the result averages a 2x2 square (a single row or column at the edge of an
    // odd size); stops at 1x1.
    Image halved() const;
};

// Both return false when the file cannot be written. channels: 1 (grey from red), 3 or 4.
bool writePng(const std::string& path, const Image& image, int channels);
bool writeJpeg(const std::string& path, const Image& image, int quality);

// Lambert lighting of a tileable height field (one float per pixel, wrapping at the edges) by a
// light from the upper left: 1 on flat ground, brighter on slopes facing the light.
std::vector<float> lightingFromHeight(const std::vector<float>& height, int width, int height_, float strength);

}  // namespace assets
