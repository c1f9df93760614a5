#include "gui_backend_double.h"

#include <imgui.h>

#include "input_state.h"

namespace window_test {

GuiBackendDouble& guiBackend() {
    static GuiBackendDouble backend;
    return backend;
}

}  // namespace window_test

using window_test::guiBackend;

// The three back-end entry points the framework calls; defining them here keeps the real
// back-end out of this test program.
IMGUI_IMPL_API bool ImGui_ImplWin32_Init(void*) { return true; }
IMGUI_IMPL_API void ImGui_ImplWin32_NewFrame() {}

IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    window_test::GuiOffer offer{message, wParam, lParam, false, 0, 0, false, false};
    if (const InputState* input = guiBackend().input) {
        offer.keyDown = wParam < 256 && input->isKeyDown(static_cast<int>(wParam));
        offer.mouseX = input->mouseX();
        offer.mouseY = input->mouseY();
        offer.leftButton = input->isLeftButtonDown();
        offer.rightButton = input->isRightButtonDown();
    }
    guiBackend().offers.push_back(offer);
    return guiBackend().answer;
}
