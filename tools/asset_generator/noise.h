// Deterministic random numbers and tileable noise: every texture is a pure function of its seed,
// and every noise here repeats with a whole-number period so the textures tile without seams.
#pragma once

#include <cstdint>

namespace assets {

// SplitMix64: small, fast, and the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    float uniform();
    float range(float low, float high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state;
};

// A hash of integer lattice coordinates to [0, 1).
float latticeHash(int x, int y, std::uint32_t seed);

// Gradient noise in about [-1, 1], repeating every `period` units in x and y.
float tileableNoise(float x, float y, int period, std::uint32_t seed);

// Sum of `octaves` layers of tileableNoise, each twice the frequency and half the amplitude of
// the one before; the first has `period` cells across the tile. Result in about [-1, 1].
float tileableFbm(float u, float v, int period, int octaves, std::uint32_t seed);

// Cellular noise over a tile of cells x cells feature points, at (u, v) in [0, 1): the distances
// to the nearest and second-nearest feature point, in cell units, and the nearest point's id.
struct CellSample {
    float nearest = 0;
    float secondNearest = 0;
    std::uint32_t cellId = 0;
};
CellSample tileableCells(float u, float v, int cells, std::uint32_t seed);

}  // namespace assets
