// Runs the real scene application without a display: App1 in its 1200 x 675 window as the
// program's entry creates it, frames of exactly 1/60 s on the test clock, input through the
// window's message queue, and the presented picture read back from the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app1_inspector.h"
#include "rgb_image.h"

class App1;
class AppWindow;

class SceneHarness {
public:
    static constexpr int windowWidth = 1200;
    static constexpr int windowHeight = 675;

    SceneHarness();
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Whole frames as the message loop runs them: pending messages first, then App1::frame
    // after the clock moved on by 1/60 s.
    void runFrames(int count);
    // Delivers every pending window message through the window procedure.
    void dispatchMessages();
    // Moves the test clock on by one frame, 1/60 s.
    void advanceClock();

    // The back buffer: after a frame, the picture the frame presented.
    RgbImage backBuffer();

    App1Inspector& inspector() { return *inspector_; }

private:
    App1* app = nullptr;
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<App1Inspector> inspector_;
};

// Every scene test starts from a freshly initialised application.
class SceneTest : public testing::Test {
protected:
    SceneHarness scene;
    App1Inspector& inspector = scene.inspector();
};
