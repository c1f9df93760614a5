#include "control_panel_driver.h"

#include <stdexcept>

namespace {

// The implicit window that widgets go into when no window is opened.
constexpr const char* panelWindowName = "Debug##Default";

// A slider's track starts and ends this far inside its frame, and half the grab further in.
constexpr float sliderGrabPadding = 2.0f;

// Written into the focused widget's rectangle before a frame, to tell whether the frame measured it.
const ImRect notMeasured(-1.0f, -1.0f, -1.0f, -1.0f);

ImGuiWindow& panelWindow() {
    ImGuiWindow* window = ImGui::FindWindowByName(panelWindowName);
    if (!window) throw std::runtime_error("the panel window does not exist yet");
    return *window;
}

// The identifier the panel's widget gets: its label hashed onto the window's, and for one part of
// a multi-part slider the part's index and its empty label on top.
ImGuiID widgetId(const ImGuiWindow& window, const char* label, int component) {
    ImGuiID id = ImHashStr(label, 0, window.ID);
    if (component >= 0) id = ImHashStr("", 0, ImHashData(&component, sizeof(component), id));
    return id;
}

}  // namespace

void ControlPanelDriver::panelFrame() {
    scene.dispatchMessages();
    // The GUI measures its frames on the same clock and needs them to take time.
    scene.advanceClock();
    ASSERT_TRUE(scene.inspector().runControlPanelFrame());
}

bool ControlPanelDriver::measure(ImGuiID id, ImRect& rect) {
    ImGuiWindow& window = panelWindow();
    // The GUI may still hand the focus to the panel's first widget in the frames after the panel
    // window appeared; a second frame settles that.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ImGui::SetFocusID(id, &window);
        window.NavRectRel[ImGuiNavLayer_Main] = notMeasured;
        panelFrame();
        // A focused widget that is not built loses the focus too.
        const ImRect relative = window.NavRectRel[ImGuiNavLayer_Main];
        if (ImGui::GetCurrentContext()->NavId == id && relative.Min.x != notMeasured.Min.x) {
            rect = ImGui::WindowRectRelToAbs(&window, relative);
            return true;
        }
    }
    return false;
}

bool ControlPanelDriver::widgetShown(const char* label) {
    ImRect rect;
    return measure(widgetId(panelWindow(), label, -1), rect);
}

bool ControlPanelDriver::colourEditorShown(const char* label) {
    // A colour editor is a group under its label; its first field is the red value.
    ImRect rect;
    return measure(ImHashStr("##X", 0, widgetId(panelWindow(), label, -1)), rect);
}

ImRect ControlPanelDriver::widgetRect(const char* label, int component) {
    ImGuiWindow& window = panelWindow();
    const ImGuiID id = widgetId(window, label, component);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ImRect rect;
        if (!measure(id, rect)) {
            ADD_FAILURE() << "the panel shows no widget \"" << label << "\" part " << component;
            return {};
        }
        const ImRect& visible = window.InnerClipRect;
        if (rect.Min.y >= visible.Min.y && rect.Max.y <= visible.Max.y) return rect;
        // Scroll the widget into the middle of the panel, then measure it again.
        ImGui::SetScrollY(&window, window.Scroll.y + rect.GetCenter().y - visible.GetCenter().y);
    }
    ADD_FAILURE() << "\"" << label << "\" cannot be scrolled into view";
    return {};
}

void ControlPanelDriver::click(const char* label) {
    const ImRect rect = widgetRect(label);
    clickAt(rect.GetCenter().x, rect.GetCenter().y);
}

void ControlPanelDriver::clickSliderAt(const char* label, int component, float minimum, float maximum, float value) {
    const ImRect rect = widgetRect(label, component);
    const float grab = ImGui::GetStyle().GrabMinSize;
    const float trackStart = rect.Min.x + sliderGrabPadding + grab * 0.5f;
    const float trackLength = rect.GetWidth() - sliderGrabPadding * 2.0f - grab;
    clickAt(trackStart + trackLength * (value - minimum) / (maximum - minimum), rect.GetCenter().y);
}

void ControlPanelDriver::clickAt(float x, float y) {
    // The GUI reads the cursor from the system each frame and the button from the messages.
    POINT screen{LONG(x), LONG(y)};
    ClientToScreen(scene.inspector().window(), &screen);
    SetCursorPos(screen.x, screen.y);
    postMouse(WM_MOUSEMOVE, x, y);
    panelFrame();
    postMouse(WM_LBUTTONDOWN, x, y);
    panelFrame();
    postMouse(WM_LBUTTONUP, x, y);
    panelFrame();
}

void ControlPanelDriver::postMouse(UINT message, float x, float y) {
    const WPARAM buttons = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    PostMessageW(scene.inspector().window(), message, buttons, MAKELPARAM(int(x), int(y)));
}
