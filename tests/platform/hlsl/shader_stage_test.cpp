#include <gtest/gtest.h>

#include "hlsl/shader_stage.h"

namespace platform::hlsl {
namespace {

TEST(ShaderStage, ProfilesNameTheStagesOfShaderModels4And5AndFeatureLevel9) {
    const struct {
        const char* profile;
        std::optional<ShaderStage> stage;
    } cases[] = {
        {"vs_4_0", ShaderStage::Vertex},   {"vs_5_0", ShaderStage::Vertex},   {"ps_4_0", ShaderStage::Pixel},
        {"ps_4_1", ShaderStage::Pixel},    {"ps_5_0", ShaderStage::Pixel},    {"gs_4_0", ShaderStage::Geometry},
        {"gs_5_0", ShaderStage::Geometry}, {"hs_5_0", ShaderStage::Hull},     {"ds_5_0", ShaderStage::Domain},
        {"cs_5_0", ShaderStage::Compute},  {"hs_4_0", std::nullopt},          {"cs_4_0", ShaderStage::Compute},
        {"cs_4_1", ShaderStage::Compute},  {"ds_4_1", std::nullopt},
        {"vs_4_0_level_9_1", ShaderStage::Vertex},  {"ps_4_0_level_9_3", ShaderStage::Pixel},
        {"ps_4_0_level_9_2", std::nullopt},         {"gs_4_0_level_9_1", std::nullopt},
        {"vs_4_1_level_9_1", std::nullopt},         {"vs_5_0_level_9_1", std::nullopt},
        {"vs_3_0", std::nullopt},          {"vs_6_0", std::nullopt},          {"xs_5_0", std::nullopt},
        {"vs_5_0 ", std::nullopt},         {"", std::nullopt},                {"VS_5_0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stageFromProfile(c.profile), c.stage) << c.profile;
}

TEST(ShaderStage, FileNameSuffixNamesTheStage) {
    const struct {
        const char* path;
        std::optional<ShaderStage> stage;
    } cases[] = {
        {"Basic_vs.hlsl", ShaderStage::Vertex},
        {"/src/shaders/SphereTesselation_hs.hlsl", ShaderStage::Hull},
        {"SphereTesselation_ds.hlsl", ShaderStage::Domain},
        {"dir.with.dots/Tree_gs.hlsl", ShaderStage::Geometry},
        {"uber_ps.hlsl", ShaderStage::Pixel},
        {"Blur_cs", ShaderStage::Compute},
        {"Basic.hlsl", std::nullopt},
        {"Basic_xs.hlsl", std::nullopt},
        {"vs.hlsl", std::nullopt},
        {"my_vs/shader.hlsl", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stageFromFileName(c.path), c.stage) << c.path;
}

}  // namespace
}  // namespace platform::hlsl
