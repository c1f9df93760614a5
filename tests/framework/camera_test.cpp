#include "camera.h"

#include <cmath>
#include <memory>

#include "view_checks.h"

using namespace view_checks;
using DirectX::XMFLOAT3;

namespace {

// World units per second.
constexpr float moveRate = 5.0f;

struct Placement {
    XMFLOAT3 position;
    XMFLOAT3 rotation;
};

class CameraTest : public testing::Test {
protected:
    void place(const Placement& placement) {
        camera->setPosition(placement.position.x, placement.position.y, placement.position.z);
        camera->setRotation(placement.rotation.x, placement.rotation.y, placement.rotation.z);
    }

    static void expectNear(const XMFLOAT3& actual, const XMFLOAT3& expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    std::unique_ptr<Camera> camera{new Camera()};
};

}  // namespace

TEST_F(CameraTest, StartViewLooksAlongZAndEqualsTheOrthoView) {
    expectView(camera->orthoViewMatrix(), XMFLOAT3(0, 0, -10), XMFLOAT3(0, 0, 1), XMFLOAT3(0, 1, 0));
    camera->setPosition(0, 0, -10);
    camera->update();
    expectMatricesEqual(camera->viewMatrix(), camera->orthoViewMatrix(), 1e-6f);
}

TEST_F(CameraTest, ViewFollowsTheAnglesOnlyAfterUpdate) {
    camera->setPosition(0, 0, -10);
    camera->update();
    const DirectX::XMMATRIX before = camera->viewMatrix();
    place({{1, 2, 3}, {0, 90, 0}});
    expectMatricesEqual(camera->viewMatrix(), before, 0.0f);

    camera->update();
    expectView(camera->viewMatrix(), XMFLOAT3(1, 2, 3), XMFLOAT3(1, 0, 0), XMFLOAT3(0, 1, 0), 1e-4f);

    // Pitch 90 looks straight down; the up vector turns with the camera.
    place({{0, 0, 0}, {90, 0, 0}});
    camera->update();
    expectView(camera->viewMatrix(), XMFLOAT3(0, 0, 0), XMFLOAT3(0, -1, 0), XMFLOAT3(0, 0, 1), 1e-4f);
}

TEST_F(CameraTest, MovesFollowTheYawAndIgnoreThePitch) {
    const struct {
        const char* what;
        void (Camera::*operation)();
        float yaw, pitch, frameTime;
        XMFLOAT3 moved;
    } cases[] = {
        {"forward", &Camera::moveForward, 0, 0, 1, {0, 0, moveRate}},
        {"forward at yaw 90", &Camera::moveForward, 90, 0, 1, {moveRate, 0, 0}},
        {"forward looking down", &Camera::moveForward, 0, 60, 0.5f, {0, 0, moveRate / 2}},
        {"backward at yaw 90", &Camera::moveBackward, 90, 0, 1, {-moveRate, 0, 0}},
        {"strafe right at yaw 90", &Camera::strafeRight, 90, 0, 1, {0, 0, -moveRate}},
        {"strafe left", &Camera::strafeLeft, 0, 0, 1, {-moveRate, 0, 0}},
        {"up", &Camera::moveUp, 45, 30, 0.2f, {0, 1, 0}},
        {"down", &Camera::moveDown, 45, 30, 0.2f, {0, -1, 0}},
        {"no time, no move", &Camera::moveForward, 30, 0, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place({{10, 20, 30}, {c.pitch, c.yaw, 0}});
        camera->setFrameTime(c.frameTime);
        (camera.get()->*c.operation)();
        // The degree factor is slightly below π / 180, so yaw 90 leaves a trace on the other axis.
        expectNear(camera->position(), XMFLOAT3(10 + c.moved.x, 20 + c.moved.y, 30 + c.moved.z), 1e-4f);
        expectNear(camera->rotation(), XMFLOAT3(c.pitch, c.yaw, 0), 0.0f);
    }
}

// Key turns run at 25 degrees per second: a frame of 0.2 s turns 5 degrees.
TEST_F(CameraTest, KeyTurnsWrapTheYawAndClampThePitch) {
    const struct {
        const char* what;
        void (Camera::*operation)();
        float pitch, yaw, frameTime;
        float pitchAfter, yawAfter;
    } cases[] = {
        {"left below zero wraps", &Camera::turnLeft, 0, 1, 0.2f, 0, 356},
        {"right past 360 wraps", &Camera::turnRight, 0, 358, 0.2f, 0, 3},
        {"left from exactly 0 by nothing", &Camera::turnLeft, 0, 0, 0, 0, 0},
        {"right at exactly 360 by nothing", &Camera::turnRight, 0, 360, 0, 0, 360},
        {"up", &Camera::turnUp, 10, 0, 0.2f, 5, 0},
        {"up stops at -90", &Camera::turnUp, -88, 0, 1, -90, 0},
        {"down stops at 90", &Camera::turnDown, 88, 0, 1, 90, 0},
        {"down from a mouse-made 120 snaps to 90", &Camera::turnDown, 120, 0, 0.2f, 90, 0},
        {"up from a mouse-made 120 just decreases", &Camera::turnUp, 120, 0, 0.2f, 115, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place({{0, 0, 0}, {c.pitch, c.yaw, 0}});
        camera->setFrameTime(c.frameTime);
        (camera.get()->*c.operation)();
        EXPECT_NEAR(camera->rotation().x, c.pitchAfter, 1e-4f);
        EXPECT_NEAR(camera->rotation().y, c.yawAfter, 1e-4f);
    }
}

TEST_F(CameraTest, MouseTurnsFourPixelsPerDegreeWithoutLimits) {
    const struct {
        int deltaX, deltaY;
        float pitch, yaw;
        float pitchAfter, yawAfter;
    } cases[] = {
        {40, 0, 0, 0, 0, 10},
        {-8, 12, 0, 0, 3, -2},
        {2, 0, 0, 359.75f, 0, 360.25f},
        {0, 400, 85, 0, 185, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deltaX << "," << c.deltaY);
        place({{0, 0, 0}, {c.pitch, c.yaw, 0}});
        camera->setFrameTime(0.5f);
        camera->turn(c.deltaX, c.deltaY);
        EXPECT_FLOAT_EQ(camera->rotation().x, c.pitchAfter);
        EXPECT_FLOAT_EQ(camera->rotation().y, c.yawAfter);
    }
}
