// The scene's control panel: the widgets of one GUI frame, their effect on the scene and the
// lights, and the GUI's drawing over the finished picture.
#include <imgui.h>
#include <imgui_impl_dx11.h>

#include <cstdio>

#include "app1.h"
#include "frame_timer.h"
#include "light.h"
#include "render_device.h"

namespace {
constexpr const char* sliderFormat = "%.3f";
constexpr float sliderPower = 1.0f;

bool slider(const char* label, float* value, float minimum, float maximum) {
    return ImGui::SliderFloat(label, value, minimum, maximum, sliderFormat, sliderPower);
}
}  // namespace

void App1::drawControlPanel() {
    ID3D11DeviceContext* context = renderer->deviceContext();
    // The tree and sphere draws leave these stages bound; the GUI draws with none of them.
    context->GSSetShader(nullptr, nullptr, 0);
    context->HSSetShader(nullptr, nullptr, 0);
    context->DSSetShader(nullptr, nullptr, 0);

    ImGui::Text("FPS: %.2f", timer->fps());
    ImGui::Checkbox("Wireframe mode", &wireframeMode);

    ImGui::Text("");
    ImGui::Text("Sphere Manipulation Values");
    slider("Wave Speed", &waveSpeed, 0.1f, 4.0f);
    slider("Amplitude", &waveAmplitude, 0.01f, 0.5f);
    slider("Frequency", &waveFrequency, 0.1f, 15.0f);

    for (int i = 0; i < 3; ++i) drawLightControls(i);

    ImGui::Text("");
    ImGui::Text("Objects to use specular");
    ImGui::Checkbox("Sphere Use Spec", &sphereUseSpecular);
    ImGui::Checkbox("Drone use Spec", &droneUseSpecular);
    ImGui::Checkbox("Plane use Spec", &planeUseSpecular);

    ImGui::Text("");
    ImGui::Text("Shadowmap Values");
    slider("Sphere Shadow Bias", &sphereShadowBias, 0.0005f, 0.1f);
    slider("Plane/Drone Shadow Bias", &planeDroneShadowBias, 0.0005f, 0.05f);
    slider("Tree Shadow Bias", &treeShadowBias, 0.0005f, 0.05f);

    ImGui::Text("");
    ImGui::Text("Change Drone Values");
    slider("Drone Speed", &droneSpeed, 0.1f, 4.0f);
    slider("Drone Radius", &droneRadius, 4.0f, 10.0f);

    ImGui::Text("");
    ImGui::Text("Enable Post Processing Effect");
    ImGui::Checkbox("Glow", &glowEnabled);
    ImGui::Checkbox("Edge Detection", &edgeDetectionEnabled);
    if (glowEnabled) ImGui::ColorEdit3("Glow Colour", glowColour, 0);

    ImGui::Text("");
    ImGui::Text("Tesselation");
    if (ImGui::SliderFloat2("Tesselation Value", tessellationSlider, 1.0f, 64.0f, sliderFormat, sliderPower)) {
        tessellationValues = DirectX::XMFLOAT2(tessellationSlider[0], tessellationSlider[1]);
    }
    if (ImGui::SliderFloat2("Distance Value", distanceSlider, 1.0f, 64.0f, sliderFormat, sliderPower)) {
        distanceValues = DirectX::XMFLOAT2(distanceSlider[1], distanceSlider[0]);
    }

    ImGui::Render();
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
}

void App1::drawLightControls(int index) {
    LightSettings& s = lightSettings[index];
    Light* light = lights[index];
    const bool followsDrone = index == 2;
    // Every label is written into one buffer: ImGui reads a label during the call it is passed
    // to, so the next label can reuse the space, and no frame allocates for its labels.
    char labelText[48];
    auto label = [&labelText, index](const char* suffix) {
        std::snprintf(labelText, sizeof labelText, "Light%d%s", index, suffix);
        return labelText;
    };

    ImGui::Text("");
    if (ImGui::Checkbox(label(" On"), &s.enabled)) light->setEnabled(s.enabled ? 1 : 0);
    if (!s.enabled) return;

    if (!followsDrone && ImGui::SliderFloat3(label(" Position"), s.position, 0.0f, 50.0f, sliderFormat,
                                             sliderPower)) {
        light->setPosition(s.position[0], s.position[1], s.position[2]);
    }
    if (ImGui::ColorEdit3(label(" Diffuse Colour"), s.diffuseColour, 0)) {
        light->setDiffuseColour(s.diffuseColour[0], s.diffuseColour[1], s.diffuseColour[2], 1.0f);
    }
    ImGui::Checkbox(label(" Enable Specular"), &s.specular);
    light->setSpecularEnabled(s.specular ? 1 : 0);
    if (s.specular && slider(label(" Spec Power"), &s.specularPower, 1.0f, 200.0f)) {
        light->setSpecularPower(s.specularPower);
    }
    // The drone's light is always a spotlight and has no direction or attenuation controls.
    if (followsDrone) return;

    if (ImGui::Checkbox(label(" Enable Spotlight"), &s.spotlight) && s.spotlight) {
        light->setSpotlight(1);
        s.direction[0] = 0.0f;
        s.direction[1] = -1.0f;
        s.direction[2] = 0.0f;
    }
    if (!s.spotlight) {
        light->setSpotlight(0);
        light->setAttenuationEnabled(0);
        s.attenuation = false;
        return;
    }

    if (slider(label(" Cone Size"), &s.coneSize, 1.0f, 10.0f)) light->setConeSize(s.coneSize);
    if (ImGui::SliderFloat3(label(" Direction"), s.direction, -1.0f, 1.0f, sliderFormat, sliderPower)) {
        light->setDirection(s.direction[0], s.direction[1], s.direction[2]);
    }
    if (ImGui::Checkbox(label(" Use Attenuation"), &s.attenuation)) {
        light->setAttenuationEnabled(s.attenuation ? 1 : 0);
        s.constantAttenuation = s.linearAttenuation = s.quadraticAttenuation = 0.001f;
        light->setConstantAttenuation(s.constantAttenuation);
        light->setLinearAttenuation(s.linearAttenuation);
        light->setQuadraticAttenuation(s.quadraticAttenuation);
    }
    if (!s.attenuation) return;
    if (slider(label(" Const Attenuation"), &s.constantAttenuation, 0.01f, 1.0f)) {
        light->setConstantAttenuation(s.constantAttenuation);
    }
    if (slider(label(" Linear Attenuation"), &s.linearAttenuation, 0.01f, 0.5f)) {
        light->setLinearAttenuation(s.linearAttenuation);
    }
    if (slider(label(" Quad Attenuation"), &s.quadraticAttenuation, 0.001f, 0.1f)) {
        light->setQuadraticAttenuation(s.quadraticAttenuation);
    }
}
