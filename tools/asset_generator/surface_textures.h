// The ground and surface textures of the scene: each a pure function of its seed and size, and
// all but the default texture and the height map tile seamlessly.
#pragma once

#include "image.h"

#include <cstdint>

namespace assets {

Image makeDefaultDiffuse(int size);
// Meadow grass seen from above: patches of lush and dry green under a carpet of short blades.
Image makeGrass(int size, std::uint32_t seed);
// Deep blue with lighter swirls, for the wave-deformed sphere.
Image makeBlueSwirls(int size, std::uint32_t seed);
// Grey stone with cracks and a little lichen.
Image makeRock(int size, std::uint32_t seed);
// Brown soil with pebbles.
Image makeDirt(int size, std::uint32_t seed);
// Rolling hills and ridges as grey levels, dark low and bright high.
Image makeHeightMap(int size, std::uint32_t seed);

}  // namespace assets
