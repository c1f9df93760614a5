#include "hlsl/shader_stage.h"

#include <array>

namespace platform::hlsl {
namespace {

constexpr std::array<const char*, kShaderStageCount> kAbbreviations = {"vs", "hs", "ds", "gs", "ps", "cs"};

std::optional<ShaderStage> stageFromAbbreviation(const std::string& text) {
    for (std::uint32_t i = 0; i < kShaderStageCount; ++i) {
        if (text == kAbbreviations[i]) return static_cast<ShaderStage>(i);
    }
    return std::nullopt;
}

}  // namespace

const char* stageAbbreviation(ShaderStage stage) { return kAbbreviations[static_cast<std::uint32_t>(stage)]; }

std::optional<ShaderProfile> parseProfile(const std::string& profile) {
    if (profile.size() < 6 || profile[2] != '_' || profile[4] != '_') return std::nullopt;
    const std::optional<ShaderStage> stage = stageFromAbbreviation(profile.substr(0, 2));
    if (!stage) return std::nullopt;
    const std::string model = profile.substr(3);
    const bool tessellation = *stage == ShaderStage::Hull || *stage == ShaderStage::Domain;
    const bool vertexOrPixel = *stage == ShaderStage::Vertex || *stage == ShaderStage::Pixel;
    if (model == "5_0") return ShaderProfile{*stage, 5, 0, false};
    if ((model == "4_0" || model == "4_1") && !tessellation) {
        return ShaderProfile{*stage, 4, static_cast<unsigned>(model[2] - '0'), false};
    }
    if ((model == "4_0_level_9_1" || model == "4_0_level_9_3") && vertexOrPixel) {
        return ShaderProfile{*stage, 4, 0, true};
    }
    return std::nullopt;
}

std::optional<ShaderStage> stageFromProfile(const std::string& profile) {
    const std::optional<ShaderProfile> parsed = parseProfile(profile);
    if (!parsed) return std::nullopt;
    return parsed->stage;
}

std::optional<ShaderStage> stageFromFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = stem.find_last_of('.');
    if (dot != std::string::npos) stem.resize(dot);
    if (stem.size() < 4 || stem[stem.size() - 3] != '_') return std::nullopt;
    return stageFromAbbreviation(stem.substr(stem.size() - 2));
}

}  // namespace platform::hlsl
