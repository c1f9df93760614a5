// Checks on left-handed view matrices in DirectXMath's row-vector convention.
#pragma once

#include <gtest/gtest.h>

#include <DirectXMath.h>

#include <cmath>

namespace view_checks {

inline float element(const DirectX::XMMATRIX& m, int row, int column) { return m.r[row].vector4_f32[column]; }

inline DirectX::XMFLOAT3 normalised(const DirectX::XMFLOAT3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// A view from eye looking along forward: its columns hold the right, up and forward axes
// (right = up × forward in left-handed coordinates), and it takes the eye to the origin.
inline void expectView(const DirectX::XMMATRIX& view, const DirectX::XMFLOAT3& eye, const DirectX::XMFLOAT3& forward,
                       const DirectX::XMFLOAT3& up, float tolerance = 1e-5f) {
    const DirectX::XMFLOAT3 right(up.y * forward.z - up.z * forward.y, up.z * forward.x - up.x * forward.z,
                                  up.x * forward.y - up.y * forward.x);
    const DirectX::XMFLOAT3 axes[3] = {right, up, forward};
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(testing::Message() << "view axis " << column);
        EXPECT_NEAR(element(view, 0, column), axes[column].x, tolerance);
        EXPECT_NEAR(element(view, 1, column), axes[column].y, tolerance);
        EXPECT_NEAR(element(view, 2, column), axes[column].z, tolerance);
        EXPECT_NEAR(element(view, 3, column),
                    -(eye.x * axes[column].x + eye.y * axes[column].y + eye.z * axes[column].z), tolerance * 10);
    }
    for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(element(view, row, 3), row == 3 ? 1.0f : 0.0f);
}

inline void expectMatricesEqual(const DirectX::XMMATRIX& a, const DirectX::XMMATRIX& b, float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(element(a, row, column), element(b, row, column), tolerance) << row << "," << column;
}

}  // namespace view_checks
