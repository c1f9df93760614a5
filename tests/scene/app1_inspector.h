// Test access to the scene application's private state: what its passes, its first frame and its
// control panel left behind, and the switches and camera a test sets before a frame.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "app1.h"
#include "light_settings.h"

class FirstPersonCamera;
class Light;
class PostProcessChain;
class RenderDevice;
class RenderTarget;

class App1Inspector {
public:
    explicit App1Inspector(App1& app) : app(app) {}

    HWND window() const { return app.wnd; }
    RenderDevice* renderer() const { return app.renderer; }
    FirstPersonCamera* camera() const { return app.camera; }

    // One GUI frame without the scene's passes: the base frame's work (timer, camera, start of
    // the GUI frame, wireframe state), then the control panel built and drawn over the back
    // buffer as it stands. False when the base frame ended the run.
    bool runControlPanelFrame() const;

    // Shadow pass results.
    int shadowMapCount() const { return app.shadowMapCount; }
    ID3D11ShaderResourceView* shadowMapView(int index) const;
    const DirectX::XMMATRIX& lightViewMatrix(int index) const { return app.lightViewMatrices[index]; }
    const DirectX::XMMATRIX& lightProjectionMatrix(int index) const { return app.lightProjectionMatrices[index]; }

    Light& light(int index) const { return *app.lights[index]; }
    LightSettings& lightSettings(int index) const { return app.lightSettings[index]; }
    // Switches a light on or off, or between spotlight and omnidirectional, in the light and in the
    // panel together, as the panel's checkboxes would.
    void setLightEnabled(int index, bool enabled) const;
    void setLightSpotlight(int index, bool spotlight) const;

    // Animation.
    bool firstFrame() const { return app.firstFrame; }
    float waveTime() const { return app.waveTime; }
    float waveSpeed() const { return app.waveSpeed; }
    float waveAmplitude() const { return app.waveAmplitude; }
    float waveFrequency() const { return app.waveFrequency; }
    float droneSpeed() const { return app.droneSpeed; }
    float droneAngle() const { return app.droneAngle; }

    // Tessellation ranges as the panel holds them and as the shaders receive them.
    const float* tessellationSlider() const { return app.tessellationSlider; }
    const float* distanceSlider() const { return app.distanceSlider; }
    DirectX::XMFLOAT2 tessellationValues() const { return app.tessellationValues; }
    DirectX::XMFLOAT2 distanceValues() const { return app.distanceValues; }

    // Effects.
    bool& glowEnabled() const { return app.glowEnabled; }
    bool& edgeDetectionEnabled() const { return app.edgeDetectionEnabled; }
    bool& wireframeMode() const { return app.wireframeMode; }
    const float* glowColour() const { return app.glowColour; }
    RenderTarget* sceneTarget() const { return app.sceneTarget; }
    RenderTarget* postProcessOutput() const { return app.postProcessOutput; }
    PostProcessChain& postProcess() const { return *app.postProcess; }

private:
    App1& app;
};
