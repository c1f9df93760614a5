// Mip levels of each pixel format a DDS file may hold, made together with the texels a shader
// must read from them. Block-compressed levels are built from chosen endpoints and indices and
// their texels worked out by the format's documented interpolation rules, so a decoder that
// swaps endpoints, misreads an index or drops alpha shows.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d11_fixture.h"

namespace texture_test {

struct EncodedLevel {
    std::vector<std::uint8_t> bytes;
    // Rows top to bottom, as Texture2D.Load returns them in RGBA order.
    std::vector<d3d11_test::Rgba8> texels;
};

enum class LevelFormat { Rgba8, Bgra8, Bgrx8, Bc1, Bc2, Bc3 };

// A level of width x height; seed makes levels of one file differ from each other.
EncodedLevel encodeLevel(LevelFormat format, std::uint32_t width, std::uint32_t height, int seed);

}  // namespace texture_test
