// The committed files of res/ read through the readers the texture loaders use, and keep the
// properties the scene relies on.
#include <textures/dds_reader.h>
#include <textures/file_bytes.h>
#include <textures/image_decoder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The source tree's res/ when the test runner names it, else the copy beside the binaries.
std::string resPath(const char* file) {
    const char* source = std::getenv("ENGINE_SOURCE_DIR");
    return (source ? std::string(source) + "/res/" : std::string("res/")) + file;
}

platform::DecodedImage decodeShipped(const char* file) {
    std::vector<std::uint8_t> bytes;
    platform::DecodedImage image;
    EXPECT_EQ(platform::readFileBytes(resPath(file).c_str(), bytes), S_OK) << file;
    EXPECT_EQ(platform::decodeImage(bytes.data(), bytes.size(), image), S_OK) << file;
    return image;
}

TEST(ShippedAssets, EveryImageDecodes) {
    const struct {
        const char* file;
        std::uint32_t width, height;
    } images[] = {
        {"DefaultDiffuse.png", 8, 8}, {"Grass.png", 512, 512}, {"sphereTexture.png", 256, 256},
        {"EvilDrone_Diff.jpg", 1024, 1024}, {"tree.png", 256, 512}, {"height1.png", 256, 256},
        {"rock.png", 512, 512}, {"dirt.png", 512, 512},
    };
    for (const auto& entry : images) {
        SCOPED_TRACE(entry.file);
        const platform::DecodedImage image = decodeShipped(entry.file);
        EXPECT_EQ(image.width, entry.width);
        EXPECT_EQ(image.height, entry.height);
    }
}

TEST(ShippedAssets, BrickIsBlockCompressedWithAFullMipChain) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(platform::readFileBytes(resPath("brick1.dds").c_str(), bytes), S_OK);
    platform::DdsTexture texture;
    ASSERT_EQ(platform::parseDds(bytes.data(), bytes.size(), texture), S_OK);
    EXPECT_TRUE(platform::isBlockCompressed(texture.format));
    ASSERT_EQ(texture.surfaces.size(), 10u);
    EXPECT_EQ(texture.surfaces.back().width, 1u);
    EXPECT_EQ(texture.surfaces.back().height, 1u);
}

// Blended with ONE / INV_SRC_ALPHA, the tree needs colour premultiplied by alpha: nothing shows
// where it is transparent, and its anti-aliased edge has partial alpha.
TEST(ShippedAssets, TreeIsPremultipliedWithTransparentSurroundingsAndSoftEdges) {
    const platform::DecodedImage tree = decodeShipped("tree.png");
    std::size_t transparent = 0, opaque = 0, partial = 0, overbright = 0;
    for (std::size_t i = 0; i < tree.rgba.size(); i += 4) {
        const std::uint8_t alpha = tree.rgba[i + 3];
        for (int c = 0; c < 3; ++c) overbright += tree.rgba[i + c] > alpha;
        transparent += alpha == 0;
        opaque += alpha == 255;
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_EQ(overbright, 0u);
    const std::size_t pixels = tree.rgba.size() / 4;
    EXPECT_GT(transparent, pixels / 4);
    EXPECT_GT(opaque, pixels / 4);
    EXPECT_GT(partial, 500u);
    // The corners are sky, not tree.
    for (std::size_t corner : {std::size_t(0), std::size_t(tree.width - 1)}) EXPECT_EQ(tree.rgba[corner * 4 + 3], 0);
}

TEST(ShippedAssets, SphereTextureIsBlueAndGrassIsGreen) {
    const struct {
        const char* file;
        int dominant;
    } cases[] = {{"sphereTexture.png", 2}, {"Grass.png", 1}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.file);
        const platform::DecodedImage image = decodeShipped(entry.file);
        double sums[3] = {};
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) sums[c] += image.rgba[i + c];
        for (int c = 0; c < 3; ++c) {
            if (c == entry.dominant) continue;
            EXPECT_GT(sums[entry.dominant], 1.3 * sums[c]) << "channel " << c;
        }
    }
}

}  // namespace
