// The geometry every bounding volume test reduces to: convex point sets with their face planes
// and edge directions (a hexahedron of eight corners for boxes and frustums, three points for a
// triangle), separating-axis overlap, point containment and the distance from a point.
#pragma once

#include <DirectXMath.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace DirectX {
namespace collision_detail {

// Corners in the order GetCorners reports them: the +z face counter-clockwise from (-,-), then
// the -z face in the same order.
constexpr float kCornerSigns[8][3] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
                                      {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

struct Shape {
    XMVECTOR points[8];
    int pointCount;
    XMVECTOR normals[6];  // outward (a triangle's one normal faces either way)
    int normalCount;
    XMVECTOR edges[12];
    int edgeCount;
};

inline float dot3(FXMVECTOR a, FXMVECTOR b) { return XMVectorGetX(XMVector3Dot(a, b)); }

inline XMVECTOR centroid(const Shape& shape) {
    XMVECTOR sum = XMVectorZero();
    for (int i = 0; i < shape.pointCount; ++i) sum = XMVectorAdd(sum, shape.points[i]);
    return XMVectorScale(sum, 1.0f / float(shape.pointCount));
}

// A hexahedron from eight corners in kCornerSigns order.
inline Shape hexahedron(const XMVECTOR (&corners)[8]) {
    Shape shape{};
    shape.pointCount = 8;
    for (int i = 0; i < 8; ++i) shape.points[i] = XMVectorSetW(corners[i], 0.0f);
    const XMVECTOR middle = centroid(shape);
    shape.normalCount = 6;
    for (int f = 0; f < 6; ++f) {
        const XMVECTOR a = shape.points[kFaces[f][0]];
        XMVECTOR normal = XMVector3Cross(XMVectorSubtract(shape.points[kFaces[f][1]], a),
                                         XMVectorSubtract(shape.points[kFaces[f][3]], a));
        normal = XMVector3Normalize(normal);
        if (dot3(normal, XMVectorSubtract(middle, a)) > 0.0f) normal = XMVectorNegate(normal);
        shape.normals[f] = normal;
    }
    shape.edgeCount = 12;
    for (int e = 0; e < 12; ++e)
        shape.edges[e] = XMVectorSubtract(shape.points[kEdges[e][1]], shape.points[kEdges[e][0]]);
    return shape;
}

inline Shape triangle(FXMVECTOR v0, FXMVECTOR v1, FXMVECTOR v2) {
    Shape shape{};
    shape.pointCount = 3;
    shape.points[0] = XMVectorSetW(v0, 0.0f);
    shape.points[1] = XMVectorSetW(v1, 0.0f);
    shape.points[2] = XMVectorSetW(v2, 0.0f);
    shape.edgeCount = 3;
    shape.edges[0] = XMVectorSubtract(shape.points[1], shape.points[0]);
    shape.edges[1] = XMVectorSubtract(shape.points[2], shape.points[1]);
    shape.edges[2] = XMVectorSubtract(shape.points[0], shape.points[2]);
    shape.normalCount = 1;
    shape.normals[0] = XMVector3Cross(shape.edges[0], XMVectorNegate(shape.edges[2]));
    return shape;
}

inline void project(const Shape& shape, FXMVECTOR axis, float& low, float& high) {
    low = FLT_MAX;
    high = -FLT_MAX;
    for (int i = 0; i < shape.pointCount; ++i) {
        const float d = dot3(shape.points[i], axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
}

inline bool separatedOn(const Shape& a, const Shape& b, FXMVECTOR axis) {
    if (XMVectorGetX(XMVector3LengthSq(axis)) < 1e-12f) return false;
    float lowA, highA, lowB, highB;
    project(a, axis, lowA, highA);
    project(b, axis, lowB, highB);
    return highA < lowB || highB < lowA;
}

// Separating-axis test of two convex shapes: touching counts as overlapping.
inline bool overlap(const Shape& a, const Shape& b) {
    for (int i = 0; i < a.normalCount; ++i)
        if (separatedOn(a, b, a.normals[i])) return false;
    for (int i = 0; i < b.normalCount; ++i)
        if (separatedOn(a, b, b.normals[i])) return false;
    for (int i = 0; i < a.edgeCount; ++i)
        for (int j = 0; j < b.edgeCount; ++j)
            if (separatedOn(a, b, XMVector3Cross(a.edges[i], b.edges[j]))) return false;
    // Coplanar triangles part along the perpendiculars of their edges within their plane.
    for (const Shape* flat : {&a, &b}) {
        if (flat->normalCount != 1) continue;
        for (int i = 0; i < flat->edgeCount; ++i)
            if (separatedOn(a, b, XMVector3Cross(flat->normals[0], flat->edges[i]))) return false;
    }
    return true;
}

// The signed distance of a point from face f of a hexahedron; positive outside.
inline float faceDistance(const Shape& hull, int f, FXMVECTOR point) {
    return dot3(hull.normals[f], XMVectorSubtract(point, hull.points[kFaces[f][0]]));
}

inline bool containsPoint(const Shape& hull, FXMVECTOR point) {
    for (int f = 0; f < hull.normalCount; ++f)
        if (faceDistance(hull, f, point) > 1e-5f) return false;
    return true;
}

inline XMVECTOR closestOnSegment(FXMVECTOR point, FXMVECTOR a, FXMVECTOR b) {
    const XMVECTOR ab = XMVectorSubtract(b, a);
    const float lengthSq = dot3(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(dot3(XMVectorSubtract(point, a), ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return XMVectorAdd(a, XMVectorScale(ab, t));
}

// The point of the triangle nearest to a point: inside its face, or on an edge.
inline XMVECTOR closestOnTriangle(FXMVECTOR point, FXMVECTOR a, FXMVECTOR b, GXMVECTOR c) {
    const XMVECTOR normal = XMVector3Cross(XMVectorSubtract(b, a), XMVectorSubtract(c, a));
    const float lengthSq = dot3(normal, normal);
    if (lengthSq > 0.0f) {
        const XMVECTOR projected =
            XMVectorSubtract(point, XMVectorScale(normal, dot3(XMVectorSubtract(point, a), normal) / lengthSq));
        const XMVECTOR corners[3] = {a, b, c};
        bool inside = true;
        for (int i = 0; i < 3 && inside; ++i) {
            const XMVECTOR edge = XMVectorSubtract(corners[(i + 1) % 3], corners[i]);
            inside = dot3(XMVector3Cross(edge, XMVectorSubtract(projected, corners[i])), normal) >= 0.0f;
        }
        if (inside) return projected;
    }
    XMVECTOR best = closestOnSegment(point, a, b);
    for (const XMVECTOR& candidate : {closestOnSegment(point, b, c), closestOnSegment(point, c, a)}) {
        if (XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(candidate, point))) <
            XMVectorGetX(XMVector3LengthSq(XMVectorSubtract(best, point))))
            best = candidate;
    }
    return best;
}

// The distance from a point to a hexahedron (zero inside it): the nearest of its faces.
inline float distance(const Shape& hull, FXMVECTOR point) {
    if (containsPoint(hull, point)) return 0.0f;
    float nearest = FLT_MAX;
    for (int f = 0; f < 6; ++f) {
        const XMVECTOR* p = hull.points;
        const int* face = kFaces[f];
        for (const XMVECTOR& closest : {closestOnTriangle(point, p[face[0]], p[face[1]], p[face[2]]),
                                        closestOnTriangle(point, p[face[0]], p[face[2]], p[face[3]])})
            nearest = std::min(nearest, XMVectorGetX(XMVector3Length(XMVectorSubtract(closest, point))));
    }
    return nearest;
}

// Where a ray enters a hexahedron (zero when it starts inside); false when it misses.
inline bool rayHits(const Shape& hull, FXMVECTOR origin, FXMVECTOR direction, float& distanceOut) {
    float enter = 0.0f;
    float exit = FLT_MAX;
    for (int f = 0; f < 6; ++f) {
        const float along = dot3(hull.normals[f], direction);
        const float offset = faceDistance(hull, f, origin);
        if (std::fabs(along) < 1e-12f) {
            if (offset > 0.0f) return false;
            continue;
        }
        const float t = -offset / along;
        if (along < 0.0f) enter = std::max(enter, t);
        else exit = std::min(exit, t);
        if (enter > exit) return false;
    }
    distanceOut = enter;
    return true;
}

}  // namespace collision_detail
}  // namespace DirectX
