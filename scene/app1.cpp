#include "app1.h"

#include <cmath>
#include <cstring>

#include "aligned_allocation.h"
#include "basic_shader.h"
#include "cylinder_meshs.h"
#include "depth_shader.h"
#include "depth_tree_shader.h"
#include "disk_mesh.h"
#include "displacement_map_shader.h"
#include "first_person_camera.h"
#include "frame_timer.h"
#include "geometry_shader.h"
#include "light.h"
#include "model.h"
#include "ortho_mesh.h"
#include "pass_timer.h"
#include "plane_mesh.h"
#include "plane_quad_mesh.h"
#include "post_process_chain.h"
#include "render_device.h"
#include "render_target.h"
#include "shadow_map_target.h"
#include "sphere_manipulation_shader.h"
#include "sphere_mesh.h"
#include "tesselation_depth_shader.h"
#include "tessellation_shader.h"
#include "tessellation_sphere_mesh.h"
#include "texture_shader.h"
#include "texture_store.h"
#include "tree_point_mesh.h"

using namespace DirectX;

namespace {
// Texture names: loading and lookup share these very strings, as the store compares pointers.
const wchar_t* const heightmapTexture = L"heightmap";
const wchar_t* const grassTexture = L"grass";
const wchar_t* const rockTexture = L"rock";
const wchar_t* const dirtTexture = L"dirt";
const wchar_t* const brickTexture = L"brick";
const wchar_t* const blueTexture = L"blue";
const wchar_t* const droneTexture = L"drone";
const wchar_t* const treeTexture = L"tree";

struct SceneTexture {
    const wchar_t* name;
    const wchar_t* file;
};
// The scene's textures, loaded in this order.
const SceneTexture sceneTextures[] = {
    {heightmapTexture, L"res/height1.png"},
    {grassTexture, L"res/Grass.png"},
    {rockTexture, L"res/rock.png"},
    {dirtTexture, L"res/dirt.png"},
    {brickTexture, L"res/brick1.dds"},
    {blueTexture, L"res/sphereTexture.png"},
    {droneTexture, L"res/EvilDrone_Diff.jpg"},
    {treeTexture, L"res/tree.png"},
};

constexpr float screenNear = 0.1f;
constexpr float screenDepth = 200.0f;
constexpr int shadowMapSize = 1024;
constexpr float droneHeight = 12.0f;
constexpr int planeResolution = 100;

LightSettings panelValues(bool spotlight, bool specular, XMFLOAT3 position, XMFLOAT3 direction, XMFLOAT3 diffuse,
                          float attenuation, float specularPower) {
    LightSettings s = {};
    s.enabled = true;
    s.spotlight = spotlight;
    s.specular = specular;
    s.attenuation = false;
    s.position[0] = position.x;
    s.position[1] = position.y;
    s.position[2] = position.z;
    s.coneSize = 10.0f;
    s.direction[0] = direction.x;
    s.direction[1] = direction.y;
    s.direction[2] = direction.z;
    s.diffuseColour[0] = diffuse.x;
    s.diffuseColour[1] = diffuse.y;
    s.diffuseColour[2] = diffuse.z;
    s.constantAttenuation = attenuation;
    s.linearAttenuation = attenuation;
    s.quadraticAttenuation = attenuation;
    s.specularPower = specularPower;
    return s;
}
}  // namespace

void* App1::operator new(std::size_t size) {
    void* memory = allocateAligned16(size);
    std::memset(memory, 0, size);
    return memory;
}

void App1::operator delete(void* memory) { freeAligned16(memory); }

App1::App1() {
    // The images decode on worker threads while the window, the device and the meshes are made.
    for (const SceneTexture& texture : sceneTextures) TextureStore::decodeAhead(texture.file);
    firstFrame = true;
    shadowMapCount = 0;
    droneCentre = XMFLOAT3(25.0f, 8.0f, 20.0f);
    droneRadius = 4.0f;
    droneAngle = 0.0f;
    cylinder = nullptr;
    sphere = nullptr;
    plane = nullptr;
    planeQuad = nullptr;
    displacementShader = nullptr;
}

App1::~App1() {
    delete postProcess;
    delete screenQuad;
    delete sceneTarget;
    for (ShadowMapTarget*& map : shadowMaps) {
        delete map;
        map = nullptr;
    }
    for (Light*& light : lights) {
        delete light;
        light = nullptr;
    }
    delete treeDepthShader;
    delete treeShader;
    delete tessellationDepthShader;
    delete depthShader;
    delete tessellationShader;
    delete textureShader;
    delete basicShader;
    delete sphereManipulationShader;
    delete displacementShader;
    delete trees;
    delete drone;
    delete disk;
    delete tessellatedSphere;
    delete planeQuad;
    delete plane;
    delete sphere;
    delete cylinder;
}

