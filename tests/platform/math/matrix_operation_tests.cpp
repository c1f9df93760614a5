/*
 * Pins down matrix products, element-wise operators, transposes, determinants and inverses against
 * hand-computed values and algebraic identities. Several tests draw on the same two small integer
 * matrices, whose sums, products and cofactors are whole numbers that a float holds exactly.
 * Results go through the shared expectMatrixNear and expectVectorNear helpers, with a tolerance of
 * 0 where no rounding is expected. The tests share only constants, so they can run in any order.
 */
#include "math_expectations.h"

#include <cmath>

using namespace DirectX;

namespace {

// Entries are listed row by row, so the first row here is (2, 0, 1, 3). Both matrices are
// invertible, with determinants -32 and 31. Changing an entry invalidates the products,
// determinants and adjugate written out below.
const Matrix16 kIntegerA = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 1, 2, 0};
const Matrix16 kIntegerB = {1, 2, 0, 1, 0, 1, 3, 2, 2, 0, 1, 1, 1, 1, 0, 3};

TEST(MatrixMultiply, ProductsOfIntegerMatricesAreExact) {
    const XMMATRIX a = matrixFrom(kIntegerA);
    const XMMATRIX b = matrixFrom(kIntegerB);
    // Each entry is a row of a times a column of b: the first is 2*1 + 0*0 + 1*2 + 3*1 = 7, while
    // ba starts with 1*2 + 2*1 + 0*0 + 1*4 = 8. The tables differ, so swapped operands cannot
    // pass.
    const Matrix16 ab = {7, 7, 1, 12, 3, 5, 3, 9, 3, 4, 10, 10, 8, 9, 5, 8};
    const Matrix16 ba = {8, 3, 3, 7, 9, 12, 7, 5, 8, 4, 5, 7, 15, 4, 7, 5};
    expectMatrixNear(XMMatrixMultiply(a, b), ab, 0.0f);
    expectMatrixNear(XMMatrixMultiply(b, a), ba, 0.0f);
    expectMatrixNear(a * b, ab, 0.0f);
    XMMATRIX accumulated = a;
    accumulated *= b;
    expectMatrixNear(accumulated, ab, 0.0f);
    expectMatrixNear(a * XMMatrixIdentity(), a, 0.0f);
    expectMatrixNear(XMMatrixIdentity() * a, a, 0.0f);
}

// Row vectors: in a * b the left factor acts on the point first.
TEST(MatrixMultiply, LeftFactorIsAppliedFirst) {
    const XMVECTOR point = XMVectorSet(1.0f, 1.0f, 1.0f, 1.0f);
    const XMMATRIX scale = XMMatrixScaling(2.0f, 3.0f, 4.0f);
    const XMMATRIX move = XMMatrixTranslation(10.0f, 20.0f, 30.0f);
    // Scaling first gives (2, 3, 4) and the move then gives (12, 23, 34). With the move first the
    // point is (11, 21, 31), which scales to (22, 63, 124).
    expectVectorNear(XMVector3TransformCoord(point, scale * move), {12, 23, 34, 1});
    expectVectorNear(XMVector3TransformCoord(point, move * scale), {22, 63, 124, 1});
    expectVectorNear(XMVector3TransformCoord(point, scale * move),
                     XMVector3TransformCoord(XMVector3TransformCoord(point, scale), move));
}

TEST(MatrixArithmetic, ElementWiseOperatorsActOnEveryElement) {
    const XMMATRIX a = matrixFrom(kIntegerA);
    const XMMATRIX b = matrixFrom(kIntegerB);
    Matrix16 sum, difference, doubled, negated;
    for (int i = 0; i < 16; ++i) {
        sum[i] = kIntegerA[i] + kIntegerB[i];
        difference[i] = kIntegerA[i] - kIntegerB[i];
        doubled[i] = 2.0f * kIntegerA[i];
        negated[i] = -kIntegerA[i];
    }
    expectMatrixNear(a + b, sum, 0.0f);
    expectMatrixNear(a - b, difference, 0.0f);
    expectMatrixNear(a * 2.0f, doubled, 0.0f);
    expectMatrixNear(2.0f * a, doubled, 0.0f);
    expectMatrixNear(matrixFrom(doubled) / 2.0f, a, 0.0f);
    expectMatrixNear(-a, negated, 0.0f);
    // Adding and subtracting b restores a, and 4 / 2 leaves a factor of 2, so the chain must end
    // at doubled. Small integers keep each step exact.
    XMMATRIX m = a;
    m += b;
    m -= b;
    m *= 4.0f;
    m /= 2.0f;
    expectMatrixNear(m, doubled, 0.0f);
}

TEST(MatrixTranspose, SwapsRowsAndColumnsAndIsItsOwnInverse) {
    const XMMATRIX m = XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    expectMatrixNear(XMMatrixTranspose(m), {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}, 0.0f);
    expectMatrixNear(XMMatrixTranspose(XMMatrixTranspose(m)), m, 0.0f);
}

