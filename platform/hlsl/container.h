// The compiled-shader container (.cso): a versioned header (magic, version, stage, total size),
// the stage's GLSL and its reflection, all little-endian. Readers validate every count, length
// and enumerated value, and the GLSL and semantic names as text (see container.cpp), so any byte
// sequence either parses into a consistent CompiledShader whose text the driver may be given, or
// is rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hlsl/reflection.h"

namespace platform::hlsl {

constexpr std::uint32_t kContainerMagic = 0x43534C48;  // "HLSC"
constexpr std::uint32_t kContainerVersion = 2;

std::vector<std::uint8_t> writeContainer(const CompiledShader& shader);

// Nothing when the bytes are not a complete, valid container of this version.
std::optional<CompiledShader> readContainer(const void* data, std::size_t size);

}  // namespace platform::hlsl