void App1::init(HINSTANCE instance, HWND hwnd, int screenWidth, int screenHeight, InputState* input, bool vsync,
                bool fullscreen) {
    BaseApplication::init(instance, hwnd, screenWidth, screenHeight, input, vsync, fullscreen);
    createMeshes();
    createShaders(hwnd);
    createLights();
    createTargets(hwnd, screenWidth, screenHeight);
    loadTextures();
    camera->setPosition(25.0f, 15.0f, -25.0f);

    tessellationSlider[0] = 1.0f;
    tessellationSlider[1] = 64.0f;
    distanceSlider[0] = 1.0f;
    distanceSlider[1] = 44.0f;
    tessellationValues = XMFLOAT2(tessellationSlider[0], tessellationSlider[1]);
    distanceValues = XMFLOAT2(distanceSlider[1], distanceSlider[0]);
}

void App1::createMeshes() {
    ID3D11Device* device = renderer->device();
    ID3D11DeviceContext* context = renderer->deviceContext();
    cylinder = new CylinderMeshs(device, context, 40, 40);
    sphere = new SphereMesh(device, context, 20);
    plane = new PlaneMesh(device, context, planeResolution);
    planeQuad = new PlaneQuadMesh(device, planeResolution);
    planeUseSpecular = false;
    tessellatedSphere = new TessellationSphereMesh(device, context, 2);
    sphereUseSpecular = true;
    disk = new DiskMesh(device, context, 20);
    drone = new Model(device, context, "res/drone.obj");
    droneUseSpecular = true;
    trees = new TreePointMesh(device, context);
}

void App1::createShaders(HWND hwnd) {
    ID3D11Device* device = renderer->device();
    displacementShader = new DisplacementMapShader(device, hwnd);
    sphereManipulationShader = new SphereManipulationShader(device, hwnd);
    basicShader = new BasicShader(device, hwnd);
    textureShader = new TextureShader(device, hwnd);
    tessellationShader = new TessellationShader(device, hwnd);
    depthShader = new DepthShader(device, hwnd);
    tessellationDepthShader = new TesselationDepthShader(device, hwnd);
    treeShader = new GeometryShader(device, hwnd);
    treeDepthShader = new DepthTreeShader(device, hwnd);
}

void App1::createLights() {
    lightSettings[0] = panelValues(false, false, XMFLOAT3(2.5f, 30.0f, 7.3f), XMFLOAT3(-1.0f, -1.0f, -1.0f),
                                   XMFLOAT3(0.23f, 0.23f, 0.36f), 0.001f, 90.0f);
    lightSettings[1] = panelValues(false, false, XMFLOAT3(28.0f, 36.5f, 14.5f), XMFLOAT3(-1.0f, -1.0f, -1.0f),
                                   XMFLOAT3(0.8f, 0.5f, 0.1f), 0.001f, 90.0f);
    lightSettings[2] = panelValues(true, true, XMFLOAT3(50.0f, 10.0f, 50.0f), XMFLOAT3(0.0f, 0.0f, 0.0f),
                                   XMFLOAT3(0.0f, 0.0f, 0.0f), 0.0f, 70.0f);

    // The lights start from values of their own, not all equal to the panel's.
    struct LightStart {
        int enabled;
        XMFLOAT4 diffuse;
        XMFLOAT3 position;
        float attenuation;
        int spotlight;
        int specularEnabled;
        float specularPower;
    };
    const LightStart starts[3] = {
        {1, XMFLOAT4(0.23f, 0.23f, 0.67f, 1.0f), XMFLOAT3(2.5f, 30.0f, 7.3f), 0.001f, 0, 0, 0.0f},
        {1, XMFLOAT4(0.8f, 0.5f, 0.1f, 1.0f), XMFLOAT3(28.0f, 36.5f, 14.5f), 0.001f, 0, 0, 90.0f},
        {lightSettings[2].enabled ? 1 : 0, XMFLOAT4(0.5f, 0.5f, 0.5f, 1.0f), XMFLOAT3(20.0f, 10.0f, 50.0f), 0.0f,
         lightSettings[2].spotlight ? 1 : 0, 1, 60.0f},
    };
    for (int i = 0; i < 3; ++i) {
        const LightStart& start = starts[i];
        Light* light = new Light();
        light->setEnabled(start.enabled);
        light->setAmbientColour(0.0f, 0.0f, 0.0f, 1.0f);
        light->setDiffuseColour(start.diffuse.x, start.diffuse.y, start.diffuse.z, start.diffuse.w);
        light->setPosition(start.position.x, start.position.y, start.position.z);
        light->setAttenuationEnabled(0);
        light->setConstantAttenuation(start.attenuation);
        light->setLinearAttenuation(start.attenuation);
        light->setQuadraticAttenuation(start.attenuation);
        light->setSpotlight(start.spotlight);
        light->setConeSize(lightSettings[i].coneSize);
        light->setDirection(-1.0f, -1.0f, -1.0f);
        light->setSpecularEnabled(start.specularEnabled);
        light->setSpecularPower(start.specularPower);
        light->buildProjectionMatrix(2.0f, 100.0f);
        lights[i] = light;
    }

    for (ShadowMapTarget*& map : shadowMaps) {
        map = new ShadowMapTarget(renderer->device(), shadowMapSize, shadowMapSize);
    }
    sphereShadowBias = 0.1f;
    planeDroneShadowBias = 0.0005f;
    treeShadowBias = 0.0005f;
}

