// The drone's paint: a dark armoured hull with red markings, brushed metal arms, finned motors,
// carbon rotor blades with red tips, black guards and a glowing red camera eye, laid out in the
// rectangles of drone_atlas.h.
#pragma once

#include "image.h"

#include <cstdint>

namespace assets {

Image makeDroneTexture(int size, std::uint32_t seed);

}  // namespace assets
