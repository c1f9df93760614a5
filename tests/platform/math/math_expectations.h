// Element-wise comparisons of vectors and matrices with a tolerance, reporting the
// first differing component by its position.
#pragma once

#include <DirectXMath.h>
#include <gtest/gtest.h>

#include <array>
#include <type_traits>

using Matrix16 = std::array<float, 16>;

inline constexpr float kTolerance = 1e-5f;

inline void expectVectorNear(DirectX::FXMVECTOR actual, const std::array<float, 4>& expected,
                             float tolerance = kTolerance) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual.vector4_f32[i], expected[i], tolerance) << "component " << i;
}

// The vector and matrix overloads are templates so that a braced list of expected
// numbers selects the array overloads instead of being ambiguous.
template <typename Vector, typename = std::enable_if_t<std::is_same_v<Vector, DirectX::XMVECTOR>>>
void expectVectorNear(DirectX::FXMVECTOR actual, const Vector& expected, float tolerance = kTolerance) {
    expectVectorNear(actual, {expected.vector4_f32[0], expected.vector4_f32[1], expected.vector4_f32[2],
                              expected.vector4_f32[3]},
                     tolerance);
}

inline void expectMatrixNear(DirectX::FXMMATRIX actual, const Matrix16& expected, float tolerance = kTolerance) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.r[row].vector4_f32[column], expected[row * 4 + column], tolerance)
                << "row " << row << ", column " << column;
}

template <typename Matrix, typename = std::enable_if_t<std::is_same_v<Matrix, DirectX::XMMATRIX>>>
void expectMatrixNear(DirectX::FXMMATRIX actual, const Matrix& expected, float tolerance = kTolerance) {
    Matrix16 elements;
    for (int i = 0; i < 16; ++i)
        elements[i] = expected.r[i / 4].vector4_f32[i % 4];
    expectMatrixNear(actual, elements, tolerance);
}

inline DirectX::XMMATRIX matrixFrom(const Matrix16& elements) { return DirectX::XMMATRIX(elements.data()); }
