/*
 * Computes the drone's texture one texel at a time, with no texel depending on another.
 * makeDroneTexture passes texel centres to paint(), which finds the atlas rectangle holding the
 * point, turns it into coordinates local to that part and returns the part's colour. Within a part
 * the markings are laid over the base in order, so a later mix covers an earlier one. The shapes
 * rely on the projections that the drone model uses for the same rectangles.
 */
#include "drone_texture.h"

#include "drone_atlas.h"
#include "noise.h"

#include <cmath>

namespace assets {
namespace {

namespace atlas = drone_atlas;

const Vec3 kGunmetal{0.14f, 0.14f, 0.16f};
const Vec3 kSeam{0.04f, 0.04f, 0.05f};
const Vec3 kRed{0.78f, 0.05f, 0.03f};
const Vec3 kBlack{0.06f, 0.06f, 0.07f};

float stripe(float value, float centre, float halfWidth) {
    return 1.0f - smoothstep(halfWidth * 0.7f, halfWidth, std::fabs(value - centre));
}

// Hull seen from above or below; x from tail (-1) to nose (+1), z from left (-1) to right (+1).
Vec3 hull(float x, float z, bool top, float grime) {
    // Uses the same exponent, 3, as the hull's shape, so rim is 1 along the hull's outline seen
    // from above. Change kHullExponent in the model and the flank stripe no longer follows the
    // edge.
    const float rim = std::cbrt(std::fabs(x * x * x) + std::fabs(z * z * z));
    Vec3 c = top ? kGunmetal : kGunmetal * 0.7f;
    // Armour plates of slightly different tone, split by seams.
    const int plateX = int(std::floor((x + 1) * 3)), plateZ = z < 0 ? 0 : 1;
    // Six plates along x and two across z. The underside uses rows 2 and 3, so its tones are drawn
    // separately from the top's.
    c = c * (0.9f + 0.2f * latticeHash(plateX, plateZ + (top ? 0 : 2), 17));
    const float seam = std::max({stripe(x, -0.33f, 0.012f), stripe(x, 0.33f, 0.012f), stripe(z, 0.0f, 0.01f)});
    c = mix(c, kSeam, seam);
    if (top) {
        // A red chevron pointing at the nose, vents at the tail.
        const float chevron = x - 0.45f + std::fabs(z) * 0.9f;
        // At z = 0 the band covers x from 0.45 to 0.57, at |z| = 0.5 from 0 to 0.12, so the point
        // is towards the nose.
        if (chevron > 0 && chevron < 0.12f && std::fabs(z) < 0.55f) c = kRed;
        // Slots repeat each 0.06 and fill half of it. x + 1 keeps fmod's argument positive, as a
        // negative one would give a negative remainder and a solid patch.
        if (x < -0.5f && x > -0.8f && std::fabs(z) < 0.45f && std::fmod(x + 1.0f, 0.06f) < 0.03f) c = kSeam;
    } else {
        const float r = std::sqrt(x * x + z * z);
        c = mix(c, kRed, stripe(r, 0.25f, 0.03f));
        if (std::fmod(std::fabs(x) + std::fabs(z), 0.2f) < 0.015f && r > 0.35f) c = c * 0.7f;  // hatching
    }
    // Rivets along the seams.
    if (std::fabs(std::fmod(z + 1.0f, 0.1f) - 0.05f) < 0.012f && (stripe(x, -0.29f, 0.014f) > 0.5f || stripe(x, 0.29f, 0.014f) > 0.5f))
        c = Vec3{0.45f, 0.45f, 0.48f};
    // The flank: dark with a red pinstripe.
    c = mix(c, kBlack, smoothstep(0.86f, 0.9f, rim));
    // Has to follow the black flank, which would otherwise cover it.
    c = mix(c, kRed, stripe(rim, 0.95f, 0.011f));
    return c * (0.9f + 0.2f * grime);
}

// From the centre outwards: core blends into glow by 0.4, glow dims by 0.5, a dark ring lies
// around 0.55 and the housing takes over by 0.62.
Vec3 glowDisc(float r, const Vec3& core, const Vec3& glow, const Vec3& housing) {
    Vec3 c = mix(core, glow, smoothstep(0.0f, 0.4f, r));
    c = mix(c, glow * 0.35f, smoothstep(0.35f, 0.5f, r));
    c = mix(c, kBlack * 0.5f, stripe(r, 0.55f, 0.06f));
    return mix(c, housing, smoothstep(0.58f, 0.62f, r));
}

Vec3 paint(float u, float v, std::uint32_t seed) {
    // The upper bounds are exclusive, so a shared edge has one owner: v = 0.5625 belongs to the
    // motor, not the arm.
    const auto inside = [&](const UvRect& r) { return u >= r.u0 && u < r.u1 && v >= r.v0 && v < r.v1; };
    const auto localS = [&](const UvRect& r) { return (u - r.u0) / (r.u1 - r.u0); };
    const auto localT = [&](const UvRect& r) { return (v - r.v0) / (r.v1 - r.v0); };
    const float grime = tileableFbm(u, v, 16, 4, seed);
    // The frequency along v is 32 times that along u, which draws the noise out into streaks along
    // the arms and struts.
    const float brushed = tileableNoise(u * 16, v * 512, 512, seed + 1);

    if (inside(atlas::kHullTop) || inside(atlas::kHullBottom)) {
        const bool top = inside(atlas::kHullTop);
        const UvRect& r = top ? atlas::kHullTop : atlas::kHullBottom;
        return hull(localS(r) * 2 - 1, localT(r) * 2 - 1, top, grime);
    }
    if (inside(atlas::kArm)) {
        const float s = localS(atlas::kArm);
        Vec3 c = Vec3{0.56f, 0.57f, 0.61f} * (0.85f + 0.15f * brushed);
        c = mix(c, kRed, stripe(s, 0.86f, 0.035f));
        return mix(c, kBlack, 1.0f - smoothstep(0.06f, 0.08f, s));
    }
    if (inside(atlas::kMotor)) {
        const float s = localS(atlas::kMotor), t = localT(atlas::kMotor);
        // 24 cosine periods across the rectangle, one for each cooling fin.
        const float fins = 0.5f + 0.5f * std::cos(s * 2 * kPi * 24);
        Vec3 c = mix(Vec3{0.10f, 0.10f, 0.11f}, Vec3{0.28f, 0.28f, 0.30f}, fins * 0.7f);
        c = mix(c, kRed, stripe(t, 0.5f, 0.09f));
        return mix(c, Vec3{0.70f, 0.70f, 0.73f}, 1.0f - smoothstep(0.1f, 0.14f, t));
    }
    if (inside(atlas::kGuard)) {
        const float s = localS(atlas::kGuard), t = localT(atlas::kGuard);
        // v wraps round the tube, so the two ends of the range form one continuous band.
        const bool outerFace = t < 0.2f || t > 0.8f;
        const bool dash = std::fmod(s * 16, 1.0f) < 0.35f;
        return outerFace && dash ? kRed : kBlack * (0.9f + 0.2f * grime);
    }
    if (inside(atlas::kStrut)) return Vec3{0.32f, 0.33f, 0.35f} * (0.85f + 0.15f * brushed);
    if (inside(atlas::kBlade)) {
        const float s = localS(atlas::kBlade), t = localT(atlas::kBlade);
        // The product of two cosines on crossing diagonals gives a woven pattern between 0 and 1.
        const float weave = 0.5f + 0.5f * std::cos((s * 90 + t * 12) * kPi) * std::cos((s * 90 - t * 12) * kPi);
        Vec3 c = kBlack * (0.8f + 0.5f * weave);
        c = mix(c, Vec3{0.85f, 0.85f, 0.85f}, stripe(s, 0.79f, 0.012f));
        return s > 0.84f ? kRed : c;
    }
    // 1 at the middle of a side and about 1.41 in the corners, which the disc-shaped mappings do
    // not reach.
    const auto radius = [&](const UvRect& r) { return std::hypot(localS(r) * 2 - 1, localT(r) * 2 - 1); };
    if (inside(atlas::kHub)) {
        const float r = radius(atlas::kHub);
        Vec3 c = mix(Vec3{0.72f, 0.72f, 0.75f}, kBlack, smoothstep(0.32f, 0.36f, r));
        return mix(c, kRed, stripe(r, 0.7f, 0.05f));
    }
    if (inside(atlas::kEye)) {
        return glowDisc(radius(atlas::kEye), Vec3{1.0f, 0.9f, 0.75f}, Vec3{0.95f, 0.08f, 0.03f}, kGunmetal);
    }
    if (inside(atlas::kLamp)) {
        // Scaling the radius by 0.8 enlarges the pattern: the dark ring at 0.55 appears at about
        // 0.69.
        return glowDisc(radius(atlas::kLamp) * 0.8f, Vec3{1.0f, 0.45f, 0.3f}, Vec3{0.9f, 0.06f, 0.03f}, kBlack);
    }
    if (inside(atlas::kCanopy)) {
        const float x = localS(atlas::kCanopy) * 2 - 1, z = localT(atlas::kCanopy) * 2 - 1;
        Vec3 c = mix(Vec3{0.16f, 0.04f, 0.05f}, Vec3{0.04f, 0.02f, 0.03f}, clamp01(std::hypot(x, z)));
        // A reflected window streak across the glass.
        return mix(c, Vec3{0.85f, 0.75f, 0.75f}, stripe(x + z * 0.6f, -0.25f, 0.06f) * 0.7f);
    }
    return kGunmetal * 0.6f;
}

}  // namespace

Image makeDroneTexture(int size, std::uint32_t seed) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.set(x, y, paint((float(x) + 0.5f) / size, (float(y) + 0.5f) / size, seed));
    return image;
}

}  // namespace assets
