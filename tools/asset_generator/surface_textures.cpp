/*
 * Computes square textures pixel by pixel. Apart from the plain white one, they sample periodic
 * noise at u = x / size and v = y / size, and small offsets to the seed give each noise layer its
 * own pattern. Rock and dirt take two passes: the first fills a height array, lightingFromHeight
 * turns the whole array into light, and the second pass colours each pixel and multiplies by that
 * light. Grass instead lays many short strokes over a noise ground.
 */
#include "surface_textures.h"

#include "noise.h"

#include <cmath>

namespace assets {
namespace {

// Plain distance to the segment, with no wrapping in here: the caller passes unwrapped coordinates
// and wraps only when it writes.
float wrappedSegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float abx = bx - ax, aby = by - ay;
    // Clamping t gives the stroke round ends. The small term in the divisor keeps a zero-length
    // segment from dividing by zero; t is then 0 and the distance is taken to (ax, ay).
    const float t = clamp01(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby + 1e-6f));
    const float dx = px - (ax + abx * t), dy = py - (ay + aby * t);
    return std::sqrt(dx * dx + dy * dy);
}

// Paints one anti-aliased stroke from (ax, ay) to (bx, by) over a tileable image, wrapping.
void paintStroke(Image& image, float ax, float ay, float bx, float by, float halfWidth, const Vec3& colour,
                 float opacity) {
    // The margin of halfWidth + 1 covers the outermost pixels with coverage, which reaches zero at
    // halfWidth + 0.5. The box may run past the image on either side.
    const int x0 = int(std::floor(std::min(ax, bx) - halfWidth - 1)), x1 = int(std::ceil(std::max(ax, bx) + halfWidth + 1));
    const int y0 = int(std::floor(std::min(ay, by) - halfWidth - 1)), y1 = int(std::ceil(std::max(ay, by) + halfWidth + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = wrappedSegmentDistance(float(x) + 0.5f, float(y) + 0.5f, ax, ay, bx, by);
            // Blades thin out towards their tip (b).
            const float coverage = clamp01(halfWidth + 0.5f - d) * opacity;
            if (coverage <= 0) continue;
            // Pixels past one edge land on the opposite one. The added width handles negative x,
            // since -1 % 8 is -1 in C++ and has to become 7.
            const int wx = (x % image.width + image.width) % image.width, wy = (y % image.height + image.height) % image.height;
            image.set(wx, wy, mix(image.colour(wx, wy), colour, coverage));
        }
    }
}

}  // namespace

// Full white, so any colour or light multiplied with it comes through unchanged.
Image makeDefaultDiffuse(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.set(x, y, {1, 1, 1});
    return image;
}

Image makeGrass(int size, std::uint32_t seed) {
    Image image(size, size);
    const Vec3 lush{0.20f, 0.42f, 0.09f}, deep{0.10f, 0.25f, 0.05f}, dry{0.46f, 0.50f, 0.20f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const float patches = tileableFbm(u, v, 3, 4, seed);
            // The blades evaluate this same noise, seed and thresholds at their root. Keep the two
            // in step, or dry blades will no longer grow on dry ground.
            const float dryness = smoothstep(0.15f, 0.55f, tileableFbm(u, v, 5, 3, seed + 7));
            const float grain = tileableFbm(u, v, 64, 2, seed + 13) * 0.08f;
            Vec3 c = mix(deep, lush, clamp01(0.55f + patches));
            c = mix(c, dry, dryness * 0.6f);
            // The grain multiplies the finished colour by roughly 0.92 to 1.08, so it changes
            // brightness and not hue.
            image.set(x, y, c * (1.0f + grain));
        }
    }
    // A carpet of short blades in many greens, denser than the pixels so no ground shows through.
    Random random(seed);
    // One blade for every four pixels. An average blade of 4.75 by about 1.1 pixels covers some
    // five, so together they amount to a little more than one full layer.
    const int blades = size * size / 4;
    for (int i = 0; i < blades; ++i) {
        // Each blade draws its values from one shared sequence, so adding, removing or reordering
        // a draw changes every blade after it.
        const float ax = random.range(0, float(size)), ay = random.range(0, float(size));
        // Length is in pixels, not in fractions of the tile, so a larger texture shows more and
        // relatively finer blades.
        const float angle = random.range(0, 2 * kPi), length = random.range(2.5f, 7.0f);
        const float u = ax / size, v = ay / size;
        const float dryness = smoothstep(0.15f, 0.55f, tileableFbm(u, v, 5, 3, seed + 7));
        const float shade = random.uniform();
        // About 35% of the blades are dark, 45% middle green and 20% light.
        Vec3 colour = shade < 0.35f ? Vec3{0.08f, 0.20f, 0.04f} : shade < 0.8f ? Vec3{0.24f, 0.48f, 0.11f}
                                                                               : Vec3{0.42f, 0.64f, 0.20f};
        colour = mix(colour, Vec3{0.55f, 0.55f, 0.25f}, dryness * random.range(0.2f, 0.7f));
        // The tip may lie outside the image; paintStroke carries it round to the other side. Later
        // blades blend over earlier ones.
        paintStroke(image, ax, ay, ax + std::cos(angle) * length, ay + std::sin(angle) * length, 0.55f, colour,
                    random.range(0.5f, 0.9f));
    }
    return image;
}

