// Which of the post-processing chain's targets a frame's effects read and leave their result in,
// told apart by replaying the chain after the frame and comparing the pixels.
#include <DirectXMath.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "d3d_readback.h"
#include "first_person_camera.h"
#include "post_process_chain.h"
#include "render_device.h"
#include "render_target.h"
#include "scene_harness.h"

namespace {

struct Effects {
    const char* name;
    bool glow;
    bool edgeDetection;
};

void PrintTo(const Effects& effects, std::ostream* out) { *out << effects.name; }

const Effects effectCases[] = {
    {"GlowOnly", true, false},
    {"EdgeDetectionOnly", false, true},
    {"Both", true, true},
};

class PostProcessTest : public SceneTest {
protected:
    RenderTarget* replayGlow(bool enabled) {
        const DirectX::XMFLOAT3 waveValues(inspector.waveTime(), inspector.waveAmplitude(), inspector.waveFrequency());
        return inspector.postProcess().applyGlow(inspector.sceneTarget(), inspector.camera(), inspector.renderer(),
                                                 enabled, &waveValues, inspector.glowColour());
    }
    RenderTarget* replayEdgeDetection(RenderTarget* source, bool enabled) {
        return inspector.postProcess().applyEdgeDetection(inspector.renderer(), source, enabled, inspector.camera());
    }
    std::vector<std::uint8_t> pixelsOf(RenderTarget* target) {
        return d3d_readback::viewPixels(inspector.renderer()->deviceContext(), target->shaderResource()).bytes;
    }
    // Four floats per pixel, as the targets hold them.
    std::vector<float> floatPixelsOf(RenderTarget* target) {
        const std::vector<std::uint8_t> bytes = pixelsOf(target);
        std::vector<float> values(bytes.size() / sizeof(float));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    }
};

TEST_F(PostProcessTest, DisabledEffectsHandTheirSourceBack) {
    EXPECT_EQ(replayGlow(false), inspector.sceneTarget());
    EXPECT_EQ(replayEdgeDetection(inspector.sceneTarget(), false), inspector.sceneTarget());
}

TEST_F(PostProcessTest, GlowBrightensThePictureInTheGlowColour) {
    inspector.glowEnabled() = true;
    scene.runFrames(1);
    const std::vector<float> before = floatPixelsOf(inspector.sceneTarget());
    const std::vector<float> after = floatPixelsOf(inspector.postProcessOutput());
    ASSERT_EQ(before.size(), after.size());

    // The glow colour is grey: where the glow adds light it adds as much to each channel.
    constexpr float visible = 2.0f / 255.0f;
    std::size_t darker = 0;
    std::size_t brighter = 0;
    for (std::size_t pixel = 0; pixel < before.size(); pixel += 4) {
        bool allBrighter = true;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const float added = after[pixel + channel] - before[pixel + channel];
            // Filtering costs a few millionths; values above 1 are clamped to what the window shows.
            if (added < -1.0f / 1024.0f && before[pixel + channel] <= 1.0f) ++darker;
            allBrighter = allBrighter && added > visible;
        }
        if (allBrighter) ++brighter;
    }
    EXPECT_EQ(darker, 0u);
    EXPECT_GT(brighter, before.size() / 4 / 100) << "fewer than 1 % of the pixels glow";
}

