// The scene application: a grass plane, a drone circling a wave-deformed tessellated sphere with
// a spotlight, and geometry-shader trees, lit by three shadow-casting lights, with glow and
// edge-detection effects and a control panel.
#pragma once

#include <DirectXMath.h>

#include <cstddef>

#include "base_application.h"
#include "light_settings.h"

class BasicShader;
class CylinderMeshs;
class DepthShader;
class DepthTreeShader;
class DiskMesh;
class DisplacementMapShader;
class GeometryShader;
class Light;
class Model;
class OrthoMesh;
class PassTimer;
class BaseMesh;
class PlaneMesh;
class PlaneQuadMesh;
class PostProcessChain;
class RenderTarget;
class ShadowMapTarget;
class SphereManipulationShader;
class SphereMesh;
class TesselationDepthShader;
class TessellationShader;
class TessellationSphereMesh;
class TextureShader;
class TreePointMesh;
struct ID3D11ShaderResourceView;

class App1 : public BaseApplication {
public:
    static constexpr int maxShadowMaps = 13;

    App1();
    ~App1() override;

    // Instances start zero-filled and 16-byte aligned: every member without a start value of its
    // own is zero, false or null before the constructor runs.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    void init(HINSTANCE instance, HWND hwnd, int screenWidth, int screenHeight, InputState* input, bool vsync,
              bool fullscreen) override;
    bool frame() override;

protected:
    bool render() override;

private:
    friend class App1Inspector;

    void createMeshes();
    void createShaders(HWND hwnd);
    void createLights();
    void createTargets(HWND hwnd, int screenWidth, int screenHeight);
    void loadTextures();

    void shadowPass();
    void drawShadowCasters(const DirectX::XMMATRIX& view, const DirectX::XMMATRIX& projection, bool withTrees);
    void scenePass();
    void postProcessPass();
    void finalPass();
    void drawControlPanel();
    void drawLightControls(int index);
    DirectX::XMFLOAT3 currentWaveValues() const;
    // The ground as drawn: the grid in wireframe, where its lines show, else its one-quad outline.
    BaseMesh* groundMesh() const;
    // Marks the end of a pass for the pass timer, when one measures this run.
    void endPass(const char* name);

    CylinderMeshs* cylinder;
    SphereMesh* sphere;
    TessellationSphereMesh* tessellatedSphere;
    bool sphereUseSpecular;
    PlaneMesh* plane;
    PlaneQuadMesh* planeQuad;
    bool planeUseSpecular;
    DiskMesh* disk;
    Model* drone;
    bool droneUseSpecular;
    TreePointMesh* trees;
    DisplacementMapShader* displacementShader;
    SphereManipulationShader* sphereManipulationShader;
    BasicShader* basicShader;
    TextureShader* textureShader;
    TessellationShader* tessellationShader;
    DepthShader* depthShader;
    TesselationDepthShader* tessellationDepthShader;
    GeometryShader* treeShader;
    DepthTreeShader* treeDepthShader;
    bool firstFrame;
    Light* lights[3];
    LightSettings lightSettings[3];
    DirectX::XMMATRIX lightViewMatrices[maxShadowMaps];
    DirectX::XMMATRIX lightProjectionMatrices[maxShadowMaps];
    ShadowMapTarget* shadowMaps[maxShadowMaps];
    int shadowMapCount;
    ID3D11ShaderResourceView* shadowMapViews[maxShadowMaps];
    float sphereShadowBias;
    float planeDroneShadowBias;
    float treeShadowBias;
    DirectX::XMFLOAT3 droneCentre;
    float droneRadius;
    float droneSpeed;
    float droneAngle;
    float waveTime;
    float waveSpeed;
    float waveFrequency;
    float waveAmplitude;
    DirectX::XMFLOAT3 waveValues;
    RenderTarget* sceneTarget;
    RenderTarget* postProcessOutput;
    OrthoMesh* screenQuad;
    PostProcessChain* postProcess;
    bool glowEnabled;
    float glowColour[3];
    bool edgeDetectionEnabled;
    float tessellationSlider[2];
    float distanceSlider[2];
    DirectX::XMFLOAT2 tessellationValues;
    DirectX::XMFLOAT2 distanceValues;
    PassTimer* passTimer;  // set only by measuring tools
};
