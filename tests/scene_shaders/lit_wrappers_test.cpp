// The lit wrappers on a device: where each buffer, texture and sampler is bound, and the bytes
// the programs read there.
#include <cstring>

#include "basic_shader.h"
#include "buffer_bytes.h"
#include "displacement_map_shader.h"
#include "geometry_shader.h"
#include "lit_buffers.h"
#include "sphere_manipulation_shader.h"
#include "tessellation_shader.h"
#include "transform_buffers.h"
#include "wrapper_fixture.h"

using namespace buffer_bytes;
using DirectX::XMFLOAT2;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

namespace {

// Adds to the device fixture one texture, a full set of shadow-map views and the checks that the
// lit wrappers share. The expected buffers are computed from the fixture's lights by the same
// content functions that the buffer tests cover on their own, so these tests are about binding and
// upload.
class LitWrappers : public WrapperTest {
protected:
    void SetUp() override {
        // The base must run first, as it creates the device that createView needs.
        WrapperTest::SetUp();
        texture = createView();
        for (auto& map : shadowMaps) map = createView();
    }

    // The buffer must be exactly as wide as the expected structure, not just large enough. A
    // failed assertion leaves this helper only, and the calling test goes on.
    void expectBytes(ID3D11Buffer* buffer, const void* expected, std::size_t size) {
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(byteWidth(buffer), size);
        const std::vector<std::uint8_t> bytes = readBuffer(buffer);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_EQ(std::memcmp(bytes.data(), expected, size), 0);
    }

    // Light and shadow buffers at pixel b0 and b1, the texture at t0, the first shadowMapCount
    // maps from t4 and nothing after them, the two samplers at s0 and s1.
    void expectLitPixelStage(int shadowMapCount, bool useSpecular, float shadowBias, D3D11_FILTER textureFilter) {
        // Built from the lights as they are now, so a test must not reconfigure them between
        // setParameters and this check.
        const LightBufferType lightContents = lightBufferContents(lights.lights(), useSpecular);
        expectBytes(boundBuffer(&ID3D11DeviceContext::PSGetConstantBuffers, 0), &lightContents, sizeof(lightContents));
        const ShadowBufferType shadowContents = shadowBufferContents(lights.lights(), shadowMapCount, shadowBias);
        expectBytes(boundBuffer(&ID3D11DeviceContext::PSGetConstantBuffers, 1), &shadowContents,
                    sizeof(shadowContents));

        EXPECT_EQ(pixelResource(0), texture);
        // Map k sits at slot 4 + k: with 7 maps the last one is at t10, with 13 at t16.
        for (int k = 0; k < shadowMapCount; ++k) EXPECT_EQ(pixelResource(4 + k), shadowMaps[k]) << k;
        // Looks at the first slot past the maps, t11 for 7 maps or t17 for 13. With no maps it is
        // t4 itself.
        EXPECT_EQ(pixelResource(4 + shadowMapCount), nullptr);

        const D3D11_SAMPLER_DESC textureSampler = pixelSamplerDesc(0);
        EXPECT_EQ(textureSampler.Filter, textureFilter);
        EXPECT_EQ(textureSampler.AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
        const D3D11_SAMPLER_DESC shadowSampler = pixelSamplerDesc(1);
        EXPECT_EQ(shadowSampler.Filter, D3D11_FILTER_MIN_MAG_MIP_POINT);
        EXPECT_EQ(shadowSampler.AddressU, D3D11_TEXTURE_ADDRESS_BORDER);
        EXPECT_EQ(shadowSampler.AddressV, D3D11_TEXTURE_ADDRESS_BORDER);
        EXPECT_EQ(shadowSampler.AddressW, D3D11_TEXTURE_ADDRESS_BORDER);
        EXPECT_EQ(shadowSampler.ComparisonFunc, D3D11_COMPARISON_ALWAYS);
        // The border is 1 in all four channels, so a lookup outside a shadow map yields 1, the far
        // end of the depth range.
        for (float channel : shadowSampler.BorderColor) EXPECT_EQ(channel, 1.0f);
    }

    // Shared by three stages and slots, so the caller passes the buffer it found. The position is
    // the one given to the camera in the base SetUp.
    void expectCameraBuffer(ID3D11Buffer* buffer) {
        ASSERT_NE(buffer, nullptr);
        const std::vector<std::uint8_t> bytes = readBuffer(buffer);
        ASSERT_EQ(bytes.size(), 16u);
        expectFloat4At(bytes.data(), 0, XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));
    }

