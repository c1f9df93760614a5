// What vkd3d-shader 1.2 writes into SPIR-V that SPIR-V does not allow, mended before the module
// is validated (as always; whatever this cannot mend is refused there):
// - one component of a vector selected with an OpVectorShuffle whose result is a scalar (in hull
//   shaders, where it writes tessellation factors: a constant vector shuffled with the value whose
//   component it means) becomes the OpCompositeExtract it stands for;
// - component 0 extracted from a scalar (a typed buffer UAV's load) is that scalar, copied;
// - a decoration repeated word for word (the ArrayStride of a runtime array that two buffers
//   share, in shaders with a UAV counter) is kept once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::hlsl {

// Nothing when the words are not a SPIR-V module.
std::optional<std::vector<std::uint32_t>> repairTranslatedSpirv(const std::vector<std::uint32_t>& words);

}  // namespace platform::hlsl
