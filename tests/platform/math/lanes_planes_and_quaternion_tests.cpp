// Lane masks and selection, rounding, fused arithmetic, the g_XM constants, planes, reflection
// and shadow matrices, and the quaternion inverse, slerp and matrix conversion, each against
// values worked out by hand.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "math_expectations.h"

using namespace DirectX;

namespace {

std::uint32_t lane(FXMVECTOR v, int index) {
    const XMVECTORF32 copy = {{v.vector4_f32[0], v.vector4_f32[1], v.vector4_f32[2], v.vector4_f32[3]}};
    std::uint32_t bits;
    std::memcpy(&bits, &copy.f[index], sizeof bits);
    return bits;
}

TEST(LaneMasks, ComparisonsGiveAllOnesOrZeroAndSelectPicksBySetBits) {
    const XMVECTOR a = XMVectorSet(1.0f, 2.0f, 3.0f, std::numeric_limits<float>::quiet_NaN());
    const XMVECTOR b = XMVectorSet(1.0f, 5.0f, -3.0f, 0.0f);
    struct Row {
        const char* name;
        XMVECTOR mask;
        std::uint32_t expected[4];
    };
    const Row rows[] = {
        {"Equal", XMVectorEqual(a, b), {XM_SELECT_1, 0, 0, 0}},
        {"NotEqual (NaN differs)", XMVectorNotEqual(a, b), {0, XM_SELECT_1, XM_SELECT_1, XM_SELECT_1}},
        {"Greater", XMVectorGreater(a, b), {0, 0, XM_SELECT_1, 0}},
        {"GreaterOrEqual", XMVectorGreaterOrEqual(a, b), {XM_SELECT_1, 0, XM_SELECT_1, 0}},
        {"Less", XMVectorLess(a, b), {0, XM_SELECT_1, 0, 0}},
        {"LessOrEqual", XMVectorLessOrEqual(a, b), {XM_SELECT_1, XM_SELECT_1, 0, 0}},
        {"InBounds", XMVectorInBounds(b, XMVectorReplicate(3.0f)), {XM_SELECT_1, 0, XM_SELECT_1, XM_SELECT_1}},
        {"IsNaN", XMVectorIsNaN(a), {0, 0, 0, XM_SELECT_1}},
        {"SelectControl", XMVectorSelectControl(0, 1, 1, 0), {0, XM_SELECT_1, XM_SELECT_1, 0}},
    };
    for (const Row& row : rows)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(lane(row.mask, i), row.expected[i]) << row.name << " lane " << i;

    const XMVECTOR picked = XMVectorSelect(a, b, XMVectorSelectControl(0, 1, 1, 0));
    expectVectorNear(XMVectorSetW(picked, 0.0f), {1.0f, 5.0f, -3.0f, 0.0f});
    EXPECT_TRUE(std::isnan(XMVectorGetW(picked)));
    // A mask selects bit by bit: the sign mask takes only the sign of b.
    expectVectorNear(XMVectorSelect(XMVectorReplicate(2.0f), XMVectorReplicate(-1.0f), g_XMNegativeZero),
                     {-2.0f, -2.0f, -2.0f, -2.0f});
}

TEST(LaneMasks, WholeVectorComparisonsLookOnlyAtTheirComponents) {
    const XMVECTOR low = XMVectorSet(1.0f, 1.0f, 1.0f, 9.0f);
    const XMVECTOR high = XMVectorSet(2.0f, 2.0f, 2.0f, 0.0f);
    EXPECT_TRUE(XMVector3Less(low, high));
    EXPECT_FALSE(XMVector4Less(low, high)) << "w decides for four components";
    EXPECT_TRUE(XMVector2Greater(high, low));
    EXPECT_TRUE(XMVector3GreaterOrEqual(high, high));
    EXPECT_TRUE(XMVector3NotEqual(low, XMVectorSet(1.0f, 1.0f, 1.5f, 9.0f)));
    EXPECT_FALSE(XMVector2NotEqual(low, XMVectorSet(1.0f, 1.0f, 1.5f, 9.0f)));
    EXPECT_TRUE(XMComparisonAllTrue(XMVector3GreaterR(high, low)));
    EXPECT_TRUE(XMComparisonAllFalse(XMVector3GreaterR(low, high)));
    EXPECT_TRUE(XMComparisonMixed(XMVector4GreaterR(high, low)));
    EXPECT_TRUE(XMVector3InBounds(XMVectorSet(-1.0f, 0.5f, 1.0f, 7.0f), XMVectorSplatOne()));
    EXPECT_TRUE(XMVector4IsInfinite(XMVectorSetW(low, std::numeric_limits<float>::infinity())));
    EXPECT_FALSE(XMVector3IsInfinite(XMVectorSetW(low, std::numeric_limits<float>::infinity())));
}

TEST(Rounding, EachModeOnHalvesAndNegatives) {
    const XMVECTOR v = XMVectorSet(2.5f, -2.5f, 3.5f, -0.7f);
    expectVectorNear(XMVectorFloor(v), {2.0f, -3.0f, 3.0f, -1.0f});
    expectVectorNear(XMVectorCeiling(v), {3.0f, -2.0f, 4.0f, 0.0f});
    expectVectorNear(XMVectorRound(v), {2.0f, -2.0f, 4.0f, -1.0f});
    expectVectorNear(XMVectorTruncate(v), {2.0f, -2.0f, 3.0f, 0.0f});

    const XMVECTOR a = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    const XMVECTOR b = XMVectorSet(2.0f, 3.0f, 4.0f, 5.0f);
    const XMVECTOR c = XMVectorSet(10.0f, 20.0f, 30.0f, 40.0f);
    expectVectorNear(XMVectorMultiplyAdd(a, b, c), {12.0f, 26.0f, 42.0f, 60.0f});
    expectVectorNear(XMVectorNegativeMultiplySubtract(a, b, c), {8.0f, 14.0f, 18.0f, 20.0f});
}

TEST(Constants, NamedValuesAndMasks) {
    expectVectorNear(g_XMIdentityR2, {0.0f, 0.0f, 1.0f, 0.0f});
    expectVectorNear(g_XMOne3, {1.0f, 1.0f, 1.0f, 0.0f});
    expectVectorNear(g_XMNegateY * g_XMOne, {1.0f, -1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(std::isinf(XMVectorGetX(g_XMInfinity)));
    EXPECT_TRUE(std::isnan(XMVectorGetZ(g_XMQNaN)));
    EXPECT_EQ(XMVectorGetX(g_XMEpsilon), std::numeric_limits<float>::epsilon());
    expectVectorNear(XMVectorAndInt(XMVectorReplicate(5.0f), g_XMMask3), {5.0f, 5.0f, 5.0f, 0.0f});
    expectVectorNear(XMVectorAndInt(XMVectorReplicate(-5.0f), g_XMAbsMask), {5.0f, 5.0f, 5.0f, 5.0f});
    const XMVECTORU32 integers = {{1, 2, 3, 4}};
    EXPECT_EQ(XMVectorGetIntZ(integers), 3u);
    const XMVECTORI32 negative = {{-1, 0, 0, 0}};
    EXPECT_EQ(XMVectorGetIntX(negative), 0xFFFFFFFFu);
}

TEST(Planes, ConstructionDistancesAndIntersection) {
    // The plane y = 2, facing +y.
    const XMVECTOR fromPoints = XMPlaneFromPoints(XMVectorSet(0.0f, 2.0f, 0.0f, 0.0f),
                                                  XMVectorSet(0.0f, 2.0f, 1.0f, 0.0f),
                                                  XMVectorSet(1.0f, 2.0f, 0.0f, 0.0f));
    expectVectorNear(fromPoints, {0.0f, 1.0f, 0.0f, -2.0f});
    const XMVECTOR fromNormal =
        XMPlaneFromPointNormal(XMVectorSet(5.0f, 2.0f, -3.0f, 0.0f), XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f));
    expectVectorNear(fromNormal, {0.0f, 1.0f, 0.0f, -2.0f});
    expectVectorNear(XMPlaneNormalize(XMVectorSet(0.0f, 3.0f, 4.0f, 10.0f)), {0.0f, 0.6f, 0.8f, 2.0f});

    const XMVECTOR point = XMVectorSet(1.0f, 7.0f, 1.0f, 123.0f);
    EXPECT_NEAR(XMVectorGetX(XMPlaneDotCoord(fromPoints, point)), 5.0f, kTolerance) << "w of the point is ignored";
    EXPECT_NEAR(XMVectorGetX(XMPlaneDotNormal(fromPoints, point)), 7.0f, kTolerance);
    EXPECT_NEAR(XMVectorGetX(XMPlaneDot(fromPoints, XMVectorSet(0.0f, 1.0f, 0.0f, 1.0f))), -1.0f, kTolerance);

    const XMVECTOR hit =
        XMPlaneIntersectLine(fromPoints, XMVectorSet(1.0f, 0.0f, 1.0f, 0.0f), XMVectorSet(1.0f, 4.0f, 3.0f, 0.0f));
    expectVectorNear(XMVectorSetW(hit, 0.0f), {1.0f, 2.0f, 2.0f, 0.0f});
    EXPECT_TRUE(XMVector3IsNaN(XMPlaneIntersectLine(fromPoints, XMVectorSet(0.0f, 0.0f, 0.0f, 0.0f),
                                                    XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f))))
        << "a parallel line";

    // Moving the plane up by 3 with the inverse transpose of the translation.
    const XMMATRIX moveUp = XMMatrixTranslation(0.0f, 3.0f, 0.0f);
    const XMMATRIX inverseTranspose = XMMatrixTranspose(XMMatrixInverse(nullptr, moveUp));
    expectVectorNear(XMPlaneTransform(fromPoints, inverseTranspose), {0.0f, 1.0f, 0.0f, -5.0f});

    XMVECTOR line1, line2;
    XMPlaneIntersectPlane(&line1, &line2, XMVectorSet(1.0f, 0.0f, 0.0f, -1.0f), fromPoints);
    for (const XMVECTOR& onLine : {line1, line2}) {
        EXPECT_NEAR(XMVectorGetX(onLine), 1.0f, kTolerance);
        EXPECT_NEAR(XMVectorGetY(onLine), 2.0f, kTolerance);
    }
}

TEST(Planes, ReflectionMirrorsAndShadowFlattens) {
    const XMMATRIX mirror = XMMatrixReflect(XMVectorSet(0.0f, 2.0f, 0.0f, -4.0f));  // y = 2, not normalized
    expectVectorNear(XMVector3TransformCoord(XMVectorSet(1.0f, 5.0f, -2.0f, 0.0f), mirror), {1.0f, -1.0f, -2.0f, 1.0f});
    expectVectorNear(XMVector3TransformNormal(XMVectorSet(0.0f, 1.0f, 1.0f, 0.0f), mirror), {0.0f, -1.0f, 1.0f, 0.0f});

    // A point light at (0, 4, 0) over the floor y = 0: (1, 2, 0) lands at (2, 0, 0).
    const XMMATRIX pointShadow =
        XMMatrixShadow(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), XMVectorSet(0.0f, 4.0f, 0.0f, 1.0f));
    expectVectorNear(XMVector3TransformCoord(XMVectorSet(1.0f, 2.0f, 0.0f, 0.0f), pointShadow),
                     {2.0f, 0.0f, 0.0f, 1.0f});
    // Light straight down along -y (w = 0): points drop vertically.
    const XMMATRIX sunShadow =
        XMMatrixShadow(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f));
    expectVectorNear(XMVector3TransformCoord(XMVectorSet(3.0f, 5.0f, -1.0f, 0.0f), sunShadow),
                     {3.0f, 0.0f, -1.0f, 1.0f});
}

