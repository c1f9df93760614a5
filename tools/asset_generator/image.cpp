/*
 * Holds the pixel work behind Image: access, conversion between floats and bytes, halving for mip
 * chains, and output through stb_image_write. Both file writers go through toBytes, which clamps,
 * so out-of-range colours do no harm until then. lightingFromHeight stands apart and works on
 * plain arrays with one float per pixel.
 */
#include "image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assets {

void Image::set(int x, int y, const Vec3& colour, float alpha) {
    float* p = at(x, y);
    p[0] = colour.x;
    p[1] = colour.y;
    p[2] = colour.z;
    p[3] = alpha;
}

Vec3 Image::colour(int x, int y) const {
    const float* p = at(x, y);
    return {p[0], p[1], p[2]};
}

// Keeps the first channels of each pixel, so 1 means red alone. More than 4 would read into the
// next pixel.
std::vector<std::uint8_t> Image::toBytes(int channels) const {
    std::vector<std::uint8_t> bytes(std::size_t(width) * height * channels);
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Rounds to nearest instead of truncating: 0.5 becomes 128, and 1.2 is clamped to 255.
            bytes[i * channels + c] = std::uint8_t(std::lround(clamp01(rgba[i * 4 + c]) * 255.0f));
        }
    }
    return bytes;
}

// The source must hold width * height * 4 bytes, since the loop runs over the new image's full
// size.
Image Image::fromRgba8(int width, int height, const std::uint8_t* bytes) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = float(bytes[i]) / 255.0f;
    return image;
}

Image Image::halved() const {
    Image half(std::max(1, width / 2), std::max(1, height / 2));
    // A side already at 1 is read with a step of 1, so a 4x1 image becomes 2x1 with two pixels
    // averaged into each.
    const int stepX = width > 1 ? 2 : 1, stepY = height > 1 ? 2 : 1;
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            float* target = half.at(x, y);
            for (int sy = 0; sy < stepY; ++sy) {
                for (int sx = 0; sx < stepX; ++sx) {
                    const float* source = at(x * stepX + sx, y * stepY + sy);
                    // Can accumulate directly because the constructor fills the new image with
                    // zeros.
                    for (int c = 0; c < 4; ++c) target[c] += source[c] / float(stepX * stepY);
                }
            }
        }
    }
    return half;
}

bool writePng(const std::string& path, const Image& image, int channels) {
    const std::vector<std::uint8_t> bytes = image.toBytes(channels);
    return stbi_write_png(path.c_str(), image.width, image.height, channels, bytes.data(), image.width * channels) != 0;
}

bool writeJpeg(const std::string& path, const Image& image, int quality) {
    const std::vector<std::uint8_t> bytes = image.toBytes(3);
    return stbi_write_jpg(path.c_str(), image.width, image.height, 3, bytes.data(), quality) != 0;
}

std::vector<float> lightingFromHeight(const std::vector<float>& heights, int width, int height, float strength) {
    const Vec3 light = normalize({-0.6f, -0.6f, 0.55f});  // from the upper left, image y down
    std::vector<float> lighting(heights.size());
    // Adding the size before the remainder keeps it from going negative: x = -1 in a width of 256
    // reads column 255.
    const auto h = [&](int x, int y) { return heights[std::size_t((y + height) % height) * width + (x + width) % width]; };
    const float flat = light.z;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (h(x + 1, y) - h(x - 1, y)) * strength, dy = (h(x, y + 1) - h(x, y - 1)) * strength;
            const Vec3 normal = normalize({-dx, -dy, 1.0f});
            // A flat normal gives exactly light.z, so the division makes level ground 1. Slopes
            // facing the light reach at most about 1.84, and those turned away stop at 0.
            lighting[std::size_t(y) * width + x] = std::max(0.0f, dot(normal, light)) / flat;
        }
    }
    return lighting;
}

}  // namespace assets