    ID3D11ShaderResourceView* texture = nullptr;
    // These pointers are not released here: createView records every view, and the base TearDown
    // releases them.
    ID3D11ShaderResourceView* shadowMaps[maxShadowMaps] = {};
};

TEST_F(LitWrappers, BasicShaderBindsMatricesAndCameraToTheVertexStageAndTheLitTablesToThePixelStage) {
    // Light 1 needs six maps and light 2, a spotlight, needs one, which gives the 7 passed to the
    // wrapper.
    lights.configure({0, 1, 1}, {0, 0, 1});  // light 0 off: seven maps
    BasicShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, texture, lights.lights(), shadowMaps, 7, camera.get(), true,
                         0.0005f);

    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0);
    ASSERT_NE(matrices, nullptr);
    // Three matrices of 64 bytes with no padding, unlike the wrappers that use the larger buffer.
    EXPECT_EQ(byteWidth(matrices), 192u);
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);
    expectCameraBuffer(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 1));
    // The arguments must repeat what setParameters was given, as the expected buffers are derived
    // from them.
    expectLitPixelStage(7, true, 0.0005f, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
}

TEST_F(LitWrappers, GeometryShaderFeedsTheGeometryStageAndNeverAsksForSpecular) {
    GeometryShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, texture, lights.lights(), shadowMaps, 13, camera.get(),
                         0.0005f);

    // The matrices go to the geometry stage alone, so vertex slot 0 has to stay empty in the new
    // context.
    EXPECT_EQ(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0), nullptr);
    expectTransposedMatrices(readBuffer(boundBuffer(&ID3D11DeviceContext::GSGetConstantBuffers, 0)), world, view,
                             projection);
    expectCameraBuffer(boundBuffer(&ID3D11DeviceContext::GSGetConstantBuffers, 1));
    // setParameters has no specular argument here, so the object's switch is expected to be 0. The
    // default lights use 6 + 6 + 1 = 13 maps.
    expectLitPixelStage(13, false, 0.0005f, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
}

TEST_F(LitWrappers, TessellationShaderSharesItsMatricesAcrossStagesAndMarksTheLitPass) {
    const XMFLOAT3 wave(1.5f, 0.25f, 3.0f);
    TessellationShader shader(device, nullptr);
    // Nothing it draws with may depend on what an earlier lit draw left: specular off here.
    BasicShader earlier(device, nullptr);
    // This draw leaves a pixel stage with specular on and a bias of 0.0005. The next call must
    // replace both, which the final check proves by expecting specular off and 0.1.
    earlier.setParameters(context, world, view, projection, texture, lights.lights(), shadowMaps, 13, camera.get(),
                          true, 0.0005f);
    shader.setParameters(context, world, view, projection, texture, lights.lights(), XMFLOAT2(50.0f, 5.0f),
                         XMFLOAT2(1.0f, 64.0f), camera.get(), &wave, false, shadowMaps, 13, 0.1f);

    // The lit pass uses the unpadded matrix structure, while the depth pass expects the larger
    // size from the same helper.
    const std::vector<std::uint8_t> waveBytes = expectTessellationStageBuffers(sizeof(MatrixBufferType));
    // Two registers: the wave with float zero in its fourth word, then the camera. The depth pass
    // has the first register only and marks it with integer 1.
    ASSERT_EQ(waveBytes.size(), 32u);
    expectFloat4At(waveBytes.data(), 0, XMFLOAT4(1.5f, 0.25f, 3.0f, 0.0f));
    expectFloat4At(waveBytes.data(), 16, XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));

    // The texture filter is anisotropic here, whereas the other callers expect trilinear
    // filtering.
    expectLitPixelStage(13, false, 0.1f, D3D11_FILTER_ANISOTROPIC);
}

