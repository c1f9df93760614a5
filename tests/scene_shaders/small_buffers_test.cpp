// The one- and two-register buffers: what each word holds, including the fixed constants behind
// the meaningful values that the programs rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "buffer_bytes.h"
#include "camera.h"
#include "post_process_buffers.h"
#include "transform_buffers.h"
#include "wave_buffers.h"

using namespace buffer_bytes;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

namespace {

// Raw bits tell integer 1 from float 1.0f, whose pattern is 0x3F800000.
std::uint32_t bitsAt(const void* bytes, std::size_t offset) { return valueAt<std::uint32_t>(bytes, offset); }

class WaveBuffers : public testing::Test {
protected:
    // The camera already exists here, since members are initialised before the constructor body
    // runs.
    WaveBuffers() { camera->setPosition(4.0f, 5.0f, 6.0f); }

    std::unique_ptr<Camera> camera{new Camera()};
    const XMFLOAT3 wave{1.5f, 0.25f, 3.0f};
};

// The hull and domain programs tell the depth pass from the lit pass by the fourth word.
TEST_F(WaveBuffers, FourthWordIsFloatZeroWhenLitAndIntegerOneInTheDepthPass) {
    const LitManipulationBufferType lit = litManipulationBufferContents(wave, *camera);
    const DepthManipulationBufferType depth = depthManipulationBufferContents(wave);
    // Only the first three words are compared in this loop. The expected fourth value is read from
    // the buffer itself, so it matches by construction and is left to the bit checks below.
    for (const void* buffer : {static_cast<const void*>(&lit), static_cast<const void*>(&depth)})
        expectFloat4At(buffer, 0, XMFLOAT4(1.5f, 0.25f, 3.0f, floatAt(buffer, 12)));
    // Float zero has all bits clear, so a program reads 0 here whether it takes the word as a
    // float or as an integer.
    EXPECT_EQ(bitsAt(&lit, 12), 0u);
    EXPECT_EQ(bitsAt(&depth, 12), 1u);
    // The sizes are one and two whole 16-byte registers, the unit in which constant buffers are
    // laid out.
    EXPECT_EQ(sizeof(lit), 32u);
    EXPECT_EQ(sizeof(depth), 16u);
}

TEST_F(WaveBuffers, LitWaveBufferCarriesTheCameraInItsSecondRegister) {
    const LitManipulationBufferType lit = litManipulationBufferContents(wave, *camera);
    // The second register starts at byte 16, and the three camera floats leave a zero in its last
    // word.
    expectFloat4At(&lit, 16, XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));
}

TEST_F(WaveBuffers, TessellationBufferHoldsBothPairsThenTheCamera) {
    const TesselationBufferType buffer =
        tesselationBufferContents(XMFLOAT2(50.0f, 5.0f), XMFLOAT2(1.0f, 64.0f), *camera);
    // Two pairs share one register without a gap: the first at bytes 0 to 7, the second at 8 to
    // 15.
    expectFloat4At(&buffer, 0, XMFLOAT4(50.0f, 5.0f, 1.0f, 64.0f));
    expectFloat4At(&buffer, 16, XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));
}

TEST_F(WaveBuffers, VertexWaveBufferEndsInFloatZero) {
    const WaveBufferType buffer = waveBufferContents(1.5f, 0.25f, 3.0f);
    // Unlike the depth buffer, this one has no marker in its last word.
    expectFloat4At(&buffer, 0, XMFLOAT4(1.5f, 0.25f, 3.0f, 0.0f));
}

TEST(TransformBuffers, MatricesAreStoredTransposedAndTheCameraPadded) {
    const DirectX::XMMATRIX world = DirectX::XMMatrixTranslation(1, 2, 3);
    const DirectX::XMMATRIX view = DirectX::XMMatrixRotationY(0.5f);
    const DirectX::XMMATRIX projection = DirectX::XMMatrixPerspectiveFovLH(1.0f, 1.5f, 0.1f, 100.0f);
    // Three different kinds of matrix are used, so an exchange of two of them cannot pass.
    const MatrixBufferType matrices = transposedMatrices(world, view, projection);
    expectMatrixAt(&matrices, 0, DirectX::XMMatrixTranspose(world));
    expectMatrixAt(&matrices, 64, DirectX::XMMatrixTranspose(view));
    expectMatrixAt(&matrices, 128, DirectX::XMMatrixTranspose(projection));
    // The translation of a row-vector world matrix lands in the fourth column.
    EXPECT_EQ(floatAt(&matrices, 12), 1.0f);

    std::unique_ptr<Camera> camera{new Camera()};
    camera->setPosition(-1.0f, 2.0f, -3.0f);
    const CameraBufferType cameraBuffer = cameraBufferContents(*camera);
    expectFloat4At(&cameraBuffer, 0, XMFLOAT4(-1.0f, 2.0f, -3.0f, 0.0f));
}

TEST(PostProcessBuffers, MeaningfulValuesComeFirstAndFixedConstantsFollow) {
    const float glowColour[3] = {0.2f, 0.3f, 0.4f};
    // Each row pairs the result of a content function with its literal register. The trace below
    // names the row when a check fails.
    const struct {
        const char* buffer;
        XMFLOAT4 contents, expected;
    } cases[] = {
        {"horizontal blur", horizontalBlurScreenSize(1200.0f), {1200.0f, 1.0f, 1.0f, 1.0f}},
        {"vertical blur", verticalBlurScreenSize(675.0f), {675.0f, 1.0f, 1.0f, 1.0f}},
        {"edge detection", edgeDetectionScreenSize(1200.0f, 675.0f), {1200.0f, 675.0f, 1.0f, 1.0f}},
        {"glow colour", glowColourContents(glowColour), {0.2f, 0.3f, 0.4f, 1.0f}},
        {"glow value", glowValueContents(3.0f), {3.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buffer);
        expectFloat4At(&c.contents, 0, c.expected);
    }
}

}  // namespace
