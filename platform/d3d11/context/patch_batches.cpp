#include "d3d11/context/patch_batches.h"

#include <algorithm>

namespace platform::d3d11 {

std::uint32_t maxDomainPointsPerPatch(hlsl::TessellationDomain domain, std::uint32_t maxLevel) {
    switch (domain) {
        case hlsl::TessellationDomain::Triangle: {
            // Concentric rings of 3 * side points, the side shrinking by 2 from maxLevel; an
            // even level ends in a single centre point instead of a last triangle.
            std::uint32_t points = maxLevel % 2 == 0 ? 1 : 0;
            for (std::int64_t side = maxLevel; side > 0; side -= 2) points += 3 * std::uint32_t(side);
            return points;
        }
        case hlsl::TessellationDomain::Quad: return (maxLevel + 1) * (maxLevel + 1);
        case hlsl::TessellationDomain::Isoline: return maxLevel * (maxLevel + 1);
        case hlsl::TessellationDomain::None: break;
    }
    return (maxLevel + 1) * (maxLevel + 1);
}

std::uint32_t patchesPerBatch(hlsl::TessellationDomain domain, std::uint32_t maxLevel, std::uint32_t vertexLimit) {
    return std::max(1u, vertexLimit / maxDomainPointsPerPatch(domain, maxLevel));
}

}  // namespace platform::d3d11
