#include "dds_levels.h"

#include <algorithm>
#include <array>

namespace texture_test {
namespace {

using d3d11_test::Rgba8;

struct Rgb565 {
    std::uint8_t r5, g6, b5;
    std::uint16_t packed() const { return std::uint16_t(r5 << 11 | g6 << 5 | b5); }
    Rgba8 expanded() const {
        return {std::uint8_t(r5 << 3 | r5 >> 2), std::uint8_t(g6 << 2 | g6 >> 4), std::uint8_t(b5 << 3 | b5 >> 2), 255};
    }
};

std::uint8_t blend(int a, int b, int weightA, int weightB) {
    return std::uint8_t((a * weightA + b * weightB) / (weightA + weightB));
}

Rgba8 blend(const Rgba8& a, const Rgba8& b, int weightA, int weightB) {
    return {blend(a.r, b.r, weightA, weightB), blend(a.g, b.g, weightA, weightB), blend(a.b, b.b, weightA, weightB),
            255};
}

void appendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// One BC1 colour block: two endpoints and a 2-bit index per texel (texel i = 4 * row + column).
// With the first endpoint's 16-bit value above the second's, indices 2 and 3 are the thirds
// between them; otherwise 2 is the midpoint and, where the block may carry it, 3 is transparent
// black.
struct ColourBlock {
    Rgb565 endpoint0, endpoint1;
    std::array<int, 16> indices;

    void append(std::vector<std::uint8_t>& bytes) const {
        appendLittleEndian(bytes, endpoint0.packed(), 2);
        appendLittleEndian(bytes, endpoint1.packed(), 2);
        std::uint32_t bits = 0;
        for (int i = 0; i < 16; ++i) bits |= std::uint32_t(indices[i]) << (2 * i);
        appendLittleEndian(bytes, bits, 4);
    }

    Rgba8 texel(int i, bool fourColoursAlways) const {
        const Rgba8 c0 = endpoint0.expanded();
        const Rgba8 c1 = endpoint1.expanded();
        const bool fourColours = fourColoursAlways || endpoint0.packed() > endpoint1.packed();
        switch (indices[i]) {
            case 0: return c0;
            case 1: return c1;
            case 2: return fourColours ? blend(c0, c1, 2, 1) : blend(c0, c1, 1, 1);
            default: return fourColours ? blend(c0, c1, 1, 2) : Rgba8{0, 0, 0, 0};
        }
    }
};

// Endpoints and indices that differ from block to block and level to level. One block of each
// level has its endpoints in the three-colour order.
ColourBlock colourBlock(int blockX, int blockY, int seed) {
    ColourBlock block;
    block.endpoint0 = {std::uint8_t(31 - 5 * blockX), std::uint8_t(63 - 9 * blockY - seed), std::uint8_t(4 * seed)};
    block.endpoint1 = {std::uint8_t(3 * blockY), std::uint8_t(5 + 7 * blockX), std::uint8_t(31 - 3 * seed)};
    if (blockX == blockY) std::swap(block.endpoint0, block.endpoint1);
    for (int i = 0; i < 16; ++i) block.indices[i] = (i + blockX + 2 * blockY + seed) % 4;
    return block;
}

// 4 bits of alpha per texel, texel i in bits 4i.
std::uint8_t explicitAlpha(int i, int seed) { return std::uint8_t((i + 3 * seed) % 16); }

// BC3 alpha: two 8-bit endpoints and a 3-bit index per texel. The first endpoint above the
// second selects eight values: the endpoints and six sevenths between them.
struct AlphaBlock {
    std::uint8_t alpha0, alpha1;
    std::array<int, 16> indices;

    void append(std::vector<std::uint8_t>& bytes) const {
        bytes.push_back(alpha0);
        bytes.push_back(alpha1);
        std::uint64_t bits = 0;
        for (int i = 0; i < 16; ++i) bits |= std::uint64_t(indices[i]) << (3 * i);
        appendLittleEndian(bytes, bits, 6);
    }

