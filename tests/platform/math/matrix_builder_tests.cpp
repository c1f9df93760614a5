#include "math_expectations.h"

#include <cmath>

using namespace DirectX;

namespace {

TEST(MatrixBuilders, SetAndTranslationAndScalingPlaceTheirElements) {
    const struct {
        const char* name;
        XMMATRIX matrix;
        Matrix16 expected;
    } cases[] = {
        {"identity", XMMatrixIdentity(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"set", XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"translation", XMMatrixTranslation(2, -3, 4), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, -3, 4, 1}},
        {"translation from vector", XMMatrixTranslationFromVector(XMVectorSet(2, -3, 4, 9)),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, -3, 4, 1}},
        {"scaling", XMMatrixScaling(0.5f, 2, 3), {0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}},
        {"scaling from vector", XMMatrixScalingFromVector(XMVectorSet(0.5f, 2, 3, 9)),
         {0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectMatrixNear(c.matrix, c.expected, 0.0f);
    }
}

// A quarter turn about each axis, looking down the axis towards the origin, is clockwise
// in a left-handed space: x goes to y about z, y to z about x, z to x about y.
TEST(MatrixBuilders, QuarterTurnsMoveOneAxisOntoTheNext) {
    const struct {
        const char* name;
        XMMATRIX rotation;
        XMVECTOR input;
        std::array<float, 4> expected;
    } cases[] = {
        {"about x", XMMatrixRotationX(XM_PIDIV2), XMVectorSet(0, 1, 0, 0), {0, 0, 1, 1}},
        {"about y", XMMatrixRotationY(XM_PIDIV2), XMVectorSet(0, 0, 1, 0), {1, 0, 0, 1}},
        {"about z", XMMatrixRotationZ(XM_PIDIV2), XMVectorSet(1, 0, 0, 0), {0, 1, 0, 1}},
        {"axis x", XMMatrixRotationAxis(XMVectorSet(1, 0, 0, 0), XM_PIDIV2), XMVectorSet(0, 1, 0, 0), {0, 0, 1, 1}},
        {"axis y, not unit", XMMatrixRotationAxis(XMVectorSet(0, 3, 0, 0), XM_PIDIV2), XMVectorSet(0, 0, 1, 0),
         {1, 0, 0, 1}},
        {"axis z", XMMatrixRotationAxis(XMVectorSet(0, 0, 1, 0), XM_PIDIV2), XMVectorSet(1, 0, 0, 0), {0, 1, 0, 1}},
        {"axis (1,1,1), a third of a turn", XMMatrixRotationAxis(XMVectorSet(1, 1, 1, 0), XM_2PI / 3.0f),
         XMVectorSet(1, 0, 0, 0), {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(XMVector3TransformCoord(c.input, c.rotation), c.expected);
    }
}

TEST(MatrixBuilders, AxisRotationMatchesTheAxisBuilders) {
    for (float angle : {-2.5f, 0.3f, 1.0f, 4.0f}) {
        SCOPED_TRACE(angle);
        expectMatrixNear(XMMatrixRotationAxis(XMVectorSet(1, 0, 0, 0), angle), XMMatrixRotationX(angle));
        expectMatrixNear(XMMatrixRotationAxis(XMVectorSet(0, 2, 0, 0), angle), XMMatrixRotationY(angle));
        expectMatrixNear(XMMatrixRotationNormal(XMVectorSet(0, 0, 1, 0), angle), XMMatrixRotationZ(angle));
    }
}

TEST(MatrixBuilders, AxisRotationKeepsTheAxisAndLengths) {
    const XMVECTOR axis = XMVectorSet(1.0f, -2.0f, 0.5f, 0.0f);
    const XMMATRIX rotation = XMMatrixRotationAxis(axis, 0.7f);
    expectVectorNear(XMVector3TransformNormal(axis, rotation), axis);
    const XMVECTOR v = XMVectorSet(3.0f, 1.0f, -2.0f, 0.0f);
    EXPECT_NEAR(XMVectorGetX(XMVector3Length(XMVector3TransformNormal(v, rotation))),
                XMVectorGetX(XMVector3Length(v)), kTolerance);
}

// Roll about z is applied first, then pitch about x, then yaw about y.
TEST(MatrixBuilders, RollPitchYawIsRollThenPitchThenYaw) {
    const struct {
        float pitch, yaw, roll;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.5f},
                 {-0.4f, 2.3f, 0.0f}, {0.3f, -1.2f, 2.0f}, {XM_PIDIV2, XM_PI, -XM_PIDIV4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << ", " << c.yaw << ", " << c.roll);
        const XMMATRIX expected = XMMatrixRotationZ(c.roll) * XMMatrixRotationX(c.pitch) * XMMatrixRotationY(c.yaw);
        expectMatrixNear(XMMatrixRotationRollPitchYaw(c.pitch, c.yaw, c.roll), expected);
        expectMatrixNear(XMMatrixRotationRollPitchYawFromVector(XMVectorSet(c.pitch, c.yaw, c.roll, 5.0f)), expected);
    }
}

TEST(MatrixBuilders, PerspectiveProjectionsHaveTheirClosedForms) {
    const struct {
        float fov, aspect, nearZ, farZ;
    } cases[] = {{XM_PIDIV4, 1280.0f / 720.0f, 0.1f, 100.0f}, {XM_PIDIV2, 1.0f, 1.0f, 50.0f},
                 {1.0f, 0.5f, 2.0f, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << ", " << c.aspect << ", " << c.nearZ << ", " << c.farZ);
        const float cotangent = 1.0f / std::tan(c.fov / 2.0f);
        const float range = c.farZ / (c.farZ - c.nearZ);
        const Matrix16 expected = {cotangent / c.aspect, 0, 0, 0,
                                   0, cotangent, 0, 0,
                                   0, 0, range, 1,
                                   0, 0, -c.nearZ * range, 0};
        expectMatrixNear(XMMatrixPerspectiveFovLH(c.fov, c.aspect, c.nearZ, c.farZ), expected);

        // The same frustum given by its size on the near plane.
        const float height = 2.0f * c.nearZ / cotangent;
        expectMatrixNear(XMMatrixPerspectiveLH(height * c.aspect, height, c.nearZ, c.farZ), expected, 1e-4f);
    }
}

TEST(MatrixBuilders, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
    const XMMATRIX projection = XMMatrixPerspectiveFovLH(XM_PIDIV2, 2.0f, 0.5f, 200.0f);
    const struct {
        const char* name;
        XMVECTOR viewPoint;
        std::array<float, 4> expected;
    } cases[] = {
        {"near centre", XMVectorSet(0, 0, 0.5f, 1), {0, 0, 0, 1}},
        {"far centre", XMVectorSet(0, 0, 200, 1), {0, 0, 1, 1}},
        {"top right of the near plane", XMVectorSet(1.0f, 0.5f, 0.5f, 1), {1, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(XMVector3TransformCoord(c.viewPoint, projection), c.expected);
    }
}

TEST(MatrixBuilders, OrthographicProjectionsHaveTheirClosedForms) {
    const float width = 1280.0f, height = 720.0f, nearZ = 0.1f, farZ = 100.0f;
    const float range = 1.0f / (farZ - nearZ);
    expectMatrixNear(XMMatrixOrthographicLH(width, height, nearZ, farZ),
                     {2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, range, 0, 0, 0, -nearZ * range, 1});
    expectMatrixNear(XMMatrixOrthographicOffCenterLH(-width / 2, width / 2, -height / 2, height / 2, nearZ, farZ),
                     XMMatrixOrthographicLH(width, height, nearZ, farZ));
    expectMatrixNear(XMMatrixOrthographicOffCenterLH(0, 800, 600, 0, 0, 1),
                     {2.0f / 800, 0, 0, 0, 0, -2.0f / 600, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1});
}

TEST(MatrixBuilders, OrthographicProjectionsMapTheirBoxToClipSpace) {
    const struct {
        const char* name;
        XMMATRIX projection;
        XMVECTOR point;
        std::array<float, 4> expected;
    } cases[] = {
        {"centred, near corner", XMMatrixOrthographicLH(800, 600, 1, 11), XMVectorSet(-400, -300, 1, 1),
         {-1, -1, 0, 1}},
        {"centred, far corner", XMMatrixOrthographicLH(800, 600, 1, 11), XMVectorSet(400, 300, 11, 1), {1, 1, 1, 1}},
        {"centred, middle", XMMatrixOrthographicLH(800, 600, 1, 11), XMVectorSet(0, 0, 6, 1), {0, 0, 0.5f, 1}},
        {"top-left origin, top left", XMMatrixOrthographicOffCenterLH(0, 800, 600, 0, 0, 1),
         XMVectorSet(0, 0, 0, 1), {-1, 1, 0, 1}},
        {"top-left origin, bottom right", XMMatrixOrthographicOffCenterLH(0, 800, 600, 0, 0, 1),
         XMVectorSet(800, 600, 1, 1), {1, -1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(XMVector3TransformCoord(c.point, c.projection), c.expected);
    }
}

TEST(MatrixBuilders, LookAtFromBehindTheOriginIsATranslation) {
    const XMVECTOR eye = XMVectorSet(0, 0, -10, 1);
    const XMVECTOR up = XMVectorSet(0, 1, 0, 1);
    expectMatrixNear(XMMatrixLookAtLH(eye, XMVectorSet(0, 0, 0, 1), up), XMMatrixTranslation(0, 0, 10));
    expectMatrixNear(XMMatrixLookToLH(eye, XMVectorSet(0, 0, 3, 0), up), XMMatrixTranslation(0, 0, 10));
}

// The view puts the eye at the origin, the viewing direction along +z, up along +y
// and the viewer's right along +x.
TEST(MatrixBuilders, LookAtMapsWorldPointsIntoTheViewersFrame) {
    const struct {
        const char* name;
        XMMATRIX view;
        XMVECTOR worldPoint;
        std::array<float, 4> expected;
    } cases[] = {
        {"looking along +x: ahead", XMMatrixLookToLH(XMVectorZero(), XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0)),
         XMVectorSet(5, 0, 0, 1), {0, 0, 5, 1}},
        {"looking along +x: +z is to the left",
         XMMatrixLookToLH(XMVectorZero(), XMVectorSet(1, 0, 0, 0), XMVectorSet(0, 1, 0, 0)), XMVectorSet(0, 0, 1, 1),
         {-1, 0, 0, 1}},
        {"eye off the origin: focus point", XMMatrixLookAtLH(XMVectorSet(3, 4, 5, 1), XMVectorSet(3, 4, 9, 1),
                                                             XMVectorSet(0, 1, 0, 1)),
         XMVectorSet(3, 4, 9, 1), {0, 0, 4, 1}},
        {"eye off the origin: eye", XMMatrixLookAtLH(XMVectorSet(3, 4, 5, 1), XMVectorSet(1, 2, 0, 1),
                                                     XMVectorSet(0, 1, 0, 1)),
         XMVectorSet(3, 4, 5, 1), {0, 0, 0, 1}},
        {"looking down with a tilted up: up is +y", XMMatrixLookAtLH(XMVectorSet(0, 10, 0, 1), XMVectorZero(),
                                                                     XMVectorSet(0, 1, 1, 1)),
         XMVectorSet(0, 10, 2, 1), {0, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectVectorNear(XMVector3TransformCoord(c.worldPoint, c.view), c.expected);
    }
}

TEST(MatrixBuilders, LookAtProducesAnOrthonormalRotation) {
    const XMMATRIX view =
        XMMatrixLookAtLH(XMVectorSet(1, 2, 3, 1), XMVectorSet(-4, 0.5f, 7, 1), XMVectorSet(0.2f, 1, 0, 1));
    XMMATRIX rotation = view;
    rotation.r[3] = XMVectorSet(0, 0, 0, 1);
    expectMatrixNear(rotation * XMMatrixTranspose(rotation), XMMatrixIdentity());
    EXPECT_NEAR(XMVectorGetX(XMMatrixDeterminant(rotation)), 1.0f, kTolerance);
}

} // namespace
