/*
 * Samples parametric surfaces into a flat list of triangle corners and prints that list as indexed
 * OBJ text. A surface function gives a local position and unit normal for (s, t); addSurface
 * places and rounds these on a grid, and addTriangle drops flat triangles and fixes the winding
 * from the normals. The list holds three full corners per triangle with nothing shared. Sharing is
 * worked out in toObj, where corners whose printed numbers match get the same index.
 */
#include "mesh.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace assets {
namespace {

// Positions are written with five decimals; rounding them first lets the winding and area tests
// below judge exactly the triangles that the file will hold.
Vec3 quantized(const Vec3& v) {
    // Working in double keeps the product with 1e5 from being rounded to float before lround sees
    // it: 0.123456 becomes 12345.6, then 12346, then 0.12346. Going through an integer also turns
    // -0.0 and tiny negatives into plain zero, so they print the same as zero.
    const auto round = [](float value) { return float(std::lround(double(value) * 1e5) / 1e5); };
    return {round(v.x), round(v.y), round(v.z)};
}

}  // namespace

void Mesh::addSurface(int segmentsS, int segmentsT, const std::function<SurfacePoint(float, float)>& surface,
                      const std::function<Vec2(float, float, const SurfacePoint&)>& uv, const Placement& placement) {
    std::vector<MeshVertex> grid;
    // Both ends are included, so a closed surface gets its seam column twice, at s = 0 and s = 1.
    // The positions coincide there, but the texture coordinates can differ instead of jumping back
    // across one cell.
    for (int j = 0; j <= segmentsT; ++j) {
        for (int i = 0; i <= segmentsS; ++i) {
            const float s = float(i) / segmentsS, t = float(j) / segmentsT;
            const SurfacePoint local = surface(s, t);
            // The uv callback sees the point before placement, so the mapping doesn't depend on
            // where the part ends up.
            grid.push_back({quantized(placement.point(local.position)), uv(s, t, local), normalize(placement.direction(local.normal))});
        }
    }
    // Rows hold segmentsS + 1 points. With segmentsS = 2, corner(1, 1) is element 1 * 3 + 1 = 4.
    const auto corner = [&](int i, int j) -> const MeshVertex& { return grid[std::size_t(j) * (segmentsS + 1) + i]; };
    for (int j = 0; j < segmentsT; ++j) {
        for (int i = 0; i < segmentsS; ++i) {
            // Both halves share the diagonal from (i, j) to (i + 1, j + 1). Their order here need
            // not be right for every surface, because addTriangle turns them by their normals.
            addTriangle(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
            addTriangle(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
        }
    }
}

void Mesh::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    const Vec3 faceNormal = cross(b.position - a.position, c.position - a.position);
    // The cross product's length is twice the area. Two perpendicular edges of one rounding step,
    // 1e-5 each, give about 1e-10, so this removes triangles whose corners merged or fell in line.
    if (length(faceNormal) < 1e-10f) return;
    // Only the sign of the dot product matters, so the sum of the three normals needs no
    // normalizing.
    const Vec3 outward = a.normal + b.normal + c.normal;
    if (dot(faceNormal, outward) >= 0) {
        triangleCorners.insert(triangleCorners.end(), {a, b, c});
    } else {
        triangleCorners.insert(triangleCorners.end(), {a, c, b});
    }
}

std::string Mesh::toObj(const std::string& comment) const {
    std::map<std::string, int> positions, uvs, normals;
    std::string vLines, vtLines, vnLines, fLines;
    char text[128];
    // Returns the one-based OBJ index of a printed value, adding its line on first sight. The key
    // is the text itself, so values that differ only beyond the printed decimals share an entry.
    // Each kind has its own table because OBJ numbers v, vt and vn separately.
    const auto index = [&](std::map<std::string, int>& table, std::string& lines, const char* keyword,
                           const std::string& values) {
        const auto found = table.find(values);
        if (found != table.end()) return found->second;
        const int next = int(table.size()) + 1;
        table.emplace(values, next);
        lines += keyword;
        lines += values;
        lines += '\n';
        return next;
    };
    for (std::size_t i = 0; i < triangleCorners.size(); i += 3) {
        fLines += "f";
        for (std::size_t k = 0; k < 3; ++k) {
            const MeshVertex& v = triangleCorners[i + k];
            // The leading space separates the values from the keyword. The buffer can be reused at
            // once because index takes its argument as a std::string copy.
            std::snprintf(text, sizeof(text), " %.5f %.5f %.5f", v.position.x, v.position.y, v.position.z);
            const int p = index(positions, vLines, "v", text);
            std::snprintf(text, sizeof(text), " %.5f %.5f", v.uv.x, v.uv.y);
            const int t = index(uvs, vtLines, "vt", text);
            std::snprintf(text, sizeof(text), " %.4f %.4f %.4f", v.normal.x, v.normal.y, v.normal.z);
            const int n = index(normals, vnLines, "vn", text);
            std::snprintf(text, sizeof(text), " %d/%d/%d", p, t, n);
            fLines += text;
        }
        fLines += '\n';
    }
    // The comment must be a single line, since only its start gets the # mark. An empty mesh
    // yields just that line.
    return "# " + comment + "\n" + vLines + vtLines + vnLines + fLines;
}

SurfacePoint ellipsoidPoint(const Vec3& radii, float s, float t, float latitudeFrom, float latitudeTo) {
    const float longitude = 2 * kPi * s, latitude = latitudeFrom + (latitudeTo - latitudeFrom) * t;
    // The minus on z makes s run counter-clockwise seen from +y: s = 0 is on +x and s = 0.25 on
    // -z. The other round surfaces here turn the same way.
    const Vec3 unit{std::cos(latitude) * std::cos(longitude), std::sin(latitude), -std::cos(latitude) * std::sin(longitude)};
    // The normal divides by the radii where the position multiplies, as the gradient of the
    // ellipsoid equation does. Radii must be non-zero.
    return {{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z},
            normalize({unit.x / radii.x, unit.y / radii.y, unit.z / radii.z})};
}

namespace {

float signedPower(float value, float exponent) {
    // pow gives NaN for a negative base with a fractional exponent, so the magnitude is raised and
    // the sign put back: -0.25 to the power 0.5 gives -0.5.
    return std::copysign(std::pow(std::fabs(value), exponent), value);
}

}  // namespace

SurfacePoint superellipsoidPoint(const Vec3& radii, float exponent, float s, float t) {
    // This power turns each term of the implicit equation back into a square: for exponent 4, e is
    // 0.5, and cos^0.5 raised to the fourth is cos^2, so the terms sum to 1.
    const float e = 2.0f / exponent;
    const auto at = [&](float longitude, float latitude) {
        const float cl = std::cos(latitude);
        return Vec3{radii.x * signedPower(cl, e) * signedPower(std::cos(longitude), e), radii.y * signedPower(std::sin(latitude), e),
                    -radii.z * signedPower(cl, e) * signedPower(std::sin(longitude), e)};
    };
    const float longitude = 2 * kPi * s, latitude = -kPi / 2 + kPi * t;
    const Vec3 position = at(longitude, latitude);
    // At the poles the cosine is only float rounding residue, so the normal is set straight up or
    // down instead of resting on it.
    if (std::fabs(std::cos(latitude)) < 1e-4f) return {position, {0, latitude > 0 ? 1.0f : -1.0f, 0}};
    // The implicit surface's gradient: outward and defined even where the parameterisation bunches up.
    const float p = exponent;
    // The common factor p of the derivative is left out, since normalize removes it.
    const Vec3 gradient{signedPower(position.x / radii.x, p - 1) / radii.x, signedPower(position.y / radii.y, p - 1) / radii.y,
                        signedPower(position.z / radii.z, p - 1) / radii.z};
    return {position, normalize(gradient)};
}

SurfacePoint cylinderSidePoint(float radius, float height, float s, float t) {
    const float angle = 2 * kPi * s;
    const Vec3 radial{std::cos(angle), 0, -std::sin(angle)};
    return {{radial.x * radius, height * t, radial.z * radius}, radial};
}

SurfacePoint discPoint(float radius, float height, bool up, float s, float t) {
    const float angle = 2 * kPi * s;
    // At t = 0 the whole row collapses to the centre, so addTriangle drops one of the two
    // triangles in each innermost cell. It also reverses the winding as needed for the up and down
    // discs, which share this parameterisation.
    return {{std::cos(angle) * radius * t, up ? height : 0.0f, -std::sin(angle) * radius * t}, {0, up ? 1.0f : -1.0f, 0}};
}

SurfacePoint torusPoint(float major, float tube, float s, float t) {
    const float around = 2 * kPi * s, tubeAngle = 2 * kPi * t;
    const Vec3 radial{std::cos(around), 0, -std::sin(around)};
    // Already unit length, being a cosine and sine mix of two perpendicular unit vectors. At t = 0
    // it points away from the axis, giving distance major + tube; at t = 0.5 it points inward,
    // giving major - tube.
    const Vec3 normal = radial * std::cos(tubeAngle) + Vec3{0, std::sin(tubeAngle), 0};
    return {radial * major + normal * tube, normal};
}

void Mesh::scale(float factor) {
    // The factor should be positive: a negative one would mirror the shape while normals and
    // winding stay, leaving both facing inward on a closed surface.
    for (MeshVertex& corner : triangleCorners) corner.position = corner.position * factor;
}

}  // namespace assets
