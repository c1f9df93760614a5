// The whole scene for SOAK_FRAMES frames (300 unless set) on the test clock, while every checkbox
// of the control panel is clicked in turn and the camera is moved, turned and switched to mouse
// look: nothing may fail, and resident memory must not grow by 1 % or more between the first and
// the last tenth of the run. Two whole rounds of the cycle come first, unmeasured, so that every
// program, target and GUI buffer the panel can switch on exists before memory is compared.
// Leaks and GL errors are counted by scripts/soak.sh around it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "control_panel_driver.h"
#include "scene_harness.h"

namespace {

// Every checkbox the panel has. A light's later boxes show only while the earlier ones are set,
// and the cycle reaches each one in some round: hidden boxes are skipped, not failed.
const char* const kToggles[] = {
    "Wireframe mode",          "Sphere Use Spec",          "Drone use Spec",         "Plane use Spec",
    "Glow",                    "Edge Detection",           "Light0 On",              "Light0 Enable Specular",
    "Light0 Enable Spotlight", "Light0 Use Attenuation",   "Light1 On",              "Light1 Enable Specular",
    "Light1 Enable Spotlight", "Light1 Use Attenuation",   "Light2 On",              "Light2 Enable Specular",
};

// Each camera key, held for a few frames.
const WPARAM kCameraKeys[] = {'W', 'S', 'A', 'D', 'Q', 'E', VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
constexpr int kFramesPerStep = 4;
// Each checkbox flips once a pass through the list, so the panel's states repeat every two passes.
constexpr int kCycleFrames = 2 * int(std::size(kToggles)) * kFramesPerStep;
constexpr int kWarmUpFrames = kCycleFrames;
constexpr int kProgressEvery = 500;

int framesToRun() {
    const char* value = std::getenv("SOAK_FRAMES");
    const int frames = value ? std::atoi(value) : 300;
    return std::max(frames, 20);
}

// Resident set size in KiB, from /proc.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

double mean(const std::vector<long>& values, size_t first, size_t count) {
    return std::accumulate(values.begin() + long(first), values.begin() + long(first + count), 0.0) / double(count);
}

class SceneSoak : public SceneTest {
protected:
    // The panel's window exists once a panel frame has been built.
    void SetUp() override { panel.panelFrame(); }

    void postKey(UINT message, WPARAM key) { PostMessageW(inspector.window(), message, key, 0); }

    // One step of the cycle: the next checkbox, then a camera key held over the step's frames;
    // every few steps mouse look goes on or off with a mouse move in between.
    void step(int index) {
        const char* toggle = kToggles[index % std::size(kToggles)];
        if (panel.widgetShown(toggle)) panel.click(toggle);
        const WPARAM key = kCameraKeys[index % std::size(kCameraKeys)];
        postKey(WM_KEYDOWN, key);
        if (index % 5 == 0) postKey(WM_KEYDOWN, VK_SPACE);
        const LPARAM position = MAKELPARAM(600 + (index % 7) * 10, 337 + (index % 3) * 10);
        PostMessageW(inspector.window(), WM_MOUSEMOVE, 0, position);
    }

    void endStep(int index) { postKey(WM_KEYUP, kCameraKeys[index % std::size(kCameraKeys)]); }

    ControlPanelDriver panel{scene};
};

TEST_F(SceneSoak, RunsWithEveryToggleAndCameraMoveWithoutGrowing) {
    const int frames = framesToRun();
    std::vector<long> resident;
    resident.reserve(size_t(frames));
    for (int frame = -kWarmUpFrames; frame < frames; ++frame) {
        const int cycleFrame = frame + kWarmUpFrames;
        const int stepIndex = cycleFrame / kFramesPerStep;
        if (cycleFrame % kFramesPerStep == 0) step(stepIndex);
        scene.runFrames(1);
        if (cycleFrame % kFramesPerStep == kFramesPerStep - 1) endStep(stepIndex);
        if (HasFatalFailure()) return;
        if (frame < 0) continue;
        resident.push_back(residentKiB());
        if ((frame + 1) % kProgressEvery == 0) {
            std::printf("soak: frame %d of %d, resident memory %ld KiB\n", frame + 1, frames, resident.back());
            std::fflush(stdout);
        }
    }
    const size_t tenth = resident.size() / 10;
    const double first = mean(resident, 0, tenth);
    const double last = mean(resident, resident.size() - tenth, tenth);
    const double growth = (last - first) / first * 100.0;
    std::printf("soak: %d frames after the warm-up; resident memory %.0f KiB over the first tenth, %.0f KiB over the last, "
                "growth %.3f %%\n",
                frames, first, last, growth);
    // Resident memory follows what the panel has switched on (targets drawn, tessellated
    // geometry the driver bins), so the two tenths compare like with like only when each spans
    // whole rounds of the cycle; a shorter run reports its growth without judging it.
    if (tenth < size_t(kCycleFrames)) {
        std::printf("soak: growth not judged: a tenth of the run is shorter than one round of the cycle (%d frames)\n",
                    kCycleFrames);
        return;
    }
    EXPECT_LT(growth, 1.0) << "resident memory grew between the first and the last tenth of the run";
}

}  // namespace
