#include "scene_harness.h"

#include <imgui.h>
#include <imgui_impl_dx11.h>
#include <imgui_impl_win32.h>

#include <cstdio>
#include <cstdlib>

#include "app1.h"
#include "app_window.h"
#include "common/wide_string.h"
#include "d3d_readback.h"
#include "render_device.h"
#include "win32/test_hooks.h"

namespace {

constexpr LONGLONG clockFrequency = 6'000'000;
constexpr LONGLONG ticksPerFrame = clockFrequency / 60;

// A message box means a file the scene needs is missing or broken. The scene would carry on
// with a fallback texture, or end the process with status 0 for a missing program, and either
// would pass unnoticed: end the test process with a failure instead.
int failOnMessageBox(const platform::win32::MessageBoxCall& call) {
    std::fprintf(stderr, "unexpected message box \"%s\": %s\n", platform::utf8FromWide(call.caption.c_str()).c_str(),
                 platform::utf8FromWide(call.text.c_str()).c_str());
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

SceneHarness::SceneHarness() {
    platform::win32::setPerformanceCounterOverride(platform::win32::PerformanceCounterOverride{clockFrequency, 0});
    platform::win32::setMessageBoxInterceptor(failOnMessageBox);
    app = new App1();
    window = std::make_unique<AppWindow>(app, windowWidth, windowHeight, true, false);
    inspector_ = std::make_unique<App1Inspector>(*app);
    // The GUI's window placement must not come from a settings file of an earlier run.
    ImGui::GetIO().IniFilename = nullptr;
    // The GUI highlights whatever lies under the cursor, and the cursor outlives each test's
    // window: park it in the same corner of the client area, away from the panel, every time.
    POINT parked = {8, 8};
    ClientToScreen(inspector_->window(), &parked);
    SetCursorPos(parked.x, parked.y);
    dispatchMessages();
}

SceneHarness::~SceneHarness() {
    // The application leaves the GUI set up at exit; the next test's application sets up its own.
    ImGui_ImplDX11_Shutdown();
    ImGui_ImplWin32_Shutdown();
    ImGui::DestroyContext();
    window.reset();  // deletes the application
    platform::win32::setMessageBoxInterceptor(nullptr);
    platform::win32::setPerformanceCounterOverride(std::nullopt);
}

void SceneHarness::dispatchMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SceneHarness::advanceClock() { platform::win32::advancePerformanceCounterOverride(ticksPerFrame); }

void SceneHarness::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        dispatchMessages();
        advanceClock();
        ASSERT_TRUE(app->frame());
    }
}

RgbImage SceneHarness::backBuffer() {
    ID3D11DeviceContext* context = inspector_->renderer()->deviceContext();
    // Every frame ends with the back buffer bound as the render target.
    ID3D11RenderTargetView* targetView = nullptr;
    context->OMGetRenderTargets(1, &targetView, nullptr);
    if (!targetView) {
        ADD_FAILURE() << "no render target bound";
        return {};
    }
    ID3D11Resource* resource = nullptr;
    targetView->GetResource(&resource);
    targetView->Release();
    ID3D11Texture2D* texture = nullptr;
    resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture));
    resource->Release();
    const d3d_readback::TexturePixels pixels = d3d_readback::texturePixels(context, texture);
    texture->Release();

    EXPECT_EQ(pixels.format, DXGI_FORMAT_R8G8B8A8_UNORM);
    RgbImage image;
    if (pixels.format != DXGI_FORMAT_R8G8B8A8_UNORM) return image;
    image.width = int(pixels.width);
    image.height = int(pixels.height);
    image.pixels.resize(std::size_t(image.width) * image.height * 3);
    // The window shows colour only: alpha is dropped.
    for (std::size_t pixel = 0; pixel < std::size_t(image.width) * image.height; ++pixel) {
        for (int channel = 0; channel < 3; ++channel) image.pixels[pixel * 3 + channel] = pixels.bytes[pixel * 4 + channel];
    }
    return image;
}
