// Expands one DDS surface of the common 8-bit formats into plain RGBA8 pixels (rows top to bottom, no
// padding): block-compressed data is decompressed, BGRA is swizzled, an X8 channel reads as 255.
// Used where pixels must be inspected on the CPU rather than handed to the GPU as they are.
#pragma once

#include "textures/dds_reader.h"

#include <cstdint>
#include <vector>

namespace platform {

// True for the formats decodeSurfaceToRgba8 expands: BC1 to BC3 and the 8-bit RGBA, BGRA and
// BGRX formats, linear or sRGB.
bool decodesToRgba8(DdsFormat format);

// surface must be one produced by parseDds for this format; returns width * height * 4 bytes
// (of the first depth slice), or nothing for a format decodesToRgba8 refuses.
std::vector<std::uint8_t> decodeSurfaceToRgba8(DdsFormat format, const DdsSurface& surface);

}  // namespace platform
