// Writes a picture as a block-compressed DDS file with its full mip chain (legacy header,
// FourCC DXT1 for BC1 or DXT5 for BC3), the levels made by repeated 2x2 averaging.
#pragma once

#include "image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

enum class BlockFormat { BC1, BC3 };

std::vector<std::uint8_t> encodeDds(const Image& image, BlockFormat format);
bool writeDds(const std::string& path, const Image& image, BlockFormat format);

}  // namespace assets