void App1::createTargets(HWND hwnd, int screenWidth, int screenHeight) {
    sceneTarget = new RenderTarget(renderer->device(), screenWidth, screenHeight, screenNear, screenDepth);
    screenQuad = new OrthoMesh(renderer->device(), renderer->deviceContext(), screenWidth, screenHeight, 0, 0);
    postProcess = new PostProcessChain(renderer, hwnd, screenHeight, screenWidth);
    glowEnabled = false;
    edgeDetectionEnabled = false;
    glowColour[0] = glowColour[1] = glowColour[2] = 0.2f;
}

void App1::loadTextures() {
    for (const SceneTexture& texture : sceneTextures) textureStore->loadTexture(texture.name, texture.file);
}

bool App1::frame() {
    waveTime += timer->frameTime() * waveSpeed;
    droneAngle += timer->frameTime() * droneSpeed;
    if (firstFrame) {
        waveSpeed = 1.14f;
        waveAmplitude = 0.033f;
        waveFrequency = 6.76f;
        droneSpeed = 1.3f;
        firstFrame = false;
    }
    if (!BaseApplication::frame()) return false;
    return render();
}

bool App1::render() {
    const float a = droneAngle;
    lights[2]->setPosition(droneCentre.x + std::sin(a) * droneRadius, droneHeight,
                           droneCentre.z + std::cos(a) * droneRadius);
    lights[2]->setDirection(-std::sin(a), -1.0f, -std::cos(a));

    if (passTimer) passTimer->beginFrame();
    shadowPass();
    endPass("shadow");
    scenePass();
    endPass("scene");
    postProcessPass();
    finalPass();
    endPass("final");
    if (passTimer) passTimer->endFrame();
    return true;
}

void App1::endPass(const char* name) {
    if (passTimer) passTimer->endPass(name);
}

XMFLOAT3 App1::currentWaveValues() const { return XMFLOAT3(waveTime, waveAmplitude, waveFrequency); }

BaseMesh* App1::groundMesh() const {
    if (wireframeMode) return plane;
    return planeQuad;
}

void App1::shadowPass() {
    ID3D11DeviceContext* context = renderer->deviceContext();
    shadowMapCount = 0;
    for (Light* light : lights) {
        if (light->enabled() != 1) continue;
        const bool omnidirectional = light->spotlight() == 0;
        if (!omnidirectional && light->spotlight() != 1) continue;
        const int faces = omnidirectional ? 6 : 1;
        for (int face = 0; face < faces; ++face) {
            // The scene owns thirteen maps; a light set that would need more gets no further maps.
            if (shadowMapCount == maxShadowMaps) break;
            const int n = shadowMapCount;
            shadowMaps[n]->bindAsTarget(context);
            lightProjectionMatrices[n] = light->projectionMatrix();
            light->buildViewMatrix(omnidirectional ? 0 : 1, face);
            lightViewMatrices[n] = light->viewMatrix(face);
            drawShadowCasters(lightViewMatrices[n], lightProjectionMatrices[n], omnidirectional);
            renderer->bindBackBuffer();
            renderer->resetViewport();
            shadowMapCount = n + 1;
        }
    }
    for (int k = 0; k < maxShadowMaps; ++k) shadowMapViews[k] = shadowMaps[k]->shaderResource();
}

