/*
 * Produces repeatable random numbers and noise from integer hashing. The noise functions find the
 * lattice cell around a point, wrap the cell's coordinates by the period and hash them, so both
 * edges of a tile see the same lattice values. Fractal noise layers the gradient noise at doubling
 * periods, and cellular noise uses the same hash to scatter one point per cell. Random is
 * separate: it carries state, so its results depend on the order of calls.
 */
#include "noise.h"

#include <cmath>
#include <limits>

namespace assets {

std::uint64_t Random::next() {
    // The odd increment takes the state through all 2^64 values before it repeats; the lines below
    // only scramble a copy.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly. The largest result is (2^24 - 1) / 2^24, so
// rounding can't produce 1.
float Random::uniform() { return float(next() >> 40) / float(1ull << 24); }

namespace {

std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow by definition, so the products are the same
    // everywhere.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

int wrap(int value, int period) {
    const int r = value % period;
    // The remainder takes the sign of the value, so -1 with period 4 gives -1 and is moved to 3.
    // The period must be positive.
    return r < 0 ? r + period : r;
}

// Slope and curvature are zero at t = 0 and t = 1, which hides the cell borders; 0.5 maps to 0.5.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float gradientDot(int ix, int iy, float dx, float dy, int period, std::uint32_t seed) {
    // The hash picks a direction for a unit gradient. Wrapping happens here, so callers pass plain
    // cell coordinates and take offsets from them.
    const float angle = latticeHash(wrap(ix, period), wrap(iy, period), seed) * 6.2831853f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

float latticeHash(int x, int y, std::uint32_t seed) {
    return float(hash3(std::uint32_t(x), std::uint32_t(y), seed) >> 8) / float(1u << 24);
}

float tileableNoise(float x, float y, int period, std::uint32_t seed) {
    // floor, not truncation, keeps the fraction in [0, 1) for negative input: -0.25 lies in cell
    // -1 at 0.75.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    const float n00 = gradientDot(ix, iy, fx, fy, period, seed);
    const float n10 = gradientDot(ix + 1, iy, fx - 1, fy, period, seed);
    const float n01 = gradientDot(ix, iy + 1, fx, fy - 1, period, seed);
    const float n11 = gradientDot(ix + 1, iy + 1, fx - 1, fy - 1, period, seed);
    const float u = fade(fx), v = fade(fy);
    const float top = n00 + (n10 - n00) * u, bottom = n01 + (n11 - n01) * u;
    // Unit gradients reach at most about 0.707 at a cell's centre; the square root of 2 stretches
    // that to 1.
    return 1.41421356f * (top + (bottom - top) * v);
}

float tileableFbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 0.5f, norm = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * tileableNoise(u * float(period), v * float(period), period, seed + std::uint32_t(octave) * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        // Doubling keeps the period whole, so each layer still closes at the tile's edge.
        period *= 2;
    }
    // Three octaves sum to 0.5 + 0.25 + 0.125 = 0.875, which is divided out here. At least one
    // octave is needed, or this is 0 / 0.
    return sum / norm;
}

CellSample tileableCells(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * float(cells), y = v * float(cells);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    CellSample sample;
    sample.nearest = sample.secondNearest = std::numeric_limits<float>::max();
    for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
            // The hash uses the wrapped cell but the position below uses the unwrapped one, so a
            // point from the opposite edge appears next door at its true distance.
            const int gx = wrap(cx + ox, cells), gy = wrap(cy + oy, cells);
            const float px = float(cx + ox) + latticeHash(gx, gy, seed);
            const float py = float(cy + oy) + latticeHash(gx, gy, seed ^ 0x5bd1e995u);
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < sample.nearest) {
                // The old nearest must move down before it is overwritten.
                sample.secondNearest = sample.nearest;
                sample.nearest = d;
                sample.cellId = std::uint32_t(gy * cells + gx);
            } else if (d < sample.secondNearest) {
                sample.secondNearest = d;
            }
        }
    }
    return sample;
}

}  // namespace assets
