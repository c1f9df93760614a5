/*
 * Start-up builds the render device first, since the texture store and the GUI backend both take
 * its device and context. Each frame then checks for exit, advances the timer, moves the camera by
 * the elapsed time and opens a GUI frame for the derived class to fill and draw.
 */
#include "base_application.h"

#include <imgui.h>
#include <imgui_impl_dx11.h>
#include <imgui_impl_win32.h>

#include <cstdlib>

#include "first_person_camera.h"
#include "frame_timer.h"
#include "input_state.h"
#include "render_device.h"
#include "texture_store.h"

namespace {
constexpr int escapeKey = VK_ESCAPE;
constexpr float screenDepth = 200.0f;
constexpr float screenNear = 0.1f;
}  // namespace

BaseApplication::~BaseApplication() {
    delete timer;
    timer = nullptr;
    delete camera;
    camera = nullptr;
    delete renderer;
    renderer = nullptr;
    delete textureStore;
    textureStore = nullptr;
}

void BaseApplication::init(HINSTANCE, HWND hwnd, int screenWidth, int screenHeight, InputState* input, bool vsync,
                           bool fullscreen) {
    this->input = input;
    wnd = hwnd;
    this->screenWidth = screenWidth;
    this->screenHeight = screenHeight;

    renderer = new RenderDevice(screenWidth, screenHeight, vsync, hwnd, fullscreen, screenDepth, screenNear);
    // Everything after this needs a working device, so failure ends the process with status 1
    // instead of returning.
    if (!renderer->isValid()) {
        delete renderer;
        renderer = nullptr;
        MessageBoxW(hwnd, L"Could not initialize DirectX 11.", L"Error", MB_OK);
        std::exit(1);
    }

    camera = new FirstPersonCamera(input, screenWidth, screenHeight, hwnd);
    camera->setPosition(0.0f, 0.0f, -10.0f);
    camera->update();

    timer = new FrameTimer();

    textureStore = new TextureStore(renderer->device(), renderer->deviceContext());
    textureStore->loadTexture(TextureStore::defaultName, L"res/DefaultDiffuse.png");

    ImGui::CreateContext();
    ImGui_ImplWin32_Init(hwnd);
    ImGui_ImplDX11_Init(renderer->device(), renderer->deviceContext());

    wireframeMode = false;
}

bool BaseApplication::frame() {
    // Leaves before ImGui::NewFrame, so no GUI frame is left open when the run ends.
    if (input->isKeyDown(escapeKey)) return false;

    // The tick must come before frameTime() is read, so that movement uses this frame's duration.
    timer->tick();
    processInput(timer->frameTime());

    ImGui_ImplDX11_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();

    // Applied every frame, so a change to wireframeMode takes effect on the next one.
    renderer->setWireframe(wireframeMode);
    return true;
}

void BaseApplication::processInput(float frameTime) { camera->move(frameTime); }
