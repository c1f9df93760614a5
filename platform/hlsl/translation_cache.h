// Translations of SPIR-V to GLSL kept across runs, in the user's cache directory (see
// common/disk_cache.h). Reading a container validates its SPIR-V and translates it to GLSL with
// the reflection the runtime binds by; a program that starts again creates the same shaders, and
// an entry lets it skip both steps for words already found valid. An entry is keyed by the build
// of the layer that translated it, the stage and the exact SPIR-V words, and holds the GLSL and
// the reflection; one that does not parse back whole is rejected and replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/disk_cache.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

constexpr const char* kTranslationCacheKind = "spirv-glsl";
// Translations of shader bytecode (fxc's SHDR/SHEX parts), keyed by the container's exact bytes;
// an entry holds the SPIR-V the bytecode became as well.
constexpr const char* kBytecodeTranslationCacheKind = "dxbc-glsl";

CacheBytes translationKey(const std::vector<std::uint32_t>& spirv, ShaderStage stage);

// The stored translation of these words, or nothing (no entry, a rejected one, caching off).
std::optional<CompiledShader> loadTranslation(const std::vector<std::uint32_t>& spirv, ShaderStage stage);
// Stores the translation of shader.spirv; its SPIR-V must have passed validation.
void storeTranslation(const CompiledShader& shader);

std::optional<CompiledShader> loadBytecodeTranslation(const void* container, std::size_t size, ShaderStage stage);
// Stores the translation of the container's bytecode; its SPIR-V must have passed validation.
void storeBytecodeTranslation(const void* container, std::size_t size, const CompiledShader& shader);

}  // namespace platform::hlsl