    std::uint8_t value(int i) const {
        const int index = indices[i];
        if (index == 0) return alpha0;
        if (index == 1) return alpha1;
        return blend(alpha0, alpha1, 8 - index, index - 1);
    }
};

AlphaBlock alphaBlock(int blockX, int blockY, int seed) {
    AlphaBlock block{std::uint8_t(250 - 20 * blockX - seed), std::uint8_t(10 + 30 * blockY), {}};
    for (int i = 0; i < 16; ++i) block.indices[i] = (i + blockX + seed) % 8;
    return block;
}

EncodedLevel encodeBlocks(LevelFormat format, std::uint32_t width, std::uint32_t height, int seed) {
    EncodedLevel level;
    level.texels.resize(std::size_t(width) * height);
    const int blocksWide = int(std::max(1u, (width + 3) / 4));
    const int blocksHigh = int(std::max(1u, (height + 3) / 4));
    for (int blockY = 0; blockY < blocksHigh; ++blockY) {
        for (int blockX = 0; blockX < blocksWide; ++blockX) {
            const ColourBlock colour = colourBlock(blockX, blockY, seed);
            const AlphaBlock alpha = alphaBlock(blockX, blockY, seed);
            if (format == LevelFormat::Bc2) {
                std::uint64_t bits = 0;
                for (int i = 0; i < 16; ++i) bits |= std::uint64_t(explicitAlpha(i, seed)) << (4 * i);
                appendLittleEndian(level.bytes, bits, 8);
            } else if (format == LevelFormat::Bc3) {
                alpha.append(level.bytes);
            }
            colour.append(level.bytes);
            for (int i = 0; i < 16; ++i) {
                const std::uint32_t x = std::uint32_t(blockX * 4 + i % 4);
                const std::uint32_t y = std::uint32_t(blockY * 4 + i / 4);
                if (x >= width || y >= height) continue;
                // BC2 and BC3 colour blocks always hold four colours.
                Rgba8 texel = colour.texel(i, format != LevelFormat::Bc1);
                if (format == LevelFormat::Bc2) texel.a = std::uint8_t(explicitAlpha(i, seed) * 17);
                if (format == LevelFormat::Bc3) texel.a = alpha.value(i);
                level.texels[std::size_t(y) * width + x] = texel;
            }
        }
    }
    return level;
}

EncodedLevel encodePixels(LevelFormat format, std::uint32_t width, std::uint32_t height, int seed) {
    EncodedLevel level;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgba8 texel{std::uint8_t(20 + 25 * x + seed), std::uint8_t(200 - 20 * y),
                              std::uint8_t(60 + 40 * seed), std::uint8_t(100 + 10 * x + 5 * y)};
            if (format == LevelFormat::Rgba8) {
                level.bytes.insert(level.bytes.end(), {texel.r, texel.g, texel.b, texel.a});
                level.texels.push_back(texel);
            } else if (format == LevelFormat::Bgra8) {
                level.bytes.insert(level.bytes.end(), {texel.b, texel.g, texel.r, texel.a});
                level.texels.push_back(texel);
            } else {
                // The fourth byte of an X8 format is padding, read as opaque whatever it holds.
                level.bytes.insert(level.bytes.end(), {texel.b, texel.g, texel.r, texel.a});
                level.texels.push_back({texel.r, texel.g, texel.b, 255});
            }
        }
    }
    return level;
}

}  // namespace

EncodedLevel encodeLevel(LevelFormat format, std::uint32_t width, std::uint32_t height, int seed) {
    switch (format) {
        case LevelFormat::Bc1:
        case LevelFormat::Bc2:
        case LevelFormat::Bc3: return encodeBlocks(format, width, height, seed);
        default: return encodePixels(format, width, height, seed);
    }
}

}  // namespace texture_test
