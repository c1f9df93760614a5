// CheckFeatureSupport: each answer's size is checked, and the answers that say something works
// are held to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "deferred_fixture.h"

namespace d3d11_test {
namespace {

// Takes the size from the answer's type by default, so the struct and the size passed with it
// cannot drift apart.
template <typename Answer>
HRESULT ask(ID3D11Device* device, D3D11_FEATURE feature, Answer& answer, UINT size = sizeof(Answer)) {
    return device->CheckFeatureSupport(feature, &answer, size);
}

// Runs each feature through four calls: its exact size succeeds, while four bytes more, one byte
// less or a null pointer gives E_INVALIDARG. A new feature needs only a row with its own struct.
TEST_F(DeferredTest, EveryFeatureAnswersOnlyInItsOwnSize) {
    struct Feature {
        D3D11_FEATURE feature;
        UINT size;
    };
    const Feature features[] = {
        {D3D11_FEATURE_THREADING, sizeof(D3D11_FEATURE_DATA_THREADING)},
        {D3D11_FEATURE_DOUBLES, sizeof(D3D11_FEATURE_DATA_DOUBLES)},
        {D3D11_FEATURE_FORMAT_SUPPORT, sizeof(D3D11_FEATURE_DATA_FORMAT_SUPPORT)},
        {D3D11_FEATURE_FORMAT_SUPPORT2, sizeof(D3D11_FEATURE_DATA_FORMAT_SUPPORT2)},
        {D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS, sizeof(D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS)},
        {D3D11_FEATURE_D3D11_OPTIONS, sizeof(D3D11_FEATURE_DATA_D3D11_OPTIONS)},
        {D3D11_FEATURE_ARCHITECTURE_INFO, sizeof(D3D11_FEATURE_DATA_ARCHITECTURE_INFO)},
        {D3D11_FEATURE_D3D9_OPTIONS, sizeof(D3D11_FEATURE_DATA_D3D9_OPTIONS)},
        {D3D11_FEATURE_SHADER_MIN_PRECISION_SUPPORT, sizeof(D3D11_FEATURE_DATA_SHADER_MIN_PRECISION_SUPPORT)},
        {D3D11_FEATURE_D3D9_SHADOW_SUPPORT, sizeof(D3D11_FEATURE_DATA_D3D9_SHADOW_SUPPORT)},
        {D3D11_FEATURE_D3D11_OPTIONS1, sizeof(D3D11_FEATURE_DATA_D3D11_OPTIONS1)},
    };
    for (const Feature& feature : features) {
        SCOPED_TRACE(int(feature.feature));
        // The four spare bytes keep the oversized call below inside the buffer, even if the device
        // were to accept that size and write it all.
        std::vector<std::uint8_t> data(feature.size + 4, 0);
        // The format features read the format they are asked about.
        reinterpret_cast<DXGI_FORMAT&>(data[0]) = DXGI_FORMAT_R8G8B8A8_UNORM;
        EXPECT_EQ(device->CheckFeatureSupport(feature.feature, data.data(), feature.size), S_OK);
        EXPECT_EQ(device->CheckFeatureSupport(feature.feature, data.data(), feature.size + 4), E_INVALIDARG);
        EXPECT_EQ(device->CheckFeatureSupport(feature.feature, data.data(), feature.size - 1), E_INVALIDARG);
        EXPECT_EQ(device->CheckFeatureSupport(feature.feature, nullptr, feature.size), E_INVALIDARG);
    }
    // Features past those the device answers are unknown to it; D3D11_OPTIONS1 takes 16 bytes.
    std::uint8_t data[64] = {};
    // Value 10 is D3D11_OPTIONS1, which the table above accepts at its own size, so here it is the
    // 4 that is refused. The second call uses a value that names no feature.
    EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE(10), data, 4), E_INVALIDARG);
    EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE(0x7FFFFFFF), data, 4), E_INVALIDARG);
}

// Command lists are offered; creating resources while another thread draws is not.
TEST_F(DeferredTest, ThreadingAnswerMatchesWhatTheDeviceOffers) {
    // Both fields start as the opposite of what is expected, so a call that returned S_OK without
    // writing the answer would fail the checks.
    D3D11_FEATURE_DATA_THREADING threading{TRUE, FALSE};
    ASSERT_EQ(ask(device.get(), D3D11_FEATURE_THREADING, threading), S_OK);
    EXPECT_FALSE(threading.DriverConcurrentCreates);
    EXPECT_TRUE(threading.DriverCommandLists);
    EXPECT_TRUE(deferred);
}

// Compares two routes to the same answer instead of fixed bits, so it holds whatever the device
// supports. The last format is not a real one: there the two routes must agree on the result code
// too, and both outputs start at 0 so that they are comparable if neither call writes.
TEST_F(DeferredTest, FormatSupportIsCheckFormatSupportsAnswer) {
    for (const DXGI_FORMAT format : {DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_D24_UNORM_S8_UINT, DXGI_FORMAT(0xFFFF)}) {
        SCOPED_TRACE(int(format));
        UINT direct = 0;
        const HRESULT directResult = device->CheckFormatSupport(format, &direct);
        D3D11_FEATURE_DATA_FORMAT_SUPPORT asked{format, 0};
        EXPECT_EQ(ask(device.get(), D3D11_FEATURE_FORMAT_SUPPORT, asked), directResult);
        EXPECT_EQ(asked.OutFormatSupport, direct);
    }
}

// The doubles answer holds when a pixel shader computes in double precision: each pixel's value
// comes from arithmetic no float could carry exactly (2^30 + x, less 2^30).
TEST_F(DeferredTest, DoublesAnswerMatchesAShaderThatComputesInDouble) {
    D3D11_FEATURE_DATA_DOUBLES doubles{};
    ASSERT_EQ(ask(device.get(), D3D11_FEATURE_DOUBLES, doubles), S_OK);
    // Stops here if doubles are not offered, since the shader below depends on them.
    ASSERT_TRUE(doubles.DoublePrecisionFloatShaderOps);
    const Target target = createTarget(kSide, kSide);
    // Pixel centres lie at x + 0.5, so for x = 3 the shader holds 2^30 + 3.75, gets back 7 and
    // writes 7 / 16. Floats near 2^30 are 128 apart, so in single precision the small part would
    // vanish, back would be -0.5 and every pixel's red would clamp to 0.
    drawTriangles(pixelShader(R"(
float4 main(float4 position : SV_Position) : SV_Target {
    double big = 1073741824.0;
    double x = (double)position.x + big + 0.25;  // 2^30 + x + 0.75: more bits than a float holds
    double back = (x - big) * 2.0 - 0.5;        // 2x + 1, exact in double precision only
    return float4((float)(back * 0.0625), 0, 0, 1);
}
)")
                      .get(),
                  wholeQuad());
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    // The colour depends on x alone, so the first row is enough. The expected reds are 16, 48, 80
    // and 112: for x = 0, 0.0625 * 255 is 15.94, which rounds to 16. One step of tolerance allows
    // for rounding on conversion to 8 bits.
    for (UINT x = 0; x < kSide; ++x) {
        const int expected = int((2.0 * x + 1.0) * 0.0625 * 255.0 + 0.5);
        EXPECT_LE(std::abs(int(pixels[x].r) - expected), 1) << "pixel " << x;
    }
}

}  // namespace
}  // namespace d3d11_test
