/*
 * Paints a tree onto an enlarged canvas and averages it down to width x 2 * width pixels with
 * alpha. All lengths are given in units of a 256 x 512 picture and multiplied by s, with y running
 * down. Each part hands an inside test and a colour function to paintShape, which overwrites
 * pixels outright, so painting order decides what hides what: trunk, then limbs, then leaves from
 * back to front. One Random runs through limbs and crown, so an extra draw in the first changes
 * the second.
 */
#include "tree_texture.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

// The tree is painted at this many times the output size and averaged down, which gives every
// edge its anti-aliasing.
constexpr int kSupersampling = 4;

// Paints an opaque colour over a premultiplied canvas where the coverage test holds.
template <typename Inside, typename Shade>
void paintShape(Image& canvas, float x0, float y0, float x1, float y1, Inside inside, Shade shade) {
    // Only pixels in this box are tested, so callers must pass bounds that enclose the whole
    // shape. Clamping lets shapes hang over the canvas edge.
    const int ix0 = std::max(0, int(x0)), iy0 = std::max(0, int(y0));
    const int ix1 = std::min(canvas.width - 1, int(x1) + 1), iy1 = std::min(canvas.height - 1, int(y1) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // The colour function runs only where the test holds, so it may rely on that, for
            // example when dividing by a width.
            if (inside(px, py)) canvas.set(x, y, shade(px, py), 1.0f);
        }
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by, float& t) {
    const float abx = bx - ax, aby = by - ay;
    // The ends must differ, as there is no guard against a zero length here. t is handed back
    // because limbs use it to taper, 0 at the base and 1 at the tip.
    t = clamp01(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby));
    const float dx = px - (ax + abx * t), dy = py - (ay + aby * t);
    return std::sqrt(dx * dx + dy * dy);
}

// across is the position over the width of the wood, from -1 at the left edge to 1 at the right.
// Brightness peaks at -0.35 with a factor of 1.1 and falls to about 0.6 at the right edge.
Vec3 bark(float px, float py, float across, float scale, std::uint32_t seed) {
    // Lit from the left: bright on the left flank, dark on the right.
    const float light = 0.5f + 0.5f * std::cos((across + 0.35f) * kPi * 0.5f);
    // Cells are 3 units wide and 40 high, so the noise stretches into upright streaks. The huge
    // period means the pattern doesn't repeat within the canvas.
    const float streaks = tileableNoise(px / (3.0f * scale), py / (40.0f * scale), 1 << 20, seed);
    const Vec3 base = mix(Vec3{0.22f, 0.14f, 0.08f}, Vec3{0.42f, 0.30f, 0.19f}, clamp01(0.5f + 0.6f * streaks));
    return base * (0.45f + 0.65f * light);
}

void paintTrunkAndBranches(Image& canvas, float s, std::uint32_t seed, Random& random) {
    const float centre = canvas.width * 0.5f, ground = float(canvas.height) - 1.0f * s, top = 250.0f * s;
    const auto halfWidth = [&](float y) {
        // t is 0 at the ground and 1 at the trunk's top. The half width shrinks from 15 + 12 = 27
        // units to 8; the root flare has died out by t = 1/6.
        const float t = clamp01((ground - y) / (ground - top));
        const float flare = std::pow(1.0f - std::min(1.0f, t * 6.0f), 2.0f) * 12.0f;
        return s * (15.0f - 7.0f * t + flare);
    };
    // The trunk sways by up to 4 units and passes through the centre at the ground. With the 27 of
    // the flare that makes 31, within the 40 units allowed in the bounds below.
    const auto midline = [&](float y) { return centre + s * 4.0f * std::sin((ground - y) / (60.0f * s)); };
    paintShape(canvas, centre - 40 * s, top, centre + 40 * s, ground,
               [&](float px, float py) { return py >= top && std::fabs(px - midline(py)) <= halfWidth(py); },
               [&](float px, float py) { return bark(px, py, (px - midline(py)) / halfWidth(py), s, seed); });

    // Limbs from the upper trunk into the crown.
    for (int i = 0; i < 6; ++i) {
        // Starts below the trunk's top at 250 units, so every limb grows out of wood that is
        // already painted.
        const float startY = s * random.range(255, 320);
        const float side = i % 2 ? 1.0f : -1.0f;
        const float ax = midline(startY), ay = startY;
        const float bx = ax + side * s * random.range(35, 75), by = ay - s * random.range(50, 110);
        const float baseWidth = s * random.range(3.5f, 6.0f);
        paintShape(canvas, std::min(ax, bx) - baseWidth, by - baseWidth, std::max(ax, bx) + baseWidth, ay + baseWidth,
                   [&](float px, float py) {
                       float t;
                       // The limb narrows to 30% of its base width at the tip. The colour function
                       // repeats this taper and has to match it, so that the value passed to bark
                       // stays between -1 and 1.
                       return segmentDistance(px, py, ax, ay, bx, by, t) <= baseWidth * (1.0f - 0.7f * t);
                   },
                   [&](float px, float py) {
                       float t;
                       const float d = segmentDistance(px, py, ax, ay, bx, by, t);
                       return bark(px, py, d / (baseWidth * (1.0f - 0.7f * t)) * -side, s, seed);
                   });
    }
}

struct Lobe {
    float x, y, radius;
};

