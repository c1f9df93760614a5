// A triangle mesh assembled from parametric surfaces, and its output as OBJ text in the subset
// the renderer reads: v, vt and vn lines and triangles with position/texture/normal on every
// corner.
#pragma once

#include "vector_math.h"

#include <functional>
#include <string>
#include <vector>

namespace assets {

struct MeshVertex {
    Vec3 position;
    Vec2 uv;
    Vec3 normal;
};

// A rectangle of texture space; (0, 0) is the top-left corner of the picture.
struct UvRect {
    float u0, v0, u1, v1;
    Vec2 at(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;  // outward, unit length
};

class Mesh {
public:
    // Samples surface(s, t) over [0, 1]^2 on a grid of segmentsS x segmentsT cells, places it and
    // adds two triangles per cell. Each triangle is wound counter-clockwise around its outward
    // normal; triangles with no area (at a pole) are left out.
    void addSurface(int segmentsS, int segmentsT, const std::function<SurfacePoint(float s, float t)>& surface,
                    const std::function<Vec2(float s, float t, const SurfacePoint& local)>& uv,
                    const Placement& placement);

    // Scales every position uniformly about the origin; normals keep their directions.
    void scale(float factor);

    const std::vector<MeshVertex>& corners() const { return triangleCorners; }
    std::size_t triangleCount() const { return triangleCorners.size() / 3; }
    // Shared positions, texture coordinates and normals are written once each.
    std::string toObj(const std::string& comment) const;

private:
    void addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);

    std::vector<MeshVertex> triangleCorners;
};

// Surfaces in their local frame, parameters (s, t) in [0, 1].
SurfacePoint ellipsoidPoint(const Vec3& radii, float s, float t, float latitudeFrom = -kPi / 2, float latitudeTo = kPi / 2);
// A superellipsoid |x/rx|^e + |y/ry|^e + |z/rz|^e = 1: exponent 2 is an ellipsoid, larger ones square it off.
SurfacePoint superellipsoidPoint(const Vec3& radii, float exponent, float s, float t);
// Side of a cylinder along +y from y = 0 to y = height; s goes around, t along.
SurfacePoint cylinderSidePoint(float radius, float height, float s, float t);
// Flat disc of the cylinder's end at y = height facing +y (up = true) or at y = 0 facing -y.
SurfacePoint discPoint(float radius, float height, bool up, float s, float t);
// A ring of tube radius `tube` around the y axis at distance `major`; s around the ring, t around the tube.
SurfacePoint torusPoint(float major, float tube, float s, float t);

}  // namespace assets