TEST(MatrixDeterminant, IsReplicatedAndMatchesKnownValues) {
    // The scaling case is 2 * 3 * 4 = 24, and the mirror flips the sign. Rows 0 and 2 of the
    // repeated-row matrix are equal and the flat matrix scales z by 0, so both are singular.
    const struct {
        const char* name;
        XMMATRIX matrix;
        float expected;
    } cases[] = {
        {"identity", XMMatrixIdentity(), 1.0f},
        {"scaling", XMMatrixScaling(2.0f, 3.0f, 4.0f), 24.0f},
        {"translation", XMMatrixTranslation(7.0f, -8.0f, 9.0f), 1.0f},
        {"rotation", XMMatrixRotationRollPitchYaw(0.3f, 1.1f, -0.7f), 1.0f},
        {"mirror", XMMatrixScaling(1.0f, 1.0f, -1.0f), -1.0f},
        {"integer A", matrixFrom(kIntegerA), -32.0f},
        {"integer B", matrixFrom(kIntegerB), 31.0f},
        {"repeated row", XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 0, 0, 0, 1), 0.0f},
        {"flat projection", XMMatrixScaling(1.0f, 1.0f, 0.0f), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float e = c.expected;
        expectVectorNear(XMMatrixDeterminant(c.matrix), {e, e, e, e});
    }
    // det(AB) = det(A) det(B)
    EXPECT_NEAR(XMVectorGetX(XMMatrixDeterminant(matrixFrom(kIntegerA) * matrixFrom(kIntegerB))), -32.0f * 31.0f,
                kTolerance);
}

TEST(MatrixInverse, UndoesTheMatrixFromEitherSide) {
    const struct {
        const char* name;
        XMMATRIX matrix;
    } cases[] = {
        {"identity", XMMatrixIdentity()},
        {"translation", XMMatrixTranslation(7.0f, -8.0f, 9.0f)},
        {"scaling", XMMatrixScaling(2.0f, 0.25f, -4.0f)},
        {"world", XMMatrixScaling(0.5f, 1.0f, 0.5f) * XMMatrixRotationRollPitchYaw(-0.4f, 2.0f, 0.1f) *
                      XMMatrixTranslation(25.0f, 8.0f, 20.0f)},
        {"view", XMMatrixLookAtLH(XMVectorSet(1, 2, -3, 1), XMVectorSet(4, 0, 5, 1), XMVectorSet(0, 1, 0, 1))},
        {"projection", XMMatrixPerspectiveFovLH(XM_PIDIV4, 1.5f, 0.1f, 100.0f)},
        {"integer", matrixFrom(kIntegerA)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XMVECTOR determinant;
        const XMMATRIX inverse = XMMatrixInverse(&determinant, c.matrix);
        expectMatrixNear(c.matrix * inverse, XMMatrixIdentity(), 1e-4f);
        expectMatrixNear(inverse * c.matrix, XMMatrixIdentity(), 1e-4f);
        expectVectorNear(determinant, XMMatrixDeterminant(c.matrix));
        // The determinant output is optional, and leaving it out must not change any element of
        // the inverse.
        expectMatrixNear(XMMatrixInverse(nullptr, c.matrix), inverse, 0.0f);
        // Transposing, inverting and transposing back must reach the same inverse, because
        // inversion and transposition commute.
        expectMatrixNear(XMMatrixTranspose(XMMatrixInverse(nullptr, XMMatrixTranspose(c.matrix))), inverse, 1e-4f);
    }
}

TEST(MatrixInverse, OfIntegerMatrixIsTheAdjugateOverTheDeterminant) {
    // The transposed cofactors of kIntegerB, whose determinant is 31.
    const Matrix16 adjugate = {4, -5, 15, -3, 17, 2, -6, -5, -1, 9, 4, -7, -7, 1, -3, 13};
    // Row 0 of kIntegerB times column 0 of the adjugate is 1*4 + 2*17 + 0*(-1) + 1*(-7) = 31,
    // which the division turns into the 1 of the identity.
    Matrix16 expected;
    for (int i = 0; i < 16; ++i)
        expected[i] = adjugate[i] / 31.0f;
    expectMatrixNear(XMMatrixInverse(nullptr, matrixFrom(kIntegerB)), expected);
}

TEST(MatrixInverse, OfSingularMatrixIsNotFinite) {
    XMVECTOR determinant;
    // The cofactor at row 1, column 1 is 1, so dividing it by the zero determinant cannot give a
    // finite number. Callers have to look at the determinant to notice a singular matrix.
    const XMMATRIX inverse = XMMatrixInverse(&determinant, XMMatrixScaling(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(XMVectorGetX(determinant), 0.0f);
    EXPECT_FALSE(std::isfinite(inverse.r[1].vector4_f32[1]));
}

} // namespace
