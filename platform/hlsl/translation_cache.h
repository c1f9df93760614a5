// Translations of SPIR-V to GLSL kept across runs, in the user's cache directory (see
// common/disk_cache.h). Reading a container validates its SPIR-V and translates it to GLSL with
// the reflection the runtime binds by; a program that starts again creates the same shaders, and
// an entry lets it skip both steps for words already found valid. An entry is keyed by the build
// of the layer that translated it, the stage and the exact SPIR-V words, and holds the GLSL and
// the reflection; one that does not parse back whole is rejected and replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/disk_cache.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

constexpr const char* kTranslationCacheKind = "spirv-glsl";

CacheBytes translationKey(const std::vector<std::uint32_t>& spirv, ShaderStage stage);

// The stored translation of these words, or nothing (no entry, a rejected one, caching off).
std::optional<CompiledShader> loadTranslation(const std::vector<std::uint32_t>& spirv, ShaderStage stage);
// Stores the translation of shader.spirv; its SPIR-V must have passed validation.
void storeTranslation(const CompiledShader& shader);

}  // namespace platform::hlsl
