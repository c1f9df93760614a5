// The levels below an image of 8-bit, four-channel texels, computed on the CPU: what GenerateMips
// would make of it, without a draw per level on the device. Each level filters the one above
// bilinearly at its texels' centres (a 2x2 box wherever both sides halve exactly, clamped at the
// edges where a side is odd), across and then down, in 1/256ths rounded half up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "textures/pixel_buffer.h"

namespace platform {

// The number of levels of a full chain down to 1x1, as a texture of MipLevels 0 has.
std::uint32_t fullMipCount(std::uint32_t width, std::uint32_t height);

// Levels 1 to the last of a full chain, each tightly packed (width * 4 bytes a row); empty when
// the memory cannot be had. rowPitch is the byte distance between the top level's rows.
std::vector<PixelBuffer> mipLevelsBelow(const std::uint8_t* texels, std::uint32_t width, std::uint32_t height,
                                        std::size_t rowPitch);

}  // namespace platform
