#include "first_person_camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int screenWidth = 801;
constexpr int screenHeight = 601;
// Integer halves of the odd client size.
constexpr int centreX = 400;
constexpr int centreY = 300;

// The cursor display count, read without changing it.
int cursorDisplayCount() {
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

class FirstPersonCameraTest : public testing::Test {
protected:
    FirstPersonCameraTest() { camera->setPosition(0, 0, 0); }

    void expectPosition(float x, float y, float z) {
        const DirectX::XMFLOAT3 position = camera->position();
        EXPECT_NEAR(position.x, x, 1e-4f);
        EXPECT_NEAR(position.y, y, 1e-4f);
        EXPECT_NEAR(position.z, z, 1e-4f);
    }

    InputState input;
    std::unique_ptr<FirstPersonCamera> camera{new FirstPersonCamera(&input, screenWidth, screenHeight, nullptr)};
};

}  // namespace

TEST_F(FirstPersonCameraTest, EachKeyDrivesItsOperation) {
    // One second per frame: moves of 5 units, turns of 25 degrees, from yaw 0.
    const struct {
        int key;
        DirectX::XMFLOAT3 position;
        float pitch, yaw;
    } cases[] = {
        {'W', {0, 0, 5}, 0, 0},        {'S', {0, 0, -5}, 0, 0},    {'A', {-5, 0, 0}, 0, 0},
        {'D', {5, 0, 0}, 0, 0},        {'Q', {0, -5, 0}, 0, 0},    {'E', {0, 5, 0}, 0, 0},
        {VK_UP, {0, 0, 0}, -25, 0},    {VK_DOWN, {0, 0, 0}, 25, 0}, {VK_LEFT, {0, 0, 0}, 0, 335},
        {VK_RIGHT, {0, 0, 0}, 0, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        camera->setPosition(0, 0, 0);
        camera->setRotation(0, 0, 0);
        input.setKeyDown(c.key);
        camera->move(1.0f);
        input.setKeyUp(c.key);
        expectPosition(c.position.x, c.position.y, c.position.z);
        EXPECT_FLOAT_EQ(camera->rotation().x, c.pitch);
        EXPECT_FLOAT_EQ(camera->rotation().y, c.yaw);
    }
}

TEST_F(FirstPersonCameraTest, KeysCombineAndMovesUseThePreviousHeading) {
    input.setKeyDown('W');
    input.setKeyDown('S');
    camera->move(1.0f);
    expectPosition(0, 0, 0);

    input.setKeyUp('S');
    input.setKeyDown(VK_RIGHT);
    camera->move(3.6f);  // turns 90 degrees after moving along +z
    expectPosition(0, 0, 18);
    EXPECT_FLOAT_EQ(camera->rotation().y, 90);
}

TEST_F(FirstPersonCameraTest, ViewIsCurrentAfterEveryMove) {
    camera->setPosition(0, 0, -10);
    camera->move(0.0f);
    const DirectX::XMMATRIX view = camera->viewMatrix(), ortho = camera->orthoViewMatrix();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(view.r[row].vector4_f32[column], ortho.r[row].vector4_f32[column], 1e-6f);
}

TEST_F(FirstPersonCameraTest, MouseTurnsOnlyInMouseLook) {
    input.setMouseX(centreX + 40);
    input.setMouseY(centreY - 8);
    camera->move(0.5f);
    EXPECT_EQ(camera->rotation().y, 0.0f);

    input.setMouseLook(true);
    camera->move(0.5f);
    // Four pixels per degree, whatever the frame time.
    EXPECT_FLOAT_EQ(camera->rotation().y, 10.0f);
    EXPECT_FLOAT_EQ(camera->rotation().x, -2.0f);
}

TEST_F(FirstPersonCameraTest, SpaceTogglesMouseLookOncePerPress) {
    const int shownBefore = cursorDisplayCount();
    input.setMouseX(17);
    input.setMouseY(1000);
    input.setKeyDown(VK_SPACE);
    camera->move(0.1f);
    EXPECT_TRUE(input.isMouseLook());
    EXPECT_FALSE(input.isKeyDown(VK_SPACE));
    EXPECT_EQ(input.mouseX(), centreX);
    EXPECT_EQ(input.mouseY(), centreY);
    EXPECT_EQ(cursorDisplayCount(), shownBefore - 1);
    // Centred on entry, so the first mouse-look frame turns by nothing.
    EXPECT_EQ(camera->rotation().y, 0.0f);

    camera->move(0.1f);
    EXPECT_TRUE(input.isMouseLook());
    EXPECT_EQ(camera->rotation().y, 0.0f);

    input.setKeyDown(VK_SPACE);
    camera->move(0.1f);
    EXPECT_FALSE(input.isMouseLook());
    EXPECT_EQ(cursorDisplayCount(), shownBefore);
}