TEST_F(LitWrappers, NoShadowMapIsBoundWhenAllLightsAreOff) {
    lights.configure({0, 0, 0}, {0, 0, 1});
    BasicShader shader(device, nullptr);
    // The full array is still passed, but a count of 0 means that none of its views may reach the
    // context.
    shader.setParameters(context, world, view, projection, texture, lights.lights(), shadowMaps, 0, camera.get(), false,
                         0.0005f);
    expectLitPixelStage(0, false, 0.0005f, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
}

TEST_F(LitWrappers, SphereManipulationShaderTakesTheWaveAndTextureInTheVertexStageAndTheShortLightBuffer) {
    SphereManipulationShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, texture, lights.lights(), camera.get(), 1.5f, 0.25f, 3.0f);

    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0);
    ASSERT_NE(matrices, nullptr);
    EXPECT_EQ(byteWidth(matrices), paddedMatrixBufferSize);
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);
    // The wave takes slot 1 here, which moves the camera to slot 2.
    const std::vector<std::uint8_t> wave = readBuffer(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 1));
    ASSERT_EQ(wave.size(), 16u);
    expectFloat4At(wave.data(), 0, XMFLOAT4(1.5f, 0.25f, 3.0f, 0.0f));
    expectCameraBuffer(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 2));

    // The short form has no objectSpecular, and expectBytes would reject the longer buffer by its
    // width.
    const LightArrays lightContents = lightArraysContents(lights.lights());
    expectBytes(boundBuffer(&ID3D11DeviceContext::PSGetConstantBuffers, 0), &lightContents, sizeof(lightContents));
    ID3D11ShaderResourceView* vertexTexture = nullptr;
    // The getter adds a reference, which is given back below. Without that the view would outlive
    // the fixture and upset its count of live objects.
    context->VSGetShaderResources(0, 1, &vertexTexture);
    EXPECT_EQ(vertexTexture, texture);
    if (vertexTexture) vertexTexture->Release();
    EXPECT_EQ(pixelResource(0), texture);
    EXPECT_EQ(pixelSamplerDesc(0).Filter, D3D11_FILTER_ANISOTROPIC);
}

TEST_F(LitWrappers, DisplacementMapShaderReadsTheHeightMapInTheVertexStageAndFourTexturesInThePixelStage) {
    // Four separate views, so that two exchanged slots show up in the loop below.
    ID3D11ShaderResourceView* textures[4] = {createView(), createView(), createView(), createView()};
    DisplacementMapShader shader(device, nullptr);
    shader.setParameters(context, world, view, projection, texture, textures[0], textures[1], textures[2], textures[3],
                         lights.lights(), camera.get());

    EXPECT_EQ(byteWidth(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0)), paddedMatrixBufferSize);
    expectCameraBuffer(boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 1));
    const LightArrays lightContents = lightArraysContents(lights.lights());
    expectBytes(boundBuffer(&ID3D11DeviceContext::PSGetConstantBuffers, 0), &lightContents, sizeof(lightContents));
    ID3D11ShaderResourceView* heightMap = nullptr;
    context->VSGetShaderResources(0, 1, &heightMap);
    EXPECT_EQ(heightMap, texture);
    if (heightMap) heightMap->Release();
    // The height map must not appear in the pixel stage: slot 0 there holds the first of the four
    // textures.
    for (UINT slot = 0; slot < 4; ++slot) EXPECT_EQ(pixelResource(slot), textures[slot]) << slot;
    const D3D11_SAMPLER_DESC sampler = pixelSamplerDesc(0);
    EXPECT_EQ(sampler.Filter, D3D11_FILTER_MIN_MAG_MIP_POINT);
    EXPECT_EQ(sampler.AddressU, D3D11_TEXTURE_ADDRESS_CLAMP);
}

}  // namespace
