// The persistent cache of linked GL programs: shaders created again from the same code (as on a
// second start) get their program from it and draw the same pixels, damaged or foreign entries
// are ignored and replaced, and turning the caches off leaves no files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../temporary_cache_home.h"
#include "common/disk_cache.h"
#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

using platform::DiskCache;
using platform::DiskCacheCounters;

constexpr char kRedShader[] = "float4 main(float4 p : SV_Position) : SV_Target { return float4(1, 0, 0, 1); }";
constexpr char kGreenShader[] = "float4 main(float4 p : SV_Position) : SV_Target { return float4(0, 1, 0, 1); }";

class ProgramBinaryCacheTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }

    // Draws a full-target quad with a pixel shader created anew from the code, so the layer links
    // its program again, and returns the colour it drew.
    Rgba8 drawWithNewShader(const std::vector<std::uint8_t>& code) {
        Target target = createTarget(4, 4);
        ID3D11PixelShader* shader = nullptr;
        EXPECT_EQ(device->CreatePixelShader(code.data(), code.size(), nullptr, &shader), S_OK);
        const ComRef<ID3D11PixelShader> pixel = ComRef<ID3D11PixelShader>::adopt(shader);
        drawTriangles(pixel.get(), fullScreenQuad());
        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        for (const Rgba8& p : pixels) EXPECT_EQ(p, pixels[0]);
        return pixels[0];
    }

    DiskCacheCounters moved() {
        const DiskCacheCounters now = DiskCache::counters("gl-programs");
        const DiskCacheCounters delta{now.hits - last.hits, now.misses - last.misses, now.rejected - last.rejected,
                                      now.stores - last.stores};
        last = now;
        return delta;
    }

    TemporaryCacheHome cacheHome;
    DiskCacheCounters last = DiskCache::counters("gl-programs");
    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 green{0, 255, 0, 255};
};

TEST_F(ProgramBinaryCacheTest, ShadersCreatedAgainLoadTheStoredProgram) {
    const std::vector<std::uint8_t> code = compile(kRedShader, "ps_5_0");
    EXPECT_EQ(drawWithNewShader(code), red);
    ASSERT_EQ(cacheHome.entries("gl-programs").size(), 1u);
    moved();

    EXPECT_EQ(drawWithNewShader(code), red);
    const DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.hits, 1u);
    EXPECT_EQ(delta.stores, 0u);
}

TEST_F(ProgramBinaryCacheTest, DamagedAndForeignEntriesAreIgnoredAndReplaced) {
    const std::vector<std::uint8_t> redCode = compile(kRedShader, "ps_5_0");
    const std::vector<std::uint8_t> greenCode = compile(kGreenShader, "ps_5_0");
    drawWithNewShader(redCode);
    drawWithNewShader(greenCode);
    const std::vector<std::string> entries = cacheHome.entries("gl-programs");
    ASSERT_EQ(entries.size(), 2u);

    for (std::size_t target = 0; target < entries.size(); ++target) {
        std::vector<char> flipped = TemporaryCacheHome::readFile(entries[target]);
        ASSERT_FALSE(flipped.empty());
        flipped[flipped.size() / 2] ^= 0x40;
        const struct {
            const char* name;
            std::vector<char> bytes;
        } damages[] = {{"a byte flipped", flipped},
                       {"another program's entry", TemporaryCacheHome::readFile(entries[1 - target])}};
        for (const auto& damage : damages) {
            TemporaryCacheHome::writeFile(entries[target], damage.bytes);
            moved();
            EXPECT_EQ(drawWithNewShader(redCode), red) << damage.name;
            EXPECT_EQ(drawWithNewShader(greenCode), green) << damage.name;
            const DiskCacheCounters delta = moved();
            EXPECT_EQ(delta.rejected, 1u) << damage.name;
            EXPECT_EQ(delta.stores, 1u) << damage.name;

            drawWithNewShader(redCode);
            drawWithNewShader(greenCode);
            EXPECT_EQ(moved().hits, 2u) << damage.name << ": the entry was not replaced";
        }
    }
}

TEST_F(ProgramBinaryCacheTest, TurnedOffTheCachesLeaveNoFiles) {
    cacheHome.turnCachesOff();
    const std::vector<std::uint8_t> code = compile(kRedShader, "ps_5_0");
    EXPECT_EQ(drawWithNewShader(code), red);
    EXPECT_EQ(drawWithNewShader(code), red);
    const DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.hits + delta.misses + delta.stores, 0u);
    EXPECT_EQ(cacheHome.fileCount(), 0u);
}

}  // namespace
}  // namespace d3d11_test