Image makeBlueSwirls(int size, std::uint32_t seed) {
    Image image(size, size);
    const Vec3 dark{0.02f, 0.10f, 0.40f}, blue{0.08f, 0.30f, 0.78f}, light{0.40f, 0.66f, 0.98f};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            // Domain warping bends the noise into swirls.
            const float wu = u + 0.12f * tileableFbm(u, v, 2, 3, seed + 1);
            // The shift is itself periodic in u and v, so the warped coordinates still meet at the
            // tile's edges. Separate seeds for the two axes keep the shift from running along one
            // diagonal.
            const float wv = v + 0.12f * tileableFbm(u, v, 2, 3, seed + 2);
            const float swirl = tileableFbm(wu, wv, 3, 5, seed + 3);
            // Folding the noise at zero puts a crest of 1 wherever it changes sign, which traces
            // thin winding lines.
            const float veins = 1.0f - std::fabs(tileableFbm(wu, wv, 4, 4, seed + 4));
            // Full blue is reached at a swirl of about 0.33 and full dark at -0.5.
            Vec3 c = mix(dark, blue, clamp01(0.6f + swirl * 1.2f));
            // The sixth power narrows the lines: 0.9 keeps 0.53 of its strength, but 0.5 only
            // about 0.016.
            c = mix(c, light, std::pow(clamp01(veins), 6.0f) * 0.8f);
            image.set(x, y, c);
        }
    }
    return image;
}

Image makeRock(int size, std::uint32_t seed) {
    Image image(size, size);
    // Height and crack strength are kept for the second pass: lighting needs the finished height
    // array, and the cracks also darken the colour.
    std::vector<float> height(std::size_t(size) * size);
    std::vector<float> crackDepth(height.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const CellSample cells = tileableCells(u, v, 4, seed);
            // Cracks follow the cell borders but fade in and out along them.
            const float crackPresence = smoothstep(-0.1f, 0.2f, tileableFbm(u, v, 6, 3, seed + 5));
            // Two feature points are equally far on a cell border, so the difference is 0 there
            // and the crack strongest. It is gone once the difference reaches 0.05 cell units.
            const float crack = (1.0f - smoothstep(0.0f, 0.05f, cells.secondNearest - cells.nearest)) * crackPresence;
            const float ridged = 1.0f - std::fabs(tileableFbm(u, v, 4, 5, seed + 1));
            const std::size_t i = std::size_t(y) * size + x;
            // Ridges give the main shape, finer noise the roughness, and cracks cut in. The hash
            // of the cell id adds a constant per cell, so neighbouring blocks sit at slightly
            // different levels.
            height[i] = 0.7f * ridged + 0.35f * tileableFbm(u, v, 16, 4, seed + 2) - 0.35f * crack +
                        0.1f * latticeHash(int(cells.cellId), 0, seed);
            crackDepth[i] = crack;
        }
    }
    const std::vector<float> lighting = lightingFromHeight(height, size, size, 6.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const std::size_t i = std::size_t(y) * size + x;
            const float tone = tileableFbm(u, v, 3, 3, seed + 3);
            Vec3 c = mix(Vec3{0.34f, 0.33f, 0.31f}, Vec3{0.55f, 0.53f, 0.49f}, clamp01(0.5f + tone));
            const float lichen = smoothstep(0.25f, 0.5f, tileableFbm(u, v, 6, 4, seed + 4));
            c = mix(c, Vec3{0.42f, 0.45f, 0.26f}, lichen * 0.5f);
            // Cracks are mixed in after the lichen, so they darken it as well.
            c = mix(c, Vec3{0.15f, 0.14f, 0.13f}, crackDepth[i] * 0.6f);
            // A lighting value of 1 keeps the colour and 0 leaves 55% of it, so hollows never turn
            // black from shading alone.
            image.set(x, y, c * (0.55f + 0.45f * lighting[i]));
        }
    }
    return image;
}

