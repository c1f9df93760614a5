// The mip levels computed on the CPU: each halves the one above with bilinear taps at its
// texels' centres, across then down, in 1/256ths rounded half up.
#include <textures/mip_chain.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::fullMipCount;
using platform::mipLevelsBelow;

// Grey texels, every channel the same value, so one number tells a texel.
std::vector<std::uint8_t> greys(const std::vector<std::uint8_t>& values) {
    std::vector<std::uint8_t> texels;
    for (std::uint8_t value : values) texels.insert(texels.end(), {value, value, value, value});
    return texels;
}

TEST(MipChain, EachLevelFiltersTheOneAboveAcrossThenDownRoundingHalfUp) {
    const struct {
        const char* description;
        std::uint32_t width, height;
        std::vector<std::uint8_t> top;
        std::vector<std::vector<std::uint8_t>> below;
    } cases[] = {
        {"a 2x2 box: rows first (50.5 -> 51, 45.5 -> 46), then 48.5 -> 49; the exact mean is 48", 2, 2,
         {42, 59, 38, 53}, {{49}}},
        {"falling values round up as well: 48.5 -> 49, 56, then 52.5 -> 53", 2, 2, {52, 45, 59, 53}, {{53}}},
        {"a single column halves down only", 1, 2, {10, 21}, {{16}}},
        {"an odd width samples at the centre: texel 1 of 3 exactly", 3, 1, {10, 200, 30}, {{200}}},
        {"five texels to two: taps at 0.75 and 3.25, then their midpoint", 5, 1, {0, 100, 0, 200, 0},
         {{75, 150}, {113}}},
        {"4x2 to 2x1 to 1x1", 4, 2, {0, 255, 255, 255, 0, 0, 0, 0}, {{64, 128}, {96}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const std::vector<std::uint8_t> top = greys(c.top);
        const auto levels = mipLevelsBelow(top.data(), c.width, c.height, std::size_t(c.width) * 4);
        ASSERT_EQ(levels.size(), c.below.size());
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const std::vector<std::uint8_t> expected = greys(c.below[level]);
            EXPECT_EQ(std::vector<std::uint8_t>(levels[level].begin(), levels[level].end()), expected)
                << "level " << level + 1;
        }
    }
}

TEST(MipChain, RowsAreReadAtTheGivenPitchAndChannelsStayApart) {
    // Two rows of two texels, each row followed by four bytes of padding that must not be read.
    const std::vector<std::uint8_t> top = {10, 20, 30, 40, 12, 22, 32, 42, 99, 99, 99, 99,
                                           14, 24, 34, 44, 16, 26, 36, 46, 99, 99, 99, 99};
    const auto levels = mipLevelsBelow(top.data(), 2, 2, 12);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(levels[0].begin(), levels[0].end()),
              (std::vector<std::uint8_t>{13, 23, 33, 43}));
}

TEST(MipChain, AFullChainReachesOneTexel) {
    const struct {
        std::uint32_t width, height, levels;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {5, 3, 3}, {16, 8, 5}, {256, 512, 10}, {16384, 1, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(fullMipCount(c.width, c.height), c.levels);
    }
    EXPECT_TRUE(mipLevelsBelow(nullptr, 4, 4, 16).empty());
}

}  // namespace
