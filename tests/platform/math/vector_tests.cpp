/*
 * Covers the vector functions: arithmetic and its operators, interpolation, dot and cross
 * products, lengths, normalisation and transforms by a matrix. Most cases sit in tables that pair
 * a result, or a function and its input, with components worked out by hand. Loops then compare
 * the two through expectVectorNear, and SCOPED_TRACE names the failing row where the loop uses it.
 * Edge cases such as zero or infinite length, parallel vectors and interpolation beyond the end
 * points fix rules that callers can rely on.
 */
#include "math_expectations.h"

#include <cmath>
#include <limits>

using namespace DirectX;

namespace {

using Vector4 = std::array<float, 4>;

// Lets tables keep their inputs as plain arrays and builds the vector only when a case runs, in x,
// y, z, w order.
XMVECTOR vectorFrom(const Vector4& v) { return XMVectorSet(v[0], v[1], v[2], v[3]); }

TEST(VectorArithmetic, FunctionsAndOperatorsWorkPerComponent) {
    const XMVECTOR a = XMVectorSet(1.0f, -2.0f, 3.0f, 8.0f);
    const XMVECTOR b = XMVectorSet(4.0f, 5.0f, -6.0f, 2.0f);
    // Holds the named function and the operator side by side, so both are measured against the
    // same numbers and not just against each other. For the division by the scalar 2 the function
    // column scales by 0.5.
    const struct {
        const char* name;
        XMVECTOR function;
        XMVECTOR operatorForm;
        Vector4 expected;
    } cases[] = {
        {"add", XMVectorAdd(a, b), a + b, {5.0f, 3.0f, -3.0f, 10.0f}},
        {"subtract", XMVectorSubtract(a, b), a - b, {-3.0f, -7.0f, 9.0f, 6.0f}},
        {"multiply", XMVectorMultiply(a, b), a * b, {4.0f, -10.0f, -18.0f, 16.0f}},
        {"divide", XMVectorDivide(a, b), a / b, {0.25f, -0.4f, -0.5f, 4.0f}},
        {"scale", XMVectorScale(a, 3.0f), a * 3.0f, {3.0f, -6.0f, 9.0f, 24.0f}},
        {"scale on the left", XMVectorScale(a, 3.0f), 3.0f * a, {3.0f, -6.0f, 9.0f, 24.0f}},
        {"divide by scalar", XMVectorScale(a, 0.5f), a / 2.0f, {0.5f, -1.0f, 1.5f, 4.0f}},
        {"negate", XMVectorNegate(a), -a, {-1.0f, 2.0f, -3.0f, -8.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(c.function, c.expected);
        expectVectorNear(c.operatorForm, c.expected);
    }
}

TEST(VectorArithmetic, CompoundAssignmentsMatchBinaryOperators) {
    const XMVECTOR a = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    const XMVECTOR b = XMVectorSet(2.0f, 4.0f, 8.0f, 16.0f);
    // The steps undo one another: after += b and -= a the value is b, and *= b followed by /= b
    // returns to b again. An error in one step therefore carries into the later checks.
    XMVECTOR v = a;
    v += b;
    expectVectorNear(v, a + b);
    v -= a;
    expectVectorNear(v, b);
    v *= b;
    expectVectorNear(v, b * b);
    v /= b;
    expectVectorNear(v, b);
    v *= 0.5f;
    expectVectorNear(v, {1.0f, 2.0f, 4.0f, 8.0f});
    v /= 4.0f;
    expectVectorNear(v, {0.25f, 0.5f, 1.0f, 2.0f});
}

// The result is from + t * (to - from): for t = 0.25 the y component is 10 + 0.25 * 10 = 12.5. The
// factor is not clamped, so t = 2 extrapolates, taking x to 16 and w to -1.
TEST(VectorArithmetic, LerpBlendsFromFirstToSecond) {
    const XMVECTOR from = XMVectorSet(0.0f, 10.0f, -4.0f, 1.0f);
    const XMVECTOR to = XMVectorSet(8.0f, 20.0f, 4.0f, 0.0f);
    const struct {
        float t;
        Vector4 expected;
    } cases[] = {
        {0.0f, {0.0f, 10.0f, -4.0f, 1.0f}},
        {0.25f, {2.0f, 12.5f, -2.0f, 0.75f}},
        {1.0f, {8.0f, 20.0f, 4.0f, 0.0f}},
        {2.0f, {16.0f, 30.0f, 12.0f, -1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        expectVectorNear(XMVectorLerp(from, to, c.t), c.expected);
    }
}

// The dot and length families read only their dimension's components and replicate
// the scalar into all four lanes.
TEST(VectorProducts, DotAndLengthReplicateTheirDimensionsScalar) {
    const XMVECTOR a = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    const XMVECTOR b = XMVectorSet(5.0f, -6.0f, 7.0f, 8.0f);
    // Chosen so that each length is whole: 3, 4 gives 5, then 5, 12 gives 13, and 13, 84 gives 85.
    // Reading one component too many or too few changes the answer.
    const XMVECTOR c = XMVectorSet(3.0f, 4.0f, 12.0f, 84.0f);
    const struct {
        const char* name;
        XMVECTOR result;
        float expected;
    } cases[] = {
        {"2D dot", XMVector2Dot(a, b), 5.0f - 12.0f},
        {"3D dot", XMVector3Dot(a, b), 5.0f - 12.0f + 21.0f},
        {"4D dot", XMVector4Dot(a, b), 5.0f - 12.0f + 21.0f + 32.0f},
        {"2D length", XMVector2Length(c), 5.0f},
        {"3D length", XMVector3Length(c), 13.0f},
        {"4D length", XMVector4Length(c), 85.0f},
        {"2D squared length", XMVector2LengthSq(c), 25.0f},
        {"3D squared length", XMVector3LengthSq(c), 169.0f},
        {"4D squared length", XMVector4LengthSq(c), 7225.0f},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const float e = testCase.expected;
        expectVectorNear(testCase.result, {e, e, e, e});
    }
}

TEST(VectorProducts, CrossFollowsTheRightHandRuleAndClearsW) {
    // The unit-axis rows fix the orientation: x cross y is z, and swapping the operands gives -z.
    // Non-zero w inputs must have no effect. The row with 2, 3, 4 and 5, 6, 7 works out to (-3, 6,
    // -3), and the last row has parallel vectors, whose cross product is zero.
    const struct {
        Vector4 a;
        Vector4 b;
        Vector4 expected;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}},
        {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},
        {{0, 0, 1, 7}, {1, 0, 0, 3}, {0, 1, 0, 0}},
        {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, -1, 0}},
        {{2, 3, 4, 1}, {5, 6, 7, 1}, {3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5, 0}},
        {{2, 3, 4, 1}, {4, 6, 8, 1}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const XMVECTOR a = vectorFrom(c.a);
        const XMVECTOR b = vectorFrom(c.b);
        const XMVECTOR cross = XMVector3Cross(a, b);
        expectVectorNear(cross, c.expected);
        // The cross product is perpendicular to both inputs. For (-3, 6, -3) and (2, 3, 4) the dot
        // product is -6 + 18 - 12 = 0.
        EXPECT_NEAR(XMVectorGetX(XMVector3Dot(cross, a)), 0.0f, kTolerance);
        EXPECT_NEAR(XMVectorGetX(XMVector3Dot(cross, b)), 0.0f, kTolerance);
    }
}

// Normalisation divides every component, w included, by the dimension's length.
TEST(VectorNormalize, DividesAllComponentsByTheLength) {
    using Normalizer = XMVECTOR (*)(FXMVECTOR);
    // The first row has length 5 from x and y alone, yet z and w are divided too, giving 2 and 4.
    // A zero length yields the zero vector in all lanes, even when components outside the
    // dimension are not zero, as in (0, 0, 5, 5).
    const struct {
        const char* name;
        Normalizer normalize;
        Vector4 input;
        Vector4 expected;
    } cases[] = {
        {"2D", XMVector2Normalize, {3, 4, 10, 20}, {0.6f, 0.8f, 2.0f, 4.0f}},
        {"3D", XMVector3Normalize, {0, 3, 4, 0}, {0.0f, 0.6f, 0.8f, 0.0f}},
        {"3D with w", XMVector3Normalize, {0, 0, 2, 1}, {0.0f, 0.0f, 1.0f, 0.5f}},
        {"4D", XMVector4Normalize, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"2D zero", XMVector2Normalize, {0, 0, 5, 5}, {0, 0, 0, 0}},
        {"3D zero", XMVector3Normalize, {0, 0, 0, 1}, {0, 0, 0, 0}},
        {"4D zero", XMVector4Normalize, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(c.normalize(vectorFrom(c.input)), c.expected);
    }
}

// Plain division by infinity would turn the finite components into 0, so NaN in all four lanes, w
// included, is a separate rule.
TEST(VectorNormalize, InfiniteLengthGivesNaN) {
    const float infinity = std::numeric_limits<float>::infinity();
    const XMVECTOR normalized = XMVector3Normalize(XMVectorSet(infinity, 1.0f, 0.0f, 0.0f));
    for (float component : normalized.vector4_f32)
        EXPECT_TRUE(std::isnan(component));
}

TEST(VectorTransform, PointsDirectionsAndFourVectorsUseTheirRows) {
    // Rows r0..r3 chosen so that each contributes a distinct digit.
    const XMMATRIX m(1, 0, 0, 0,
                     0, 10, 0, 0,
                     0, 0, 100, 1,
                     5, 6, 7, 2);
    const XMVECTOR v = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    // A point adds the fourth row once whatever its w is: x is 1*1 + 5 = 6 and w is 3*1 + 2 = 5. A
    // direction leaves that row out, and the four-vector multiplies it by w = 4, so its x is 1 +
    // 4*5 = 21.
    const struct {
        const char* name;
        XMVECTOR result;
        Vector4 expected;
    } cases[] = {
        {"point, w undivided", XMVector3Transform(v, m), {6, 26, 307, 5}},
        {"point, divided by w", XMVector3TransformCoord(v, m), {6.0f / 5, 26.0f / 5, 307.0f / 5, 1}},
        {"direction", XMVector3TransformNormal(v, m), {1, 20, 300, 3}},
        {"four-vector", XMVector4Transform(v, m), {21, 44, 328, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(c.result, c.expected, 1e-4f);
    }
}

TEST(VectorTransform, TransformCoordIgnoresTheInputW) {
    const XMMATRIX translation = XMMatrixTranslation(1.0f, 2.0f, 3.0f);
    // The input w is 0, yet the translation still applies. The reverse holds for
    // XMVector3TransformNormal below, where a w of 1 brings in no translation and the resulting w
    // is 0.
    expectVectorNear(XMVector3TransformCoord(XMVectorSet(1.0f, 1.0f, 1.0f, 0.0f), translation), {2, 3, 4, 1});
    expectVectorNear(XMVector3TransformNormal(XMVectorSet(1.0f, 1.0f, 1.0f, 1.0f), translation), {1, 1, 1, 0});
}

} // namespace
