/*
 * Decides whether a rendered picture matches its recorded one, or records it when the environment
 * asks for that. A check first removes the output of an earlier run, then loads the golden image,
 * compares sizes and finally counts differing pixels. Each failing check writes the actual picture
 * for inspection, and a pixel mismatch adds the diff image.
 */
#include "golden_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr int channelTolerance = 3;
constexpr double differingPixelShare = 0.001;

struct Comparison {
    std::size_t differingPixels = 0;
    int largestDifference = 0;
    RgbImage diff;
};

// Both pictures must have the same size, since the expected one's dimensions index both; the
// caller checks this first.
Comparison compare(const RgbImage& expected, const RgbImage& actual) {
    Comparison result;
    result.diff.width = expected.width;
    result.diff.height = expected.height;
    result.diff.pixels.resize(expected.pixels.size());
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* want = expected.at(x, y);
            const std::uint8_t* got = actual.at(x, y);
            int difference = 0;
            // A pixel is judged by its worst channel, not by the sum: channels off by 3, 2 and 0
            // give 3 and still match, while a single channel off by 4 counts as different.
            for (int channel = 0; channel < 3; ++channel) difference = std::max(difference, std::abs(want[channel] - got[channel]));
            result.largestDifference = std::max(result.largestDifference, difference);
            std::uint8_t* shown = result.diff.at(x, y);
            if (difference > channelTolerance) {
                ++result.differingPixels;
                shown[0] = 255;
                shown[1] = shown[2] = 0;
            } else {
                // Dividing the sum by 9 gives a third of the average brightness, so white becomes
                // 255 / 3 = 85 and red pixels stand out.
                const int grey = (want[0] + want[1] + want[2]) / 9;
                shown[0] = shown[1] = shown[2] = std::uint8_t(grey);
            }
        }
    }
    return result;
}

std::string goldenPath(const std::string& name) {
    // Without the variable, the path is relative to the working directory.
    const char* sourceDir = std::getenv("ENGINE_SOURCE_DIR");
    return std::string(sourceDir ? sourceDir : ".") + "/tests/scene/golden/" + name + ".png";
}

bool updating() {
    const char* update = std::getenv("ENGINE_UPDATE_GOLDEN");
    // Any value other than exactly "1" leaves recording off.
    return update && std::strcmp(update, "1") == 0;
}

}  // namespace

void expectMatchesGolden(const RgbImage& actual, const std::string& name) {
    // Comes before the recording branch, so an empty picture can never replace a golden image.
    ASSERT_FALSE(actual.pixels.empty()) << "nothing was read back";
    const std::string expectedPath = goldenPath(name);
    if (updating()) {
        ASSERT_TRUE(writePng(expectedPath, actual)) << "cannot write " << expectedPath;
        std::printf("recorded %s\n", expectedPath.c_str());
        return;
    }

    const std::filesystem::path results = std::filesystem::absolute("golden-results");
    const std::string actualPath = (results / (name + ".actual.png")).string();
    const std::string diffPath = (results / (name + ".diff.png")).string();
    // The error_code overload does not throw. Clearing old files first keeps a passing run from
    // leaving pictures of an earlier failure behind.
    std::error_code ignored;
    std::filesystem::remove(actualPath, ignored);
    std::filesystem::remove(diffPath, ignored);

    RgbImage expected;
    if (!readPng(expectedPath, expected)) {
        writePng(actualPath, actual);
        FAIL() << "no golden image " << expectedPath << "; the picture rendered is " << actualPath
               << "; set ENGINE_UPDATE_GOLDEN=1 to record it";
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        writePng(actualPath, actual);
        FAIL() << "the picture is " << actual.width << "x" << actual.height << ", the golden image " << expectedPath
               << " is " << expected.width << "x" << expected.height << "; the picture rendered is " << actualPath;
    }

    const Comparison comparison = compare(expected, actual);
    // Three bytes make a pixel, and the share is rounded down: 1280 x 720 is 921600 pixels, which
    // allows 921 to differ. Below 1000 pixels none may.
    const std::size_t allowed = std::size_t(double(expected.pixels.size() / 3) * differingPixelShare);
    if (comparison.differingPixels > allowed) {
        writePng(actualPath, actual);
        writePng(diffPath, comparison.diff);
        ADD_FAILURE() << comparison.differingPixels << " pixels differ from " << expectedPath << " by more than "
                      << channelTolerance << "/255 (at most " << allowed << " may; largest difference "
                      << comparison.largestDifference << "/255); actual picture: " << actualPath
                      << ", differences in red: " << diffPath;
    }
}
