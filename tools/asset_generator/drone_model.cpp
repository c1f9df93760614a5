/*
 * Assembles the drone as one Mesh out of parametric surfaces. The helpers hand addSurface a
 * function from (s, t) to a surface point, a function from that sample to a texture coordinate,
 * and a Placement that sets the part in the model. Texture coordinates pass through inset() into a
 * rectangle of drone_atlas, so shape and paint must keep the same orientation. makeDroneModel
 * calls the helpers and scales last, so the sizes in the helpers are those before doubling.
 */
#include "drone_model.h"

#include "drone_atlas.h"

#include <cmath>

namespace assets {
namespace {

namespace atlas = drone_atlas;

// Keeps samples a little inside their rectangle so mipmaps do not bleed in a neighbour's paint.
Vec2 inset(const UvRect& rect, float s, float t) {
    // Clamping first absorbs ratios that rounding pushes just past 0 or 1; the result then spans
    // 0.03 to 0.97 of the rectangle.
    return rect.at(0.03f + 0.94f * clamp01(s), 0.03f + 0.94f * clamp01(t));
}

const Vec3 kHullRadii{0.34f, 0.09f, 0.20f};
constexpr float kHullExponent = 3.0f;
constexpr float kDroneScale = 2.0f;
// Heights are relative to the rotor pod's centre, which lies on the arm's axis: the motor spans y
// -0.03 to 0.05 and the rotor plane is at 0.085.
constexpr float kMotorRadius = 0.055f, kMotorBottom = -0.03f, kMotorHeight = 0.08f;
constexpr float kRotorHeight = 0.085f, kGuardRadius = 0.30f;

void addHull(Mesh& mesh) {
    // Upper and lower halves take their paint from the views from above and below.
    for (bool top : {true, false}) {
        const UvRect& rect = top ? atlas::kHullTop : atlas::kHullBottom;
        mesh.addSurface(32, 8,
                        [top](float s, float t) {
                            // The top takes the upper half of the t range and the bottom the lower
                            // half, so both surfaces meet at 0.5 while each keeps its own
                            // rectangle.
                            return superellipsoidPoint(kHullRadii, kHullExponent, s, top ? 0.5f + 0.5f * t : 0.5f * t);
                        },
                        [&rect](float, float, const SurfacePoint& p) {
                            // Projects straight down the y axis: x from -0.34 to 0.34 becomes 0 to
                            // 1, which puts the nose at the right of the rectangle.
                            return inset(rect, 0.5f + 0.5f * p.position.x / kHullRadii.x, 0.5f + 0.5f * p.position.z / kHullRadii.z);
                        },
                        Placement{});
    }
    const Vec3 canopyRadii{0.15f, 0.07f, 0.11f};
    // Only the upper dome is built. Its base at y 0.06 is sunk below the hull's crown at 0.09,
    // which hides the open rim, and its apex reaches 0.13.
    mesh.addSurface(24, 6, [&](float s, float t) { return ellipsoidPoint(canopyRadii, s, t, 0.0f, kPi / 2); },
                    [&](float, float, const SurfacePoint& p) {
                        return inset(atlas::kCanopy, 0.5f + 0.5f * p.position.x / canopyRadii.x,
                                     0.5f + 0.5f * p.position.z / canopyRadii.z);
                    },
                    Placement::at({0.03f, 0.06f, 0.0f}));
    // The camera eye, looking ahead along +x.
    const float eyeRadius = 0.055f;
    mesh.addSurface(16, 10, [&](float s, float t) { return ellipsoidPoint({eyeRadius, eyeRadius, eyeRadius}, s, t); },
                    [&](float, float, const SurfacePoint& p) {
                        // Uses the normal as seen from ahead: the point facing +x has y = z = 0
                        // and gets the centre of the disc. The minus sign puts the upper side at
                        // the top, as v grows downwards.
                        return inset(atlas::kEye, 0.5f + 0.5f * p.normal.z, 0.5f - 0.5f * p.normal.y);
                    },
                    Placement::at({0.31f, -0.03f, 0.0f}));
}

// Builds the side wall only, so a visible end needs its own addDisc. The two points must differ,
// because their difference gives the axis.
void addCylinder(Mesh& mesh, float radius, const Vec3& from, const Vec3& to, int segments, const UvRect& rect) {
    // The qualified name is needed because the local variable hides the function length().
    const float length = ::assets::length(to - from);
    mesh.addSurface(segments, 1, [&](float s, float t) { return cylinderSidePoint(radius, length, s, t); },
                    [&](float s, float t, const SurfacePoint&) { return inset(rect, t, s); },
                    Placement::alongY(from, to - from));
}

void addDisc(Mesh& mesh, float radius, float height, bool up, const Placement& placement, int segments, const UvRect& rect) {
    mesh.addSurface(segments, 1, [&](float s, float t) { return discPoint(radius, height, up, s, t); },
                    [&](float, float, const SurfacePoint& p) {
                        // Flat projection: the disc's centre takes the middle of the rectangle and
                        // its rim the largest circle that inset() allows.
                        return inset(rect, 0.5f + 0.5f * p.position.x / radius, 0.5f + 0.5f * p.position.z / radius);
                    },
                    placement);
}

void addBlade(Mesh& mesh, const Vec3& hub, float angle) {
    // A long flattened superellipsoid from the hub outwards, pitched about its own length.
    const Vec3 radii{0.125f, 0.005f, 0.022f};
    const float pitch = 0.18f;
    Placement placement = Placement::turnedAboutY(hub, angle);
    // Copies of the unpitched axes; yAxis is overwritten first, and the new zAxis still needs the
    // old one.
    const Vec3 along = placement.xAxis, up = placement.yAxis, across = placement.zAxis;
    // Turns the two axes across the blade by 0.18 radians, about 10 degrees. Both formulas must
    // change together or the axes stop being perpendicular.
    placement.yAxis = up * std::cos(pitch) + across * std::sin(pitch);
    placement.zAxis = across * std::cos(pitch) - up * std::sin(pitch);
    // Moves the blade's middle out by 0.14, so it reaches from 0.015 to 0.265 from the hub and
    // clears the guard ring, whose inner edge is at 0.288.
    placement.origin = hub + along * (radii.x + 0.015f);
    mesh.addSurface(10, 6, [&](float s, float t) { return superellipsoidPoint(radii, 4.0f, s, t); },
                    [&](float, float, const SurfacePoint& p) {
                        return inset(atlas::kBlade, 0.5f + 0.5f * p.position.x / radii.x, 0.5f + 0.5f * p.position.z / radii.z);
                    },
                    placement);
}

void addRotorPod(Mesh& mesh, const Vec3& centre, float rotorAngle) {
    const Placement motor = Placement::at(centre + Vec3{0, kMotorBottom, 0});
    // t is flipped because the motor's paint runs from top to bottom while the cylinder is built
    // upwards.
    mesh.addSurface(24, 1, [](float s, float t) { return cylinderSidePoint(kMotorRadius, kMotorHeight, s, t); },
                    [](float s, float t, const SurfacePoint&) { return inset(atlas::kMotor, s, 1.0f - t); }, motor);
    addDisc(mesh, kMotorRadius, kMotorHeight, true, motor, 24, atlas::kHub);
    addDisc(mesh, kMotorRadius, 0.0f, false, motor, 24, atlas::kHub);

    // Hub shaft up to the rotor plane, and the two blades.
    const Placement shaft = Placement::at(centre + Vec3{0, kMotorBottom + kMotorHeight, 0});
    // 0.095 - 0.05 = 0.045: the shaft ends 0.01 above the rotor plane, so its cap sits over the
    // blade roots.
    const float shaftHeight = kRotorHeight + 0.01f - (kMotorBottom + kMotorHeight);
    mesh.addSurface(12, 1, [&](float s, float t) { return cylinderSidePoint(0.018f, shaftHeight, s, t); },
                    [](float s, float t, const SurfacePoint&) { return inset(atlas::kStrut, t, s); }, shaft);
    addDisc(mesh, 0.018f, shaftHeight, true, shaft, 12, atlas::kHub);
    for (int blade = 0; blade < 2; ++blade) addBlade(mesh, centre + Vec3{0, kRotorHeight, 0}, rotorAngle + kPi * blade);

    // The guard ring and the struts that hold it to the motor.
    mesh.addSurface(36, 6, [](float s, float t) { return torusPoint(kGuardRadius, 0.012f, s, t); },
                    [](float s, float t, const SurfacePoint&) { return inset(atlas::kGuard, s, t); },
                    Placement::at(centre + Vec3{0, kRotorHeight, 0}));
    for (int strut = 0; strut < 3; ++strut) {
        // The half step places the struts 60, 180 and 300 degrees on from rotorAngle.
        const float a = rotorAngle + 2 * kPi * (float(strut) + 0.5f) / 3;
        // A positive turn about +y carries +x towards -z in a right-handed frame, hence the minus
        // sign.
        const Vec3 out{std::cos(a), 0, -std::sin(a)};
        // Starts at 0.9 of the motor's radius so that the open end is buried in the motor, then
        // climbs to the middle of the guard's tube.
        addCylinder(mesh, 0.007f, centre + out * (kMotorRadius * 0.9f) + Vec3{0, kMotorBottom + 0.01f, 0},
                    centre + out * kGuardRadius + Vec3{0, kRotorHeight, 0}, 8, atlas::kStrut);
    }

    // A red lamp under the motor.
    const float lampRadius = 0.02f;
    mesh.addSurface(8, 4, [&](float s, float t) { return ellipsoidPoint({lampRadius, lampRadius, lampRadius}, s, t); },
                    [](float, float, const SurfacePoint& p) { return inset(atlas::kLamp, 0.5f + 0.5f * p.normal.x, 0.5f + 0.5f * p.normal.z); },
                    Placement::at(centre + Vec3{0, kMotorBottom - 0.01f, 0}));
}

void addLandingGear(Mesh& mesh) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 front{0.26f, -0.2f, 0.15f * side}, back{-0.26f, -0.2f, 0.15f * side};
        addCylinder(mesh, 0.012f, back, front, 10, atlas::kStrut);
        for (const Vec3& end : {front, back}) {
            // The axis points away from the other end of the skid, so the cap faces outwards:
            // towards +x at the front and -x at the back.
            const Placement cap = Placement::alongY(end, end.x > 0 ? front - back : back - front);
            addDisc(mesh, 0.012f, 0.0f, true, cap, 10, atlas::kStrut);
        }
        for (float x : {-0.14f, 0.14f}) {
            // The legs start inside the hull and splay on the way down: x goes from 0.14 to 0.168
            // and z from 0.08 to 0.15.
            addCylinder(mesh, 0.01f, {x, -0.04f, 0.08f * side}, {x * 1.2f, -0.2f, 0.15f * side}, 8, atlas::kStrut);
        }
    }
}

}  // namespace

