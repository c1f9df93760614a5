#include "first_light_app.h"

#include <imgui.h>
#include <imgui_impl_dx11.h>

#include <cmath>

#include "first_light_shader.h"
#include "first_person_camera.h"
#include "frame_timer.h"
#include "render_device.h"
#include "texture_store.h"
#include "triangle_mesh.h"

using namespace DirectX;

namespace {
const wchar_t* const brickTexture = L"brick";
}

FirstLightApp::~FirstLightApp() {
    delete shader;
    delete triangle;
}

void FirstLightApp::init(HINSTANCE instance, HWND hwnd, int screenWidth, int screenHeight, InputState* input,
                         bool vsync, bool fullscreen) {
    BaseApplication::init(instance, hwnd, screenWidth, screenHeight, input, vsync, fullscreen);
    triangle = new TriangleMesh(renderer->device(), renderer->deviceContext());
    shader = new FirstLightShader(renderer->device(), hwnd);
    textureStore->loadTexture(brickTexture, L"res/brick1.dds");
}

bool FirstLightApp::frame() {
    if (!BaseApplication::frame()) return false;
    if (spinning) angle += timer->frameTime() * 0.8f;
    return render();
}

bool FirstLightApp::render() {
    renderer->beginFrame(0.39f, 0.58f, 0.92f, 1.0f);

    const XMMATRIX world = XMMatrixRotationY(0.6f * std::sin(angle));
    triangle->bindBuffers(renderer->deviceContext(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    shader->setParameters(renderer->deviceContext(), world, camera->viewMatrix(), renderer->projectionMatrix(),
                          textureStore->getTexture(brickTexture), XMFLOAT3(0.3f, -0.4f, 0.8f));
    shader->draw(renderer->deviceContext(), triangle->indexCount());

    ImGui::Text("First light: %.0f frames per second", timer->fps());
    ImGui::Checkbox("Spin", &spinning);
    ImGui::Checkbox("Wireframe", &wireframeMode);
    ImGui::Render();
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());

    renderer->endFrame();
    return true;
}
