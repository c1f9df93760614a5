// Checks shared by the mesh generator tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh_data.h"

namespace mesh_checks {

inline DirectX::XMFLOAT3 subtract(const DirectX::XMFLOAT3& a, const DirectX::XMFLOAT3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline DirectX::XMFLOAT3 cross(const DirectX::XMFLOAT3& a, const DirectX::XMFLOAT3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float dot(const DirectX::XMFLOAT3& a, const DirectX::XMFLOAT3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline float length(const DirectX::XMFLOAT3& a) { return std::sqrt(dot(a, a)); }

// In left-handed coordinates a triangle runs counter-clockwise seen from the side n points to
// exactly when its edge cross product points away from n.
inline bool windsCounterClockwiseSeenFrom(const DirectX::XMFLOAT3& a, const DirectX::XMFLOAT3& b,
                                          const DirectX::XMFLOAT3& c, const DirectX::XMFLOAT3& n) {
    return dot(cross(subtract(b, a), subtract(c, a)), n) < 0.0f;
}

inline void expectNear(const DirectX::XMFLOAT3& actual, const DirectX::XMFLOAT3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectNear(const DirectX::XMFLOAT2& actual, const DirectX::XMFLOAT2& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void expectSequentialIndices(const MeshData& mesh) {
    ASSERT_EQ(mesh.indices.size(), mesh.vertices.size());
    for (unsigned i = 0; i < mesh.indices.size(); ++i) ASSERT_EQ(mesh.indices[i], i);
}

// Applies check to every indexed triangle as (a, b, c).
template <typename Check>
void forEachTriangle(const MeshData& mesh, Check check) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        check(mesh.vertices.at(mesh.indices[i]), mesh.vertices.at(mesh.indices[i + 1]),
              mesh.vertices.at(mesh.indices[i + 2]));
    }
}

}  // namespace mesh_checks
