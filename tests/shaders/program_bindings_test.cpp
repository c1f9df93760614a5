// Each compiled program declares its constant buffers, textures and samplers in the registers
// its wrappers bind them to, and every constant-buffer member sits at the byte offset the
// wrapper writes it to. Where a wrapper's matrix buffer is 576 bytes, only the first 192 are
// written, and the programs declare just those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "compiled_program.h"

namespace shader_programs {
namespace {

using platform::hlsl::CompiledShader;
using platform::hlsl::ShaderStage;

struct Member {
    std::string name;
    std::uint32_t offset;
};

struct Buffer {
    std::uint32_t slot;
    std::uint32_t size;
    std::vector<Member> members;
};

using TextureAndSampler = std::pair<std::uint32_t, std::uint32_t>;  // tN, sN

struct ProgramBindings {
    std::string file;
    ShaderStage stage;
    std::vector<Buffer> buffers;
    std::vector<TextureAndSampler> textures;
};

void PrintTo(const ProgramBindings& program, std::ostream* out) { *out << program.file; }

Buffer matrices(std::uint32_t slot) {
    return {slot, 192, {{"worldMatrix", 0}, {"viewMatrix", 64}, {"projectionMatrix", 128}}};
}

Buffer camera(std::uint32_t slot) { return {slot, 16, {{"cameraPosition", 0}}}; }

Buffer scalars(std::uint32_t slot, std::vector<Member> members) { return {slot, 16, std::move(members)}; }

const Buffer kLights = {0,
                        304,
                        {{"lightSwitches", 0},
                         {"ambientColour", 48},
                         {"diffuseColour", 96},
                         {"lightPosition", 144},
                         {"attenuationFactors", 192},
                         {"lightDirection", 240},
                         {"objectSpecular", 288}}};
const Buffer kShadows = {
    1, 1888, {{"shadowEntries", 0}, {"shadowViews", 208}, {"shadowProjections", 1040}, {"shadowBias", 1872}}};
const Buffer kTessellation = {0, 32, {{"distanceValues", 0}, {"tessellationValues", 8}, {"cameraPosition", 16}}};
// The hull and domain stages read the fourth word, which tells the shadow pass from the lit pass.
const Buffer kPassWave = scalars(1, {{"waveTime", 0}, {"waveAmplitude", 4}, {"waveFrequency", 8}, {"depthPass", 12}});
const Buffer kVertexWave = scalars(1, {{"waveTime", 0}, {"waveAmplitude", 4}, {"waveFrequency", 8}});

std::vector<TextureAndSampler> litTextures() {
    std::vector<TextureAndSampler> textures = {{0, 0}};
    for (std::uint32_t map = 0; map < 13; ++map) textures.push_back({4 + map, 1});
    return textures;
}

std::vector<ProgramBindings> scenePrograms() {
    const std::vector<TextureAndSampler> imageAtT0 = {{0, 0}};
    // Image passes whose source matches their target in size read texels directly, with no sampler.
    constexpr std::uint32_t direct = platform::hlsl::TextureSamplerPair::kNoSampler;
    return {
        {"Basic_vs", ShaderStage::Vertex, {matrices(0), camera(1)}, {}},
        {"uber_ps", ShaderStage::Pixel, {kLights, kShadows}, litTextures()},
        {"Tree_vs", ShaderStage::Vertex, {}, {}},
        {"Tree_gs", ShaderStage::Geometry, {matrices(0), camera(1)}, {}},
        {"SphereTesselation_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        {"SphereTesselation_hs", ShaderStage::Hull, {kTessellation, kPassWave, matrices(2)}, {}},
        {"SphereTesselation_ds", ShaderStage::Domain, {matrices(0), kPassWave}, {}},
        {"DisplacementMapShader_vs", ShaderStage::Vertex, {matrices(0), camera(1)}, imageAtT0},
        {"SphereManipulationShader_vs", ShaderStage::Vertex, {matrices(0), kVertexWave, camera(2)}, imageAtT0},
        {"Depth_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        {"Depth_ps", ShaderStage::Pixel, {}, {}},
        {"Basic_ps", ShaderStage::Pixel, {}, imageAtT0},
        {"HorizontalBlur_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        {"VerticleBlur_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        {"EdgeDetection_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        {"Glow_vs", ShaderStage::Vertex, {matrices(0)}, {}},
        // The horizontal blur also reads its source's size.
        {"HorizontalBlur_ps", ShaderStage::Pixel, {scalars(0, {{"screenWidth", 0}})}, {{0, 0}, {0, direct}}},
        {"VerticleBlur_ps", ShaderStage::Pixel, {scalars(0, {{"screenHeight", 0}})}, {{0, direct}}},
        {"EdgeDetection_ps", ShaderStage::Pixel, {scalars(0, {{"screenSize", 0}})}, {{0, direct}}},
        {"GlowCalc_ps", ShaderStage::Pixel, {scalars(0, {{"glowColour", 0}})}, {{0, direct}}},
        {"Glow_ps", ShaderStage::Pixel, {scalars(0, {{"glowValue", 0}})}, {{0, direct}, {1, direct}}},
        {"GlowReduce_ps", ShaderStage::Pixel, {}, {{0, 0}, {0, direct}}},
    };
}

class ProgramBindingsTest : public ::testing::TestWithParam<ProgramBindings> {};

TEST_P(ProgramBindingsTest, DeclaresTheRegistersAndOffsetsItsWrappersBind) {
    const ProgramBindings& expected = GetParam();
    const std::optional<CompiledShader> program = readCompiledProgram(expected.file + ".cso");
    ASSERT_TRUE(program) << expected.file << ".cso is missing or not a valid container";
    EXPECT_EQ(program->stage, expected.stage);

    const auto& buffers = program->reflection.constantBuffers;
    ASSERT_EQ(buffers.size(), expected.buffers.size());
    for (std::size_t index = 0; index < buffers.size(); ++index) {
        const Buffer& want = expected.buffers[index];
        SCOPED_TRACE("b" + std::to_string(want.slot));
        EXPECT_EQ(buffers[index].slot, want.slot);
        EXPECT_EQ(buffers[index].size, want.size);
        ASSERT_EQ(buffers[index].members.size(), want.members.size());
        for (std::size_t member = 0; member < want.members.size(); ++member) {
            EXPECT_EQ(buffers[index].members[member].name, want.members[member].name);
            EXPECT_EQ(buffers[index].members[member].offset, want.members[member].offset) << want.members[member].name;
        }
    }

    std::vector<TextureAndSampler> textures;
    for (const auto& pair : program->reflection.textureSamplerPairs) textures.push_back({pair.textureSlot, pair.samplerSlot});
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(textures, expected.textures);
}

INSTANTIATE_TEST_SUITE_P(ScenePrograms, ProgramBindingsTest, ::testing::ValuesIn(scenePrograms()),
                         [](const ::testing::TestParamInfo<ProgramBindings>& info) { return info.param.file; });

}  // namespace
}  // namespace shader_programs
