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

// Accepts the Shader Model 4 and 5 profiles D3DCompile documents for each stage:
// vs/ps/gs_4_0, _4_1 and _5_0, hs/ds/cs_5_0.
std::optional<ShaderStage> stageFromProfile(const std::string& profile);

// The stage named by the "_vs" ... "_cs" suffix of a file name's stem: "dir/Tree_gs.hlsl" is a
// geometry stage.
std::optional<ShaderStage> stageFromFileName(const std::string& path);

}  // namespace platform::hlsl
