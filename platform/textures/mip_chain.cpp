#include "textures/mip_chain.h"

#include <algorithm>

namespace platform {
namespace {

// The two source texels a destination texel reads along one side, and the second one's weight
// in 1/256ths: the bilinear tap at the destination texel's centre, clamped to the edge.
struct Tap {
    std::uint32_t first;
    std::uint32_t second;
    std::uint32_t weight;
};

std::vector<Tap> tapsAlong(std::uint32_t source, std::uint32_t destination) {
    std::vector<Tap> taps(destination);
    for (std::uint32_t i = 0; i < destination; ++i) {
        // The centre of destination texel i in source texels, less half a texel.
        const double position = (double(i) + 0.5) * double(source) / double(destination) - 0.5;
        const double clamped = std::clamp(position, 0.0, double(source - 1));
        const auto first = static_cast<std::uint32_t>(clamped);
        const std::uint32_t second = std::min(first + 1, source - 1);
        const auto weight = static_cast<std::uint32_t>((clamped - double(first)) * 256.0 + 0.5);
        taps[i] = {first, second, weight};
    }
    return taps;
}

// Linear interpolation in 1/256ths, rounded half up: how a software rasteriser filters 8-bit
// texels, so a chain made here matches one the device makes texel for texel.
inline int lerp(int from, int to, int weight) { return from + (((to - from) * weight + 128) >> 8); }

void halve(const std::uint8_t* source, std::uint32_t width, std::uint32_t height, std::size_t pitch,
           std::uint8_t* destination, std::uint32_t newWidth, std::uint32_t newHeight) {
    if (width == newWidth * 2 && height == newHeight * 2) {
        // Both sides halve exactly: every weight is one half, across first, then down.
        for (std::uint32_t y = 0; y < newHeight; ++y) {
            const std::uint8_t* upper = source + std::size_t(2 * y) * pitch;
            const std::uint8_t* lower = upper + pitch;
            std::uint8_t* out = destination + std::size_t(y) * newWidth * 4;
            for (std::uint32_t x = 0; x < newWidth * 4; x += 4) {
                for (std::uint32_t c = 0; c < 4; ++c) {
                    const unsigned top = (upper[2 * x + c] + upper[2 * x + 4 + c] + 1) / 2;
                    const unsigned bottom = (lower[2 * x + c] + lower[2 * x + 4 + c] + 1) / 2;
                    out[x + c] = static_cast<std::uint8_t>((top + bottom + 1) / 2);
                }
            }
        }
        return;
    }
    const std::vector<Tap> across = tapsAlong(width, newWidth);
    const std::vector<Tap> down = tapsAlong(height, newHeight);
    for (std::uint32_t y = 0; y < newHeight; ++y) {
        const Tap& row = down[y];
        const std::uint8_t* upper = source + std::size_t(row.first) * pitch;
        const std::uint8_t* lower = source + std::size_t(row.second) * pitch;
        std::uint8_t* out = destination + std::size_t(y) * newWidth * 4;
        for (std::uint32_t x = 0; x < newWidth; ++x) {
            const Tap& column = across[x];
            const std::uint32_t left = column.first * 4;
            const std::uint32_t right = column.second * 4;
            const int weight = int(column.weight);
            for (std::uint32_t c = 0; c < 4; ++c) {
                const int top = lerp(upper[left + c], upper[right + c], weight);
                const int bottom = lerp(lower[left + c], lower[right + c], weight);
                out[x * 4 + c] = static_cast<std::uint8_t>(lerp(top, bottom, int(row.weight)));
            }
        }
    }
}

}  // namespace

std::uint32_t fullMipCount(std::uint32_t width, std::uint32_t height) {
    std::uint32_t count = 1;
    for (std::uint32_t side = std::max(width, height); side > 1; side /= 2) ++count;
    return count;
}

std::vector<PixelBuffer> mipLevelsBelow(const std::uint8_t* texels, std::uint32_t width, std::uint32_t height,
                                        std::size_t rowPitch) {
    std::vector<PixelBuffer> levels;
    if (!texels || width == 0 || height == 0) return levels;
    const std::uint32_t count = fullMipCount(width, height);
    levels.reserve(count - 1);
    const std::uint8_t* above = texels;
    std::size_t abovePitch = rowPitch;
    for (std::uint32_t level = 1; level < count; ++level) {
        const std::uint32_t newWidth = std::max<std::uint32_t>(1, width / 2);
        const std::uint32_t newHeight = std::max<std::uint32_t>(1, height / 2);
        PixelBuffer next = PixelBuffer::allocate(std::size_t(newWidth) * newHeight * 4);
        if (next.empty()) return {};
        halve(above, width, height, abovePitch, next.data(), newWidth, newHeight);
        levels.push_back(std::move(next));
        above = levels.back().data();
        abovePitch = std::size_t(newWidth) * 4;
        width = newWidth;
        height = newHeight;
    }
    return levels;
}

}  // namespace platform
