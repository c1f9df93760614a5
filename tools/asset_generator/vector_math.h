// The small vector algebra the generator's geometry and shading need.
#pragma once

#include <algorithm>
#include <cmath>

namespace assets {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 normalize(const Vec3& v) {
    const float l = length(v);
    return l > 0 ? v * (1.0f / l) : v;
}
inline Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
inline float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// A rotation followed by a translation; rows of the matrix are the images of the axes.
struct Placement {
    Vec3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
    Vec3 origin;

    Vec3 direction(const Vec3& v) const { return xAxis * v.x + yAxis * v.y + zAxis * v.z; }
    Vec3 point(const Vec3& v) const { return origin + direction(v); }

    static Placement at(const Vec3& origin) {
        Placement p;
        p.origin = origin;
        return p;
    }
    // Local y becomes `up`; local x and z complete a right-handed frame.
    static Placement alongY(const Vec3& origin, const Vec3& up) {
        Placement p;
        p.origin = origin;
        p.yAxis = normalize(up);
        const Vec3 helper = std::fabs(p.yAxis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        p.xAxis = normalize(cross(p.yAxis, helper));
        p.zAxis = cross(p.xAxis, p.yAxis);
        return p;
    }
    // Turned by `angle` radians about the vertical axis (counter-clockwise seen from above).
    static Placement turnedAboutY(const Vec3& origin, float angle) {
        Placement p;
        p.origin = origin;
        p.xAxis = {std::cos(angle), 0, -std::sin(angle)};
        p.zAxis = {std::sin(angle), 0, std::cos(angle)};
        return p;
    }
};

}  // namespace assets
