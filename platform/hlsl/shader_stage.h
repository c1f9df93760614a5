// The six programmable stages of the Direct3D 11 pipeline, and how a stage is named by a
// compile profile ("ps_5_0") or by a shader file's suffix ("Basic_ps.hlsl").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::hlsl {

// The numeric values are stored in compiled containers and select each stage's GL binding range.
enum class ShaderStage : std::uint32_t { Vertex = 0, Hull = 1, Domain = 2, Geometry = 3, Pixel = 4, Compute = 5 };
constexpr std::uint32_t kShaderStageCount = 6;

// "vs", "hs", "ds", "gs", "ps", "cs".
const char* stageAbbreviation(ShaderStage stage);

// A compile profile as D3DCompile documents them: vs/ps/gs_4_0, _4_1 and _5_0, cs_4_0, cs_4_1,
// hs/ds/cs_5_0, and the feature level 9 profiles vs/ps_4_0_level_9_1 and _9_3.
struct ShaderProfile {
    ShaderStage stage = ShaderStage::Vertex;
    unsigned major = 5;
    unsigned minor = 0;
    bool level9 = false;  // *_4_0_level_9_x
};

std::optional<ShaderProfile> parseProfile(const std::string& profile);
std::optional<ShaderStage> stageFromProfile(const std::string& profile);

// The stage named by the "_vs" ... "_cs" suffix of a file name's stem: "dir/Tree_gs.hlsl" is a
// geometry stage.
std::optional<ShaderStage> stageFromFileName(const std::string& path);

}  // namespace platform::hlsl
