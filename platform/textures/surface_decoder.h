// Expands one DDS surface of any DdsFormat into plain RGBA8 pixels (rows top to bottom, no
// padding): block-compressed data is decompressed, BGRA is swizzled, an X8 channel reads as 255.
// Used where pixels must be inspected on the CPU rather than handed to the GPU as they are.
#pragma once

#include "textures/dds_reader.h"

#include <cstdint>
#include <vector>

namespace platform {

// surface must be one produced by parseDds for this format; returns width * height * 4 bytes.
std::vector<std::uint8_t> decodeSurfaceToRgba8(DdsFormat format, const DdsSurface& surface);

}  // namespace platform
