// The whole renderer's picture under the test clock, after the first two frames (the first sets
// the animation's defaults, the second moves the drone and the wave on by 1/60 s), compared with
// committed golden images. How to record them is described in golden_image.h.
#include <functional>

#include "first_person_camera.h"
#include "golden_image.h"
#include "scene_harness.h"

namespace {

struct GoldenView {
    const char* name;
    std::function<void(App1Inspector&)> setUp;
};

void PrintTo(const GoldenView& view, std::ostream* out) { *out << view.name; }

void closeToTheSphere(App1Inspector& inspector) {
    // The sphere has radius 2 around (25, 8, 20): the camera looks at it from 5 units away.
    inspector.camera()->setPosition(25.0f, 10.0f, 13.0f);
    inspector.camera()->setRotation(15.0f, 0.0f, 0.0f);
}

const GoldenView views[] = {
    {"default", [](App1Inspector&) {}},
    {"glow", [](App1Inspector& inspector) { inspector.glowEnabled() = true; }},
    {"edge_detection", [](App1Inspector& inspector) { inspector.edgeDetectionEnabled() = true; }},
    {"glow_and_edge_detection",
     [](App1Inspector& inspector) { inspector.glowEnabled() = inspector.edgeDetectionEnabled() = true; }},
    {"wireframe", [](App1Inspector& inspector) { inspector.wireframeMode() = true; }},
    {"light0_off", [](App1Inspector& inspector) { inspector.setLightEnabled(0, false); }},
    {"light0_spotlight", [](App1Inspector& inspector) { inspector.setLightSpotlight(0, true); }},
    {"close_to_sphere", closeToTheSphere},
    {"close_to_sphere_wireframe",
     [](App1Inspector& inspector) {
         closeToTheSphere(inspector);
         inspector.wireframeMode() = true;
     }},
};

class GoldenImageTest : public SceneTest, public testing::WithParamInterface<GoldenView> {};

TEST_P(GoldenImageTest, MatchesTheRecordedPicture) {
    GetParam().setUp(inspector);
    scene.runFrames(2);
    expectMatchesGolden(scene.backBuffer(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Views, GoldenImageTest, testing::ValuesIn(views),
                         [](const testing::TestParamInfo<GoldenView>& info) { return info.param.name; });

}  // namespace