struct Leaf {
    float x, y, depth, angle, length, width;
};

void paintCrown(Image& canvas, float s, Random& random) {
    // The crown is a cluster of overlapping round lobes; leaves fill it, back ones first.
    const float cx = canvas.width * 0.5f, cy = 190.0f * s;
    // Two large lobes fill the middle; nine smaller ones follow in a ring, 40 degrees apart with a
    // little jitter, and make the outline uneven.
    std::vector<Lobe> lobes = {{cx, cy, 85 * s}, {cx, cy - 60 * s, 70 * s}};
    for (int i = 0; i < 9; ++i) {
        const float angle = 2 * kPi * float(i) / 9 + random.range(-0.2f, 0.2f);
        lobes.push_back({cx + std::cos(angle) * 72 * s, cy + std::sin(angle) * 85 * s, random.range(38, 50) * s});
    }
    const auto crownDepth = [&](float x, float y) {
        // Takes the deepest value over all lobes, so the crown is their union. At 60% of a lobe's
        // radius the depth is 0.4; outside every lobe it is negative.
        float best = -1;
        for (const Lobe& lobe : lobes) {
            const float d = std::hypot(x - lobe.x, y - lobe.y) / lobe.radius;
            best = std::max(best, 1.0f - d);
        }
        return best;  // > 0 inside the crown, larger nearer a lobe's centre
    };

    std::vector<Leaf> leaves;
    const float left = cx - 128 * s, right = cx + 128 * s, topY = cy - 160 * s, bottomY = cy + 160 * s;
    // Points are thrown into a box around the crown and rejected until 9000 fall inside a lobe.
    // The number is fixed because leaf sizes scale with s, so the density looks the same at any
    // width.
    while (leaves.size() < 9000) {
        const float x = random.range(left, right), y = random.range(topY, bottomY);
        const float inside = crownDepth(x, y);
        if (inside <= 0) continue;
        // Depth towards the viewer: leaves deep in a lobe may be near or far, edge leaves are mid.
        leaves.push_back({x, y, random.range(0, 1) * std::sqrt(inside), random.range(0, kPi),
                          random.range(4.0f, 7.5f) * s, random.range(2.0f, 3.2f) * s});
    }
    // paintShape overwrites, so the leaves with the greatest depth value must come last to end up
    // in front. The hue draws below follow this sorted order too.
    std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) { return a.depth < b.depth; });

    // Points left, up and towards the viewer; y is negative because it runs down the picture. The
    // left side agrees with the light on the bark.
    const Vec3 sun = normalize({-0.55f, -0.6f, 0.6f});
    for (const Leaf& leaf : leaves) {
        // Light as on a sphere enclosing the crown, darker in its depths.
        const Vec3 normal = normalize({(leaf.x - cx) / (130 * s), (leaf.y - cy) / (165 * s), 0.3f + leaf.depth});
        const float light = 0.35f + 0.65f * std::max(0.0f, dot(normal, sun));
        const float hueShift = random.uniform();
        Vec3 colour = mix(Vec3{0.10f, 0.30f, 0.06f}, Vec3{0.28f, 0.50f, 0.12f}, hueShift);
        // One leaf in ten gets a yellowish tint.
        colour = mix(colour, Vec3{0.45f, 0.55f, 0.15f}, hueShift > 0.9f ? 0.5f : 0.0f);
        // The depth factor runs from 0.55 at the back to at most 1.15 in front, which gives the
        // crown its dark gaps.
        colour = colour * (light * (0.55f + 0.6f * leaf.depth));
        const float ca = std::cos(leaf.angle), sa = std::sin(leaf.angle);
        // length is the longer half axis, at least 4 units against at most 3.2 for width, so this
        // reach encloses the ellipse at any angle.
        const float reach = leaf.length + 1;
        paintShape(canvas, leaf.x - reach, leaf.y - reach, leaf.x + reach, leaf.y + reach,
                   [&](float px, float py) {
                       // Turns the pixel into the leaf's own axes and divides by the half axes, so
                       // the outline becomes the unit circle.
                       const float u = ((px - leaf.x) * ca + (py - leaf.y) * sa) / leaf.length;
                       const float v = (-(px - leaf.x) * sa + (py - leaf.y) * ca) / leaf.width;
                       return u * u + v * v <= 1.0f;
                   },
                   [&](float px, float py) {
                       const float v = (-(px - leaf.x) * sa + (py - leaf.y) * ca) / leaf.width;
                       return colour * (1.0f + 0.15f * v);  // a midrib crease
                   });
    }
}

}  // namespace

Image makeTree(int width, std::uint32_t seed) {
    // Canvas pixels per design unit: width 256 gives 4, for a canvas of 1024 x 2048.
    const float s = float(kSupersampling) * float(width) / 256.0f;
    Image canvas(width * kSupersampling, width * 2 * kSupersampling);
    Random random(seed);
    // The trunk has to come first, so that the crown covers the limbs and the upper trunk.
    paintTrunkAndBranches(canvas, s, seed, random);
    paintCrown(canvas, s, random);
    // The canvas holds opaque pixels or untouched zeros, so its average is premultiplied colour.
    for (int factor = kSupersampling; factor > 1; factor /= 2) canvas = canvas.halved();
    return canvas;
}

}  // namespace assets
