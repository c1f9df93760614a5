// Stands in for Dear ImGui's Win32 back-end in the window tests: records every message the
// window procedure offers it, together with what the input state held at that moment, and
// answers as a test tells it to.
#pragma once

#include <windows.h>

#include <vector>

class InputState;

namespace window_test {

struct GuiOffer {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool keyDown;     // the input state's entry for wParam
    int mouseX;
    int mouseY;
    bool leftButton;
    bool rightButton;
};

struct GuiBackendDouble {
    const InputState* input = nullptr;  // read at each offer; set by the test's application
    LRESULT answer = 0;                 // what the handler returns for every message
    std::vector<GuiOffer> offers;
};

GuiBackendDouble& guiBackend();

}  // namespace window_test