// The passes draw without clearing their targets first, so each must write every pixel: an
// output target filled with NaN beforehand holds none after the effect has run again.
TEST_F(PostProcessTest, EffectsWriteEveryPixelOfTheirTargets) {
    scene.runFrames(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ID3D11DeviceContext* context = inspector.renderer()->deviceContext();
    const auto countUnwritten = [&](RenderTarget* target) {
        std::size_t unwritten = 0;
        for (float value : floatPixelsOf(target)) unwritten += std::isnan(value) ? 1 : 0;
        return unwritten;
    };

    RenderTarget* glow = replayGlow(true);
    glow->clearTarget(context, nan, nan, nan, nan);
    ASSERT_GT(countUnwritten(glow), 0u);
    ASSERT_EQ(replayGlow(true), glow);
    EXPECT_EQ(countUnwritten(glow), 0u);

    RenderTarget* edges = replayEdgeDetection(inspector.sceneTarget(), true);
    edges->clearTarget(context, nan, nan, nan, nan);
    ASSERT_GT(countUnwritten(edges), 0u);
    ASSERT_EQ(replayEdgeDetection(inspector.sceneTarget(), true), edges);
    EXPECT_EQ(countUnwritten(edges), 0u);
}

// A bright pixel on black spreads into one soft patch: along the row and the column through the
// patch's brightest pixel the glow never rises again on the way out, so no copy of the pixel shows
// beside it. The pixel sits at each place against the blocks the coarse images average.
TEST_F(PostProcessTest, GlowOfABrightPixelFallsSteadilyFromItsMiddle) {
    scene.runFrames(1);
    RenderTarget* source = inspector.sceneTarget();
    ID3D11DeviceContext* context = inspector.renderer()->deviceContext();
    const int width = source->textureWidth();
    const int height = source->textureHeight();
    ID3D11Resource* texture = nullptr;
    source->shaderResource()->GetResource(&texture);
    ASSERT_NE(texture, nullptr);
    // Bright enough for the whole glow, dim enough that the combination does not clamp it.
    const float bright[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    constexpr float kRounding = 1e-5f;

    for (const int offset : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const int x = width / 2 + offset;
        const int y = height / 2 + offset;
        SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ")");
        source->clearTarget(context, 0.0f, 0.0f, 0.0f, 1.0f);
        const D3D11_BOX pixel = {UINT(x), UINT(y), 0, UINT(x + 1), UINT(y + 1), 1};
        context->UpdateSubresource(texture, 0, &pixel, bright, sizeof(bright), sizeof(bright));
        const std::vector<float> output = floatPixelsOf(replayGlow(true));
        ASSERT_EQ(output.size(), std::size_t(width) * height * 4);
        // What the glow added, in the red channel (the glow colour is grey).
        const auto glow = [&](int column, int row) {
            const float scene = column == x && row == y ? bright[0] : 0.0f;
            return output[(std::size_t(row) * width + column) * 4] - scene;
        };

        int peakX = x;
        int peakY = y;
        for (int row = y - 12; row <= y + 12; ++row) {
            for (int column = x - 12; column <= x + 12; ++column) {
                if (glow(column, row) > glow(peakX, peakY)) {
                    peakX = column;
                    peakY = row;
                }
            }
        }
        EXPECT_LE(std::abs(peakX - x), 4);
        EXPECT_LE(std::abs(peakY - y), 4);
        EXPECT_GT(glow(peakX, peakY), 0.001f);
        for (const int direction : {-1, 1}) {
            for (int step = 1; step <= 40; ++step) {
                const int column = peakX + direction * step;
                const int row = peakY + direction * step;
                EXPECT_LE(glow(column, peakY), glow(column - direction, peakY) + kRounding) << "column " << column;
                EXPECT_LE(glow(peakX, row), glow(peakX, row - direction) + kRounding) << "row " << row;
            }
            // The patch is wide, and it ends.
            EXPECT_GT(glow(peakX + direction * 8, peakY), glow(peakX, peakY) / 4);
            EXPECT_GT(glow(peakX, peakY + direction * 8), glow(peakX, peakY) / 4);
            EXPECT_LT(glow(peakX + direction * 40, peakY), kRounding);
            EXPECT_LT(glow(peakX, peakY + direction * 40), kRounding);
        }
    }
    texture->Release();
}

class EffectTargetsTest : public PostProcessTest, public testing::WithParamInterface<Effects> {};

TEST_P(EffectTargetsTest, OutputIsTheLastEffectsTarget) {
    const Effects& effects = GetParam();
    inspector.glowEnabled() = effects.glow;
    inspector.edgeDetectionEnabled() = effects.edgeDetection;
    scene.runFrames(1);

    RenderTarget* output = inspector.postProcessOutput();
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output, inspector.sceneTarget());
    // The final pass drew the output over the window.
    EXPECT_EQ(d3d_readback::pixelShaderResource(inspector.renderer()->deviceContext(), 0), output->shaderResource());
    const std::vector<std::uint8_t> framePixels = pixelsOf(output);

    // Replaying the effects on the inputs they should have read reproduces the frame's result in
    // the same target.
    RenderTarget* result = effects.glow ? replayGlow(true) : inspector.sceneTarget();
    if (effects.edgeDetection) result = replayEdgeDetection(result, true);
    EXPECT_EQ(result, output);
    EXPECT_TRUE(pixelsOf(result) == framePixels);

    if (effects.glow && effects.edgeDetection) {
        // Edges of the plain scene look different: the edge pass really read the glow.
        EXPECT_EQ(replayEdgeDetection(inspector.sceneTarget(), true), output);
        EXPECT_FALSE(pixelsOf(output) == framePixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectTargetsTest, testing::ValuesIn(effectCases),
                         [](const testing::TestParamInfo<Effects>& info) { return info.param.name; });

}  // namespace
