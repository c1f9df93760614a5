#include "textures/surface_decoder.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
using Block = std::array<Rgba, 16>;

std::uint16_t readU16(const std::uint8_t* bytes) { return std::uint16_t(bytes[0] | bytes[1] << 8); }
std::uint32_t readU32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

Rgba expand565(std::uint16_t packed) {
    const std::uint32_t r = (packed >> 11) & 31, g = (packed >> 5) & 63, b = packed & 31;
    return {std::uint8_t(r << 3 | r >> 2), std::uint8_t(g << 2 | g >> 4), std::uint8_t(b << 3 | b >> 2), 255};
}

Rgba mix(const Rgba& a, const Rgba& b, int weightA, int weightB) {
    const int total = weightA + weightB;
    Rgba mixed{};
    for (int c = 0; c < 3; ++c) mixed[c] = std::uint8_t((a[c] * weightA + b[c] * weightB + total / 2) / total);
    mixed[3] = 255;
    return mixed;
}

// The colour half of every BC format. BC1 alone has the three-colour mode (first endpoint not
// greater than the second), whose fourth entry is transparent black.
void decodeColourBlock(const std::uint8_t* bytes, bool allowThreeColourMode, Block& block) {
    const std::uint16_t endpoint0 = readU16(bytes), endpoint1 = readU16(bytes + 2);
    const Rgba c0 = expand565(endpoint0), c1 = expand565(endpoint1);
    std::array<Rgba, 4> palette{c0, c1, mix(c0, c1, 2, 1), mix(c0, c1, 1, 2)};
    if (allowThreeColourMode && endpoint0 <= endpoint1) {
        palette[2] = mix(c0, c1, 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
    const std::uint32_t indices = readU32(bytes + 4);
    for (int i = 0; i < 16; ++i) block[i] = palette[(indices >> (2 * i)) & 3];
}

void decodeExplicitAlpha(const std::uint8_t* bytes, Block& block) {
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t nibble = (bytes[i / 2] >> (4 * (i % 2))) & 15;
        block[i][3] = std::uint8_t(nibble * 17);
    }
}

void decodeInterpolatedAlpha(const std::uint8_t* bytes, Block& block) {
    const int a0 = bytes[0], a1 = bytes[1];
    std::array<int, 8> palette{a0, a1};
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        for (int i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    std::uint64_t indices = 0;
    for (int i = 0; i < 6; ++i) indices |= std::uint64_t(bytes[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) block[i][3] = std::uint8_t(palette[(indices >> (3 * i)) & 7]);
}

Block decodeBlock(DdsFormat format, const std::uint8_t* bytes) {
    Block block{};
    switch (format) {
    case DdsFormat::BC1Unorm:
    case DdsFormat::BC1UnormSrgb:
        decodeColourBlock(bytes, true, block);
        break;
    case DdsFormat::BC2Unorm:
    case DdsFormat::BC2UnormSrgb:
        decodeColourBlock(bytes + 8, false, block);
        decodeExplicitAlpha(bytes, block);
        break;
    default:
        decodeColourBlock(bytes + 8, false, block);
        decodeInterpolatedAlpha(bytes, block);
        break;
    }
    return block;
}

void decodeBlocks(DdsFormat format, const DdsSurface& surface, std::vector<std::uint8_t>& pixels) {
    const std::uint32_t blockBytes = bytesPerElement(format);
    const std::uint32_t blocksWide = std::max(1u, (surface.width + 3) / 4);
    const std::uint32_t blocksHigh = std::max(1u, (surface.height + 3) / 4);
    for (std::uint32_t by = 0; by < blocksHigh; ++by) {
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx) {
            const Block block = decodeBlock(format, surface.data + by * surface.rowPitch + bx * blockBytes);
            // Blocks of a surface smaller than 4x4 hold pixels that lie outside it.
            for (std::uint32_t i = 0; i < 16; ++i) {
                const std::uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x >= surface.width || y >= surface.height) continue;
                std::copy(block[i].begin(), block[i].end(), pixels.begin() + (std::size_t(y) * surface.width + x) * 4);
            }
        }
    }
}

void convertPixels(DdsFormat format, const DdsSurface& surface, std::vector<std::uint8_t>& pixels) {
    const bool bgr = format != DdsFormat::R8G8B8A8Unorm && format != DdsFormat::R8G8B8A8UnormSrgb;
    const bool opaque = format == DdsFormat::B8G8R8X8Unorm || format == DdsFormat::B8G8R8X8UnormSrgb;
    for (std::uint32_t y = 0; y < surface.height; ++y) {
        const std::uint8_t* source = surface.data + std::size_t(y) * surface.rowPitch;
        std::uint8_t* target = pixels.data() + std::size_t(y) * surface.width * 4;
        for (std::uint32_t x = 0; x < surface.width; ++x, source += 4, target += 4) {
            target[0] = source[bgr ? 2 : 0];
            target[1] = source[1];
            target[2] = source[bgr ? 0 : 2];
            target[3] = opaque ? 255 : source[3];
        }
    }
}

}  // namespace

bool decodesToRgba8(DdsFormat format) {
    switch (format) {
    case DdsFormat::R8G8B8A8Unorm:
    case DdsFormat::R8G8B8A8UnormSrgb:
    case DdsFormat::BC1Unorm:
    case DdsFormat::BC1UnormSrgb:
    case DdsFormat::BC2Unorm:
    case DdsFormat::BC2UnormSrgb:
    case DdsFormat::BC3Unorm:
    case DdsFormat::BC3UnormSrgb:
    case DdsFormat::B8G8R8A8Unorm:
    case DdsFormat::B8G8R8X8Unorm:
    case DdsFormat::B8G8R8A8UnormSrgb:
    case DdsFormat::B8G8R8X8UnormSrgb:
        return true;
    default:
        return false;
    }
}

std::vector<std::uint8_t> decodeSurfaceToRgba8(DdsFormat format, const DdsSurface& surface) {
    if (!decodesToRgba8(format)) return {};
    std::vector<std::uint8_t> pixels(std::size_t(surface.width) * surface.height * 4);
    if (isBlockCompressed(format)) {
        decodeBlocks(format, surface, pixels);
    } else {
        convertPixels(format, surface, pixels);
    }
    return pixels;
}

}  // namespace platform
