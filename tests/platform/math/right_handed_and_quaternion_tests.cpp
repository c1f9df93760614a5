// Right-handed builders, quaternions, selection and comparison helpers against their
// closed-form values.
#include <cmath>

#include "math_expectations.h"

namespace {

using namespace DirectX;

// Compares each right-handed projection with its matrix written out by hand. Rows are listed in
// order, so the -1 at the end of the third row makes the perspective w equal to -z, which is
// positive for points in front of the viewer.
TEST(RightHandedBuilderTest, ProjectionsMatchTheirFormulas) {
    const float n = 0.5f;
    const float f = 100.0f;
    // Cotangent of half the vertical field of view; the x scale is this value divided by the
    // aspect ratio of 2.
    const float height = 1.0f / std::tan(XM_PIDIV4 * 0.5f);
    // The range is negative because n - f is: 100 / -99.5 is about -1.005. At z = -0.5 the terms
    // range * z and range * n cancel to depth 0, and at z = -100 they give 100, which divided by w
    // = 100 is 1.
    const float fovRange = f / (n - f);
    struct Case {
        const char* name;
        XMMATRIX actual;
        Matrix16 expected;
    };
    // The off-centre volume spans -1 to 3 and -2 to 6, so its sizes are 4 and 8. Its last row
    // shifts the centre (1, 2) to the origin: -(3 - 1) / 4 = -2/4 and -(6 - 2) / 8 = -4/8.
    const Case cases[] = {
        {"PerspectiveFovRH", XMMatrixPerspectiveFovRH(XM_PIDIV4, 2.0f, n, f),
         {height / 2.0f, 0, 0, 0, 0, height, 0, 0, 0, 0, fovRange, -1, 0, 0, fovRange * n, 0}},
        {"PerspectiveRH", XMMatrixPerspectiveRH(4.0f, 2.0f, n, f),
         {2 * n / 4.0f, 0, 0, 0, 0, 2 * n / 2.0f, 0, 0, 0, 0, fovRange, -1, 0, 0, fovRange * n, 0}},
        {"OrthographicRH", XMMatrixOrthographicRH(8.0f, 4.0f, n, f),
         {2 / 8.0f, 0, 0, 0, 0, 2 / 4.0f, 0, 0, 0, 0, 1 / (n - f), 0, 0, 0, n / (n - f), 1}},
        {"OrthographicOffCenterRH", XMMatrixOrthographicOffCenterRH(-1.0f, 3.0f, -2.0f, 6.0f, n, f),
         {2 / 4.0f, 0, 0, 0, 0, 2 / 8.0f, 0, 0, 0, 0, 1 / (n - f), 0, -2 / 4.0f, -4 / 8.0f, n / (n - f), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectMatrixNear(c.actual, c.expected);
    }
}

TEST(RightHandedBuilderTest, ProjectedDepthIsZeroAtTheNearPlaneAndOneAtTheFarPlaneInFront) {
    const XMMATRIX projection = XMMatrixPerspectiveFovRH(XM_PIDIV2, 1.0f, 1.0f, 10.0f);
    // XMVector3TransformCoord divides by w, so z here is the final depth. Points in front of the
    // viewer have negative z, hence -1 for the near plane at distance 1 and -10 for the far plane.
    const XMVECTOR nearPoint = XMVector3TransformCoord(XMVectorSet(0, 0, -1, 1), projection);
    const XMVECTOR farPoint = XMVector3TransformCoord(XMVectorSet(0, 0, -10, 1), projection);
    EXPECT_NEAR(XMVectorGetZ(nearPoint), 0.0f, 1e-6f);
    EXPECT_NEAR(XMVectorGetZ(farPoint), 1.0f, 1e-6f);
}

TEST(RightHandedBuilderTest, ViewsPutTheFocusOnTheNegativeZAxis) {
    const XMVECTOR eye = XMVectorSet(1, 2, 3, 1);
    const XMVECTOR focus = XMVectorSet(1, 2, -7, 1);
    const XMVECTOR up = XMVectorSet(0, 1, 0, 0);
    const XMMATRIX lookAt = XMMatrixLookAtRH(eye, focus, up);
    // The direction passed here has length 10, so the two views agree only if XMMatrixLookToRH
    // normalises it.
    const XMMATRIX lookTo = XMMatrixLookToRH(eye, XMVectorSubtract(focus, eye), up);
    expectMatrixNear(lookAt, lookTo);
    // The focus lies 10 units from the eye along the view direction, which a right-handed view
    // maps to z = -10.
    expectVectorNear(XMVector3TransformCoord(focus, lookAt), {0, 0, -10, 1});
    // x stays to the right of the viewer.
    expectVectorNear(XMVector3TransformCoord(XMVectorSet(2, 2, 3, 1), lookAt), {1, 0, 0, 1});
}

// Each quaternion is checked twice: converted to a matrix, and applied directly to a vector. A
// wrong sign convention shared by both quaternion paths would still differ from the separately
// built matrix.
TEST(QuaternionTest, RotationsMatchTheirMatrices) {
    const float angle = 0.7f;
    // The length is 3, so the axis builders have to normalise it themselves.
    // XMQuaternionRotationNormal is given a unit axis instead.
    const XMVECTOR axis = XMVectorSet(1, 2, 2, 0);
    struct Case {
        const char* name;
        XMVECTOR quaternion;
        XMMATRIX matrix;
    };
    const Case cases[] = {
        {"axis", XMQuaternionRotationAxis(axis, angle), XMMatrixRotationAxis(axis, angle)},
        {"normal z", XMQuaternionRotationNormal(XMVectorSet(0, 0, 1, 0), angle), XMMatrixRotationZ(angle)},
        {"roll pitch yaw", XMQuaternionRotationRollPitchYaw(0.3f, -1.1f, 0.9f),
         XMMatrixRotationRollPitchYaw(0.3f, -1.1f, 0.9f)},
        {"identity", XMQuaternionIdentity(), XMMatrixIdentity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectMatrixNear(XMMatrixRotationQuaternion(c.quaternion), c.matrix);
        const XMVECTOR v = XMVectorSet(0.5f, -2.0f, 3.0f, 0.0f);
        expectVectorNear(XMVector3Rotate(v, c.quaternion), XMVector3TransformNormal(v, c.matrix));
    }
    // Half of the angle in the scalar part.
    expectVectorNear(XMQuaternionRotationAxis(XMVectorSet(0, 3, 0, 0), angle),
                     {0, std::sin(angle / 2), 0, std::cos(angle / 2)});
}

TEST(QuaternionTest, ProductAppliesTheFirstRotationFirst) {
    const XMVECTOR first = XMQuaternionRotationNormal(XMVectorSet(1, 0, 0, 0), 0.4f);
    const XMVECTOR second = XMQuaternionRotationNormal(XMVectorSet(0, 1, 0, 0), 1.2f);
    // The quaternion product takes its operands in the same order as the row-vector matrix
    // product, so the X rotation acts before the Y rotation in both.
    expectMatrixNear(XMMatrixRotationQuaternion(XMQuaternionMultiply(first, second)),
                     XMMatrixMultiply(XMMatrixRotationX(0.4f), XMMatrixRotationY(1.2f)));
    // The length is sqrt(9 + 16) = 5, taken over all four components.
    expectVectorNear(XMQuaternionNormalize(XMVectorSet(0, 0, 3, 4)), {0, 0, 0.6f, 0.8f});
    expectVectorNear(XMQuaternionConjugate(XMVectorSet(1, 2, 3, 4)), {-1, -2, -3, 4});
}

TEST(SelectionTest, ComponentWiseSelectionClampingAndComparison) {
    const XMVECTOR a = XMVectorSet(-1.5f, 0.25f, 2.0f, 0.5f);
    const XMVECTOR b = XMVectorSet(1.0f, -3.0f, 2.0f, 0.75f);
    expectVectorNear(XMVectorMin(a, b), {-1.5f, -3.0f, 2.0f, 0.5f});
    expectVectorNear(XMVectorMax(a, b), {1.0f, 0.25f, 2.0f, 0.75f});
    expectVectorNear(XMVectorAbs(a), {1.5f, 0.25f, 2.0f, 0.5f});
    // Saturation clamps to the range 0 to 1, so -1.5 becomes 0 and 2 becomes 1.
    expectVectorNear(XMVectorSaturate(a), {0.0f, 0.25f, 1.0f, 0.5f});
    expectVectorNear(XMVectorClamp(a, XMVectorReplicate(-1.0f), XMVectorReplicate(1.0f)), {-1.0f, 0.25f, 1.0f, 0.5f});
    expectVectorNear(XMVectorSqrt(XMVectorSet(4, 9, 0.25f, 1)), {2, 3, 0.5f, 1});
    expectVectorNear(XMVectorReciprocal(XMVectorSet(4, -2, 0.5f, 1)), {0.25f, -0.5f, 2, 1});
    EXPECT_EQ(XMVectorGetByIndex(a, 2), 2.0f);
    expectVectorNear(XMVectorSetByIndex(a, 9.0f, 3), {-1.5f, 0.25f, 2.0f, 9.0f});

    EXPECT_TRUE(XMVector3Equal(a, XMVectorSet(-1.5f, 0.25f, 2.0f, 7.0f))) << "w is not compared";
    EXPECT_FALSE(XMVector3Equal(a, b));
    // The bound applies to each of x, y and z separately: both differences are about 0.01 here,
    // while the 0.1 in x on the next line is too large.
    EXPECT_TRUE(XMVector3NearEqual(a, XMVectorSet(-1.49f, 0.26f, 2.0f, 0), XMVectorReplicate(0.02f)));
    EXPECT_FALSE(XMVector3NearEqual(a, XMVectorSet(-1.4f, 0.25f, 2.0f, 0), XMVectorReplicate(0.02f)));
    // One NaN among x, y and z is enough.
    EXPECT_TRUE(XMVector3IsNaN(XMVectorSet(0, NAN, 0, 0)));

    float sine = 0;
    float cosine = 0;
    XMScalarSinCos(&sine, &cosine, XM_PI / 6);
    EXPECT_NEAR(sine, 0.5f, 1e-6f);
    EXPECT_NEAR(cosine, std::sqrt(3.0f) / 2, 1e-6f);
    EXPECT_NEAR(XMConvertToRadians(180.0f), XM_PI, 1e-6f);
    EXPECT_TRUE(XMScalarNearEqual(1.0f, 1.0005f, 0.001f));
    EXPECT_EQ(XMMin(3, 4), 3);
    EXPECT_EQ(XMMax(3.0f, 4.0f), 4.0f);
}

}  // namespace
