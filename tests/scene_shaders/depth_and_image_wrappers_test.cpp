// The depth and image-pass wrappers on a device: their matrix buffers, the one-register buffers
// behind them and the samplers' addressing.
#include <functional>

#include "buffer_bytes.h"
#include "depth_shader.h"
#include "depth_tree_shader.h"
#include "edge_detection_shader.h"
#include "glow_shader.h"
#include "glowmap_shader.h"
#include "horizontal_blur_shader.h"
#include "tesselation_depth_shader.h"
#include "texture_shader.h"
#include "transform_buffers.h"
#include "vertical_blur_shader.h"
#include "wrapper_fixture.h"

using namespace buffer_bytes;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

namespace {

using DepthWrappers = WrapperTest;

// The matrices fill the first 192 bytes. The contents of the padding after them are not compared,
// just the total width.
TEST_F(DepthWrappers, DepthShaderWritesTheMatricesIntoItsLargerBuffer) {
    DepthShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection);
    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0);
    ASSERT_NE(matrices, nullptr);
    EXPECT_EQ(byteWidth(matrices), paddedMatrixBufferSize);
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);
}

TEST_F(DepthWrappers, DepthTreeShaderFeedsOnlyTheGeometryStage) {
    DepthTreeShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, camera.get());
    // The fixture makes a new context for each test, so null here means that this wrapper bound no
    // vertex-stage buffer at slot 0.
    EXPECT_EQ(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0), nullptr);
    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::GSGetConstantBuffers, 0);
    ASSERT_NE(matrices, nullptr);
    EXPECT_EQ(byteWidth(matrices), 192u);
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);
    // One register: the camera position that SetUp chose, (4, 5, 6), with zero in the fourth word.
    const std::vector<std::uint8_t> cameraBytes =
        readBuffer(boundBuffer(&ID3D11DeviceContext::GSGetConstantBuffers, 1));
    ASSERT_EQ(cameraBytes.size(), 16u);
    expectFloat4At(cameraBytes.data(), 0, XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));
}

TEST_F(DepthWrappers, TesselationDepthShaderMarksTheDepthPassWithTheIntegerOne) {
    const XMFLOAT3 wave(1.5f, 0.25f, 3.0f);
    // The pairs (50, 5) and (1, 64) passed below are the values expectTessellationStageBuffers
    // compares with, so they cannot be changed here alone.
    TesselationDepthShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, XMFLOAT2(50.0f, 5.0f), XMFLOAT2(1.0f, 64.0f), camera.get(),
                         &wave);

    // The shared helper checks the matrix and tessellation buffers itself and hands back the wave
    // bytes, whose layout differs between the depth pass (16 bytes) and the lit pass (32 bytes).
    const std::vector<std::uint8_t> waveBytes = expectTessellationStageBuffers(paddedMatrixBufferSize);
    ASSERT_EQ(waveBytes.size(), 16u);
    EXPECT_EQ(floatAt(waveBytes.data(), 0), 1.5f);
    EXPECT_EQ(floatAt(waveBytes.data(), 4), 0.25f);
    EXPECT_EQ(floatAt(waveBytes.data(), 8), 3.0f);
    // This word has to be read as an integer: the bits of integer 1 taken as a float are a tiny
    // denormal, not 1.0f.
    EXPECT_EQ(intAt(waveBytes.data(), 12), 1);
}

// What one image pass is given, and what it must leave bound.
struct ImagePassInputs {
    ID3D11Device* device;
    ID3D11DeviceContext* context;
    // The matrices are held by reference, so this struct must not outlive them. The test builds it
    // as a temporary for a single call.
    const DirectX::XMMATRIX& world;
    const DirectX::XMMATRIX& view;
    const DirectX::XMMATRIX& projection;
    ID3D11ShaderResourceView* texture;
    // Used by the GlowShader row alone; the other rows ignore it.
    ID3D11ShaderResourceView* secondTexture;
};

// One row of the table below. Adding a wrapper to the common checks takes a new row and no new
// test code.
struct ImagePassCase {
    // Also serves as the name of the test instance, so it must be unique and made of characters
    // that GoogleTest accepts in a name.
    const char* wrapper;
    // Builds the wrapper, sets its parameters and destroys it: the context keeps what it bound.
    std::function<void(const ImagePassInputs&)> setParameters;
    // The exact byte width of the vertex-stage matrix buffer: either the bare 192 bytes of three
    // matrices or the padded size.
    UINT matrixBufferSize;
    // When false, the test demands that pixel slot 0 stays empty, and pixelBuffer is not read.
    bool hasPixelBuffer;
    XMFLOAT4 pixelBuffer;
    // One mode is enough because the test expects it on U, V and W alike.
    D3D11_TEXTURE_ADDRESS_MODE address;
};

// At namespace scope these two can be used inside the lambdas below without a capture.
const float glowColour[3] = {0.2f, 0.3f, 0.4f};
const XMFLOAT3 wave(1.5f, 0.25f, 3.0f);

