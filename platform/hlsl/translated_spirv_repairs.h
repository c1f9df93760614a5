// vkd3d-shader 1.2 selects one component of a vector with an OpVectorShuffle whose result is a
// scalar (in hull shaders, where it writes tessellation factors: a constant vector shuffled with
// the value whose component it means), which SPIR-V does not allow. Each such shuffle becomes the
// OpCompositeExtract it stands for; the module is validated afterwards as always, so a shuffle
// this cannot place is refused there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::hlsl {

// Nothing when the words are not a SPIR-V module.
std::optional<std::vector<std::uint32_t>> withScalarShufflesAsExtracts(const std::vector<std::uint32_t>& words);

}  // namespace platform::hlsl
