// A wall of red bricks in running bond with light mortar joints; tiles seamlessly.
#pragma once

#include "image.h"

#include <cstdint>

namespace assets {

// size must be a multiple of 128: the tile holds four bricks across and eight courses.
Image makeBrickWall(int size, std::uint32_t seed);

}  // namespace assets