// The arguments are chosen so that a swap shows: EdgeDetectionShader takes 1200 and 675, and its
// register must read {1200, 675, 1, 1} in that order. The constants behind the passed values
// differ too, ones for the screen sizes and the glow colour, zeros for the glow value.
const ImagePassCase imagePassCases[] = {
    {"TextureShader",
     [](const ImagePassInputs& in) {
         TextureShader(in.device, nullptr).setParameters(in.context, in.world, in.view, in.projection, in.texture);
     },
     paddedMatrixBufferSize,
     false,
     {},
     D3D11_TEXTURE_ADDRESS_CLAMP},
    {"HorizontalBlurShader",
     [](const ImagePassInputs& in) {
         HorizontalBlurShader(in.device, nullptr)
             .setParameters(in.context, in.world, in.view, in.projection, in.texture, 1200.0f);
     },
     paddedMatrixBufferSize,
     true,
     {1200.0f, 1.0f, 1.0f, 1.0f},
     D3D11_TEXTURE_ADDRESS_WRAP},
    {"VerticalBlurShader",
     [](const ImagePassInputs& in) {
         VerticalBlurShader(in.device, nullptr)
             .setParameters(in.context, in.world, in.view, in.projection, in.texture, 675.0f);
     },
     paddedMatrixBufferSize,
     true,
     {675.0f, 1.0f, 1.0f, 1.0f},
     D3D11_TEXTURE_ADDRESS_WRAP},
    {"EdgeDetectionShader",
     [](const ImagePassInputs& in) {
         EdgeDetectionShader(in.device, nullptr)
             .setParameters(in.context, in.world, in.view, in.projection, in.texture, 1200.0f, 675.0f);
     },
     192,
     true,
     {1200.0f, 675.0f, 1.0f, 1.0f},
     D3D11_TEXTURE_ADDRESS_CLAMP},
    {"GlowmapShader",
     [](const ImagePassInputs& in) {
         GlowmapShader(in.device, nullptr)
             .setParameters(in.context, in.world, in.view, in.projection, in.texture, &wave, glowColour);
     },
     192,
     true,
     {0.2f, 0.3f, 0.4f, 1.0f},
     D3D11_TEXTURE_ADDRESS_WRAP},
    {"GlowShader",
     [](const ImagePassInputs& in) {
         GlowShader(in.device, nullptr)
             .setParameters(in.context, in.world, in.view, in.projection, in.texture, in.secondTexture, 3.0f);
     },
     paddedMatrixBufferSize,
     true,
     {3.0f, 0.0f, 0.0f, 0.0f},
     D3D11_TEXTURE_ADDRESS_WRAP},
};

// WrapperTest already brings the GoogleTest fixture base, so only the parameter interface is
// added. Deriving from TestWithParam as well would bring in that base a second time.
class ImagePassWrappers : public WrapperTest, public testing::WithParamInterface<ImagePassCase> {};

TEST_P(ImagePassWrappers, BindMatricesTextureSamplerAndTheirOwnBuffer) {
    const ImagePassCase& c = GetParam();
    ID3D11ShaderResourceView* texture = createView();
    // The second view is a separate object, so a wrapper that put it at slot 0 would fail the
    // texture check below. By the time this call returns the wrapper is gone, and the checks see
    // only what the context holds.
    c.setParameters({device, context, world, view, projection, texture, createView()});

    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0);
    ASSERT_NE(matrices, nullptr);
    EXPECT_EQ(byteWidth(matrices), c.matrixBufferSize);
    // The same three matrices are expected for both buffer sizes, as the padding comes after them.
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);

    ID3D11Buffer* pixelBuffer = boundBuffer(&ID3D11DeviceContext::PSGetConstantBuffers, 0);
    if (c.hasPixelBuffer) {
        // The assertion leaves the test on null, which keeps readBuffer from being given a null
        // buffer.
        ASSERT_NE(pixelBuffer, nullptr);
        const std::vector<std::uint8_t> bytes = readBuffer(pixelBuffer);
        // Checked before the comparison because expectFloat4At reads 16 bytes without looking at
        // the size.
        ASSERT_EQ(bytes.size(), 16u);
        expectFloat4At(bytes.data(), 0, c.pixelBuffer);
    } else {
        EXPECT_EQ(pixelBuffer, nullptr);
    }

    // Comparing the pointers is enough, since each createView call makes a view of its own.
    EXPECT_EQ(pixelResource(0), texture);
    const D3D11_SAMPLER_DESC sampler = pixelSamplerDesc(0);
    EXPECT_EQ(sampler.Filter, D3D11_FILTER_ANISOTROPIC);
    EXPECT_EQ(sampler.AddressU, c.address);
    EXPECT_EQ(sampler.AddressV, c.address);
    EXPECT_EQ(sampler.AddressW, c.address);
}

// The wrapper's name labels each instance, so a failure shows which row it came from.
INSTANTIATE_TEST_SUITE_P(Wrappers, ImagePassWrappers, testing::ValuesIn(imagePassCases),
                         [](const testing::TestParamInfo<ImagePassCase>& info) { return info.param.wrapper; });

using ImagePassExtras = WrapperTest;

TEST_F(ImagePassExtras, GlowmapShaderHandsTheWaveToTheVertexStage) {
    GlowmapShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, createView(), &wave, glowColour);
    // Slot 1 of the vertex stage, beside the matrices at slot 0. The wave has three floats, and
    // the fourth word of its register must be zero.
    const std::vector<std::uint8_t> bytes = readBuffer(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 1));
    ASSERT_EQ(bytes.size(), 16u);
    expectFloat4At(bytes.data(), 0, XMFLOAT4(1.5f, 0.25f, 3.0f, 0.0f));
}

TEST_F(ImagePassExtras, GlowShaderReadsTheSceneAtT0AndTheBlurredGlowAtT1) {
    // Two different views are needed here: with a single one, exchanged slots would go unnoticed.
    ID3D11ShaderResourceView* scene = createView();
    ID3D11ShaderResourceView* glow = createView();
    GlowShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, scene, glow, 3.0f);
    EXPECT_EQ(pixelResource(0), scene);
    EXPECT_EQ(pixelResource(1), glow);
}

}  // namespace
