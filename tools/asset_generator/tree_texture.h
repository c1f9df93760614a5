// A broadleaf tree, trunk and leafy crown, on a transparent background, for drawing on a
// camera-facing quad. Colours are premultiplied by alpha (RGB is 0 wherever alpha is 0), so the
// picture blends correctly with ONE / INV_SRC_ALPHA and keeps clean edges through mipmapping.
#pragma once

#include "image.h"

#include <cstdint>

namespace assets {

// width x (2 * width); the trunk stands on the bottom edge, centred.
Image makeTree(int width, std::uint32_t seed);

}  // namespace assets