TEST(QuaternionOperations, InverseSlerpAndMatrixRoundTrip) {
    const XMVECTOR q = XMQuaternionRotationRollPitchYaw(0.3f, -1.1f, 2.0f);
    expectVectorNear(XMQuaternionMultiply(q, XMQuaternionInverse(q)), {0.0f, 0.0f, 0.0f, 1.0f});
    const XMVECTOR scaled = XMVectorScale(q, 2.0f);
    expectVectorNear(XMQuaternionMultiply(scaled, XMQuaternionInverse(scaled)), {0.0f, 0.0f, 0.0f, 1.0f});
    expectVectorNear(XMQuaternionInverse(XMVectorZero()), {0.0f, 0.0f, 0.0f, 0.0f});

    // Each branch of the conversion: rotations of small, x-, y- and z-dominant form.
    const XMVECTOR rotations[] = {
        q,
        XMQuaternionRotationAxis(XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), 3.0f),
        XMQuaternionRotationAxis(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), 3.0f),
        XMQuaternionRotationAxis(XMVectorSet(0.2f, 0.1f, 1.0f, 0.0f), -3.0f),
    };
    for (const XMVECTOR& rotation : rotations) {
        XMVECTOR back = XMQuaternionRotationMatrix(XMMatrixRotationQuaternion(rotation));
        if (XMVectorGetW(back) * XMVectorGetW(rotation) < 0.0f) back = XMVectorNegate(back);
        expectVectorNear(back, rotation, 1e-5f);
    }

    // A quarter turn about z, halfway: an eighth turn.
    const XMVECTOR start = XMQuaternionIdentity();
    const XMVECTOR quarter = XMQuaternionRotationNormal(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), XM_PIDIV2);
    expectVectorNear(XMQuaternionSlerp(start, quarter, 0.5f),
                     XMQuaternionRotationNormal(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), XM_PIDIV4));
    expectVectorNear(XMQuaternionSlerp(start, quarter, 0.0f), start);
    expectVectorNear(XMQuaternionSlerp(start, quarter, 1.0f), quarter);
    // The same rotation written with the opposite sign still takes the short way.
    expectVectorNear(XMQuaternionSlerp(start, XMVectorNegate(quarter), 0.5f),
                     XMQuaternionRotationNormal(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), XM_PIDIV4));
    EXPECT_TRUE(XMQuaternionIsIdentity(start));
}

}  // namespace
