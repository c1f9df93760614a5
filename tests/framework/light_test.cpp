/*
 * Exercises Light's six stored view matrices, its projection and its position. The fixture places
 * the light and builds views 0 to 5 in mode 0, where the index picks an axis; mode 1 instead
 * builds the given index from the stored direction. The tests then rebuild single views, or ask
 * for ones that cannot be built, and compare the result with expected axes or with a copy taken
 * beforehand.
 */
#include "light.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "view_checks.h"

using namespace view_checks;
using DirectX::XMFLOAT3;

namespace {

class LightViews : public testing::Test {
protected:
    // The position goes in before the views are built, because each view's last row is computed
    // from the eye.
    LightViews() {
        light->setPosition(1, 2, 3);
        for (int index = 0; index < 6; ++index) light->buildViewMatrix(0, index);
    }

    // Compares the views bit by bit. A changedIndex of -1 matches no index, so then all six must
    // be equal.
    bool viewsEqualExcept(const Light& before, int changedIndex) const {
        for (int index = 0; index < 6; ++index) {
            if (index == changedIndex) continue;
            const DirectX::XMMATRIX a = before.viewMatrix(index), b = light->viewMatrix(index);
            if (std::memcmp(&a, &b, sizeof(a)) != 0) return false;
        }
        return true;
    }

    // Has to match the numbers given to setPosition in the constructor, since expectView takes it
    // as the eye.
    const XMFLOAT3 position{1, 2, 3};
    std::unique_ptr<Light> light{new Light()};
};

}  // namespace

// Rows are in view index order. Looking along y needs z as up, since a y up vector would be
// parallel to it and give no right axis. For index 2, up (0, 0, 1) × forward (0, 1, 0) gives right
// (-1, 0, 0).
TEST_F(LightViews, EachAxisLooksAlongItWithAnUpVectorAcrossIt) {
    const struct {
        XMFLOAT3 forward, up;
    } axes[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        expectView(light->viewMatrix(index), position, axes[index].forward, axes[index].up);
    }
}

// setDirection keeps the vector as given and buildViewMatrix normalises it, so the direction is
// read back after the build.
TEST_F(LightViews, DirectionIsNormalisedInPlaceAndPicksTheUpVector) {
    const float third = 1.0f / std::sqrt(3.0f);
    const struct {
        XMFLOAT3 direction, normalised, up;
    } cases[] = {
        {{0, -1, 0}, {0, -1, 0}, {0, 0, -1}},
        {{0, 2, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 5}, {0, 0, 1}, {0, 1, 0}},
        // The up vector is the world up made perpendicular to the direction.
        {{-1, -1, -1}, {-third, -third, -third}, normalised(XMFLOAT3(-1.0f / 3, 2.0f / 3, -1.0f / 3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        light->setDirection(c.direction.x, c.direction.y, c.direction.z);
        light->buildViewMatrix(1, 0);
        const XMFLOAT3 stored = light->direction();
        EXPECT_FLOAT_EQ(stored.x, c.normalised.x);
        EXPECT_FLOAT_EQ(stored.y, c.normalised.y);
        EXPECT_FLOAT_EQ(stored.z, c.normalised.z);
        expectView(light->viewMatrix(0), position, c.normalised, c.up);
    }
}

TEST_F(LightViews, DirectionViewChangesOnlyItsOwnIndex) {
    const Light before = *light;
    light->setDirection(1, -1, 0);
    light->buildViewMatrix(1, 4);
    EXPECT_TRUE(viewsEqualExcept(before, 4));
    // Shows that view 4 really changed; the check above would also pass if nothing had.
    EXPECT_FALSE(viewsEqualExcept(before, -1));
}

// A refused build must leave the direction as it was set too: (0, 0, 2) with index -1 stays at
// length 2.
TEST_F(LightViews, UnbuildableRequestsChangeNothing) {
    const struct {
        const char* what;
        XMFLOAT3 direction;
        int mode, index;
    } cases[] = {
        {"zero direction", {0, 0, 0}, 1, 0},
        {"unknown mode", {0, 0, 1}, 2, 0},
        {"negative mode", {0, 0, 1}, -1, 0},
        {"index past the last view", {1, 0, 0}, 0, 6},
        {"negative index", {0, 0, 2}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        light->setDirection(c.direction.x, c.direction.y, c.direction.z);
        const Light before = *light;
        light->buildViewMatrix(c.mode, c.index);
        EXPECT_TRUE(viewsEqualExcept(before, -1));
        const XMFLOAT3 direction = light->direction();
        EXPECT_EQ(std::memcmp(&c.direction, &direction, sizeof(XMFLOAT3)), 0);
    }
}

TEST(Light, ProjectionIsSquareWithANinetyDegreeField) {
    std::unique_ptr<Light> light(new Light());
    light->buildProjectionMatrix(2.0f, 100.0f);
    // far / (far - near) for planes 2 and 100. Depth 2 maps to 0, and depth 100 to 98 * 100 / 98 =
    // 100, which divided by w = 100 is 1.
    const float depthScale = 100.0f / 98.0f;
    const DirectX::XMMATRIX expected(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, depthScale, 1, 0, 0, -2.0f * depthScale, 0);
    expectMatricesEqual(light->projectionMatrix(), expected, 1e-5f);
}

TEST(Light, PositionReadsBackWithoutW) {
    std::unique_ptr<Light> light(new Light());
    light->setPosition(1, 2, 3);
    const XMFLOAT3 position = light->position();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, 2.0f);
    EXPECT_EQ(position.z, 3.0f);
}
