// Splitting patch-list draws for drivers that cannot take a large one whole.
//
// Mesa's software rasterizers (llvmpipe, softpipe) number the vertices their tessellator
// generates in one draw with 16 bits: past 65535 the primitives name the wrong vertices, which
// shows as spikes and lost patches once many patches are tessellated at high factors. Cutting
// the draw into batches of whole patches, each within the limit even at the highest factor,
// draws the same primitives.
#pragma once

#include <cstdint>

#include "hlsl/reflection.h"

namespace platform::d3d11 {

// The most distinct points the tessellator can generate for one patch of the domain when every
// factor is maxLevel: a triangle's concentric rings, a quad's grid, an isoline set's lines.
std::uint32_t maxDomainPointsPerPatch(hlsl::TessellationDomain domain, std::uint32_t maxLevel);

// Whole patches per draw so that no draw generates more than vertexLimit vertices; at least 1.
std::uint32_t patchesPerBatch(hlsl::TessellationDomain domain, std::uint32_t maxLevel, std::uint32_t vertexLimit);

}  // namespace platform::d3d11