Mesh makeDroneModel() {
    Mesh mesh;
    addHull(mesh);
    // Arms on the diagonals; each rotor starts at its own angle so the four do not look cloned.
    const float rotorAngles[4] = {0.35f, 1.2f, 2.1f, 2.7f};
    for (int arm = 0; arm < 4; ++arm) {
        const float a = kPi / 4 + kPi / 2 * float(arm);
        const Vec3 direction{std::cos(a), 0, -std::sin(a)};
        // Neighbouring motors end up about 1.02 apart, which leaves room between guard rings that
        // are 0.624 wide.
        const Vec3 motorCentre = direction * 0.72f;
        // Both open ends are hidden: the arm starts at 0.12, inside the hull, and stops at 0.6925,
        // inside the motor's wall at 0.665.
        addCylinder(mesh, 0.024f, direction * 0.12f + Vec3{0, 0.0f, 0}, motorCentre + Vec3{0, 0.0f, 0} - direction * kMotorRadius * 0.5f,
                    12, atlas::kArm);
        addRotorPod(mesh, motorCentre, rotorAngles[arm]);
    }
    addLandingGear(mesh);
    // Modelled about 1.6 units across; the scene flies it at a size that reads from the start view.
    mesh.scale(kDroneScale);
    return mesh;
}

}  // namespace assets
