// Works the scene's control panel the way a user does: the cursor is put on a widget and the
// left button goes down and up through the window's message queue, each step followed by a GUI
// frame in which the panel is built and drawn. Widgets are found by label: Dear ImGui records,
// every frame, the rectangle of the widget that has the keyboard focus, so focusing a widget by
// its identifier and building one panel frame yields where it is.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include "scene_harness.h"

class ControlPanelDriver {
public:
    explicit ControlPanelDriver(SceneHarness& scene) : scene(scene) {}

    // The panel as the base frame and the panel code build it, without the scene's passes.
    void panelFrame();

    // Where a widget is, in client coordinates, scrolled into view. component picks one part of
    // a multi-part slider; -1 for a single widget. Fails the test when the panel has no such widget.
    ImRect widgetRect(const char* label, int component = -1);
    // Whether the panel builds the widget, a checkbox or slider, in a panel frame.
    bool widgetShown(const char* label);
    bool colourEditorShown(const char* label);

    // A click in the middle of the widget.
    void click(const char* label);
    // A click on a slider where the value lies on its track.
    void clickSliderAt(const char* label, int component, float minimum, float maximum, float value);

private:
    // Focuses the widget and builds one panel frame; false when the panel did not build it.
    bool measure(ImGuiID id, ImRect& rect);
    void clickAt(float x, float y);
    void postMouse(UINT message, float x, float y);

    SceneHarness& scene;
};