Image makeDirt(int size, std::uint32_t seed) {
    Image image(size, size);
    std::vector<float> height(std::size_t(size) * size);
    std::vector<float> pebble(height.size());
    // The id is stored so that the colour pass can give all pixels of one pebble the same tone.
    std::vector<std::uint32_t> pebbleId(height.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const CellSample cells = tileableCells(u, v, 24, seed);
            // Only some cells hold a pebble, of varying size.
            const float radius = latticeHash(int(cells.cellId), 1, seed) < 0.45f ? 0.18f + 0.22f * latticeHash(int(cells.cellId), 2, seed) : 0.0f;
            // Radius 0 marks a cell without a pebble and must skip smoothstep, whose two edges
            // would be equal.
            const float inside = radius > 0 ? smoothstep(radius, radius * 0.6f, cells.nearest) : 0.0f;
            const std::size_t i = std::size_t(y) * size + x;
            pebble[i] = inside;
            pebbleId[i] = cells.cellId;
            // The square root rounds the profile: it climbs steeply at the rim and flattens on
            // top, so an inside value of 0.25 already stands at half height.
            height[i] = 0.3f * tileableFbm(u, v, 8, 5, seed + 1) + 0.5f * std::sqrt(inside);
        }
    }
    const std::vector<float> lighting = lightingFromHeight(height, size, size, 8.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const std::size_t i = std::size_t(y) * size + x;
            const float damp = smoothstep(-0.1f, 0.4f, tileableFbm(u, v, 3, 4, seed + 2));
            Vec3 soil = mix(Vec3{0.42f, 0.30f, 0.19f}, Vec3{0.25f, 0.17f, 0.10f}, damp);
            // The fine grain goes on the soil before the stones are mixed in, so pebbles stay
            // smooth.
            soil = soil * (1.0f + 0.18f * tileableFbm(u, v, 64, 2, seed + 3));
            const float stoneTone = latticeHash(int(pebbleId[i]), 3, seed);
            const Vec3 stone = mix(Vec3{0.40f, 0.37f, 0.33f}, Vec3{0.62f, 0.58f, 0.52f}, stoneTone);
            // The pebble value is fractional near the rim, which blends stone into soil instead of
            // cutting a hard outline.
            const Vec3 c = mix(soil, stone, pebble[i]);
            image.set(x, y, c * (0.5f + 0.5f * lighting[i]));
        }
    }
    return image;
}

Image makeHeightMap(int size, std::uint32_t seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size, v = float(y) / size;
            const float hills = tileableFbm(u, v, 2, 5, seed);
            const float ridges = 1.0f - std::fabs(tileableFbm(u, v, 3, 4, seed + 1));
            // The ridge term adds between about -0.175 and 0.175. With hills at 0 and a ridge
            // crest of 1 the height is 0.45 + 0.35 * 0.5 = 0.625. Sums outside [0, 1] are cut off
            // flat.
            const float h = clamp01(0.45f + 0.55f * hills + 0.35f * (ridges * ridges - 0.5f));
            image.set(x, y, {h, h, h});
        }
    }
    return image;
}

}  // namespace assets
