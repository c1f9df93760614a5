// Dear ImGui's own Win32 back-end, compiled unmodified against the layer, receives input
// through the window procedure and reads the window and cursor through the layer.
#include <imgui.h>
#include <imgui_impl_win32.h>

#include "sdl_events.h"
#include "window_fixture.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace win32_test {
namespace {

LRESULT CALLBACK guiProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam)) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

class ImGuiBackendTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WNDCLASSEXW guiClass{};
        guiClass.cbSize = sizeof(guiClass);
        guiClass.lpfnWndProc = guiProcedure;
        guiClass.lpszClassName = L"GuiWindow";
        ASSERT_NE(RegisterClassExW(&guiClass), 0);
        guiWindow = CreateWindowExW(WS_EX_APPWINDOW, L"GuiWindow", L"Gui", style, 20, 30, 400, 300, nullptr, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(guiWindow, nullptr);
        ShowWindow(guiWindow, SW_SHOW);
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ASSERT_TRUE(ImGui_ImplWin32_Init(guiWindow));
        drainQueue();
    }
    void TearDown() override {
        ImGui_ImplWin32_Shutdown();
        ImGui::DestroyContext();
        DestroyWindow(guiWindow);
        UnregisterClassW(L"GuiWindow", nullptr);
        WindowTest::TearDown();
    }

    void dispatchAll() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    Uint32 guiSdlId() const { return SDL_GetWindowID(platform::win32::sdlWindowOf(guiWindow)); }

    HWND guiWindow = nullptr;
};

TEST_F(ImGuiBackendTest, NewFrameMeasuresTheClientAreaAndTheCursor) {
    POINT target{120, 90};
    ClientToScreen(guiWindow, &target);
    SetCursorPos(target.x, target.y);
    dispatchAll();

    ImGui_ImplWin32_NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    RECT client;
    GetClientRect(guiWindow, &client);
    EXPECT_EQ(io.DisplaySize.x, static_cast<float>(client.right));
    EXPECT_EQ(io.DisplaySize.y, static_cast<float>(client.bottom));
    EXPECT_EQ(io.MousePos.x, 120.0f);
    EXPECT_EQ(io.MousePos.y, 90.0f);
}

TEST_F(ImGuiBackendTest, KeysButtonsWheelAndTextReachTheGui) {
    pushKey(guiSdlId(), true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);
    pushButton(guiSdlId(), true, SDL_BUTTON_LEFT, 10, 10);
    pushWheel(guiSdlId(), 0, 1, 10, 10);
    pushText(guiSdlId(), "x");
    dispatchAll();

    const ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(io.KeysDown[VK_CONTROL]);
    EXPECT_TRUE(io.KeysDown[VK_LCONTROL]) << "read back through GetKeyState";
    EXPECT_FALSE(io.KeysDown[VK_RCONTROL]);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_EQ(GetCapture(), guiWindow) << "the back-end captures the mouse while a button is down";
    EXPECT_EQ(io.MouseWheel, 1.0f);

    pushButton(guiSdlId(), false, SDL_BUTTON_LEFT, 10, 10);
    dispatchAll();
    EXPECT_FALSE(io.MouseDown[0]);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ImGuiBackendTest, DpiHelpersAndAlphaCompositingRunOnTheirFallbackPaths) {
    ImGui_ImplWin32_EnableDpiAwareness();
    EXPECT_EQ(ImGui_ImplWin32_GetDpiScaleForHwnd(guiWindow), 1.0f);
    ImGui_ImplWin32_EnableAlphaCompositing(guiWindow);
}

}  // namespace
}  // namespace win32_test