void App1::drawShadowCasters(const XMMATRIX& view, const XMMATRIX& projection, bool withTrees) {
    ID3D11DeviceContext* context = renderer->deviceContext();

    XMMATRIX world = XMMatrixScaling(0.5f, 0.5f, 0.5f) * XMMatrixTranslation(0.0f, 0.0f, 0.0f);
    BaseMesh* ground = groundMesh();
    ground->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    depthShader->setParameters(context, world, view, projection);
    depthShader->draw(context, ground->indexCount());

    const XMFLOAT3 p = lights[2]->position();
    world = XMMatrixRotationRollPitchYaw(-0.4f, droneAngle, 0.0f) * XMMatrixTranslation(p.x, p.y, p.z);
    drone->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    depthShader->setParameters(context, world, view, projection);
    depthShader->draw(context, drone->indexCount());

    world = XMMatrixScaling(2.0f, 2.0f, 2.0f) * XMMatrixTranslation(25.0f, 8.0f, 20.0f);
    waveValues = currentWaveValues();
    tessellatedSphere->bindBuffers(context);
    tessellationDepthShader->setParameters(context, world, view, projection, distanceValues, tessellationValues,
                                           camera, &waveValues);
    tessellationDepthShader->draw(context, tessellatedSphere->indexCount());

    if (withTrees) {
        world = XMMatrixScaling(0.5f, 1.0f, 0.5f);
        trees->bindBuffers(context);
        treeDepthShader->setParameters(context, world, view, projection, camera);
        treeDepthShader->draw(context, trees->indexCount());
    }
}

void App1::scenePass() {
    ID3D11DeviceContext* context = renderer->deviceContext();
    const bool effectOn = glowEnabled || edgeDetectionEnabled;
    if (effectOn) {
        sceneTarget->bindAsTarget(context);
        sceneTarget->clearTarget(context, 0.0f, 0.0f, 0.3f, 1.0f);
    } else {
        renderer->beginFrame(0.39f, 0.58f, 0.92f, 1.0f);
    }

    camera->update();
    const XMMATRIX view = camera->viewMatrix();
    const XMMATRIX projection = renderer->projectionMatrix();

    XMMATRIX world = XMMatrixScaling(0.75f, 0.5f, 0.75f);
    BaseMesh* ground = groundMesh();
    ground->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    basicShader->setParameters(context, world, view, projection, textureStore->getTexture(grassTexture), lights,
                               shadowMapViews, shadowMapCount, camera, planeUseSpecular, planeDroneShadowBias);
    basicShader->draw(context, ground->indexCount());

    const XMFLOAT3 p = lights[2]->position();
    world = XMMatrixRotationRollPitchYaw(-0.4f, droneAngle, 0.0f) * XMMatrixTranslation(p.x, p.y, p.z);
    drone->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    basicShader->setParameters(context, world, view, projection, textureStore->getTexture(droneTexture), lights,
                               shadowMapViews, shadowMapCount, camera, droneUseSpecular, planeDroneShadowBias);
    basicShader->draw(context, drone->indexCount());

    world = XMMatrixScaling(2.0f, 2.0f, 2.0f) * XMMatrixTranslation(25.0f, 8.0f, 20.0f);
    waveValues = currentWaveValues();
    tessellatedSphere->bindBuffers(context);
    tessellationShader->setParameters(context, world, view, projection, textureStore->getTexture(blueTexture),
                                      lights, distanceValues, tessellationValues, camera, &waveValues,
                                      sphereUseSpecular, shadowMapViews, shadowMapCount, sphereShadowBias);
    tessellationShader->draw(context, tessellatedSphere->indexCount());

    world = XMMatrixScaling(0.5f, 1.0f, 0.5f);
    renderer->setAlphaBlending(true);
    trees->bindBuffers(context);
    treeShader->setParameters(context, world, view, projection, textureStore->getTexture(treeTexture), lights,
                              shadowMapViews, shadowMapCount, camera, treeShadowBias);
    treeShader->draw(context, trees->indexCount());
    renderer->setAlphaBlending(false);

    if (effectOn) renderer->bindBackBuffer();
}

void App1::postProcessPass() {
    if (glowEnabled) {
        waveValues = currentWaveValues();
        postProcessOutput = postProcess->applyGlow(sceneTarget, camera, renderer, glowEnabled, &waveValues, glowColour);
        endPass("glow");
    }
    if (edgeDetectionEnabled) {
        postProcessOutput = postProcess->applyEdgeDetection(renderer, glowEnabled ? postProcessOutput : sceneTarget,
                                                            edgeDetectionEnabled, camera);
        endPass("edges");
    }
}

void App1::finalPass() {
    ID3D11DeviceContext* context = renderer->deviceContext();
    if (glowEnabled || edgeDetectionEnabled) {
        renderer->beginFrame(0.39f, 0.58f, 0.92f, 1.0f);
        renderer->setDepthTest(false);
        const XMMATRIX world = renderer->worldMatrix();
        const XMMATRIX ortho = renderer->orthoMatrix();
        const XMMATRIX orthoView = camera->orthoViewMatrix();
        screenQuad->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        textureShader->setParameters(context, world, orthoView, ortho, postProcessOutput->shaderResource());
        textureShader->draw(context, screenQuad->indexCount());
        renderer->setDepthTest(true);
    }
    drawControlPanel();
    renderer->endFrame();
}
