#include "post_process_chain.h"

#include "camera.h"
#include "edge_detection_shader.h"
#include "glow_reduce_shader.h"
#include "glow_shader.h"
#include "glowmap_shader.h"
#include "horizontal_blur_shader.h"
#include "ortho_mesh.h"
#include "render_device.h"
#include "render_target.h"
#include "texture_shader.h"
#include "vertical_blur_shader.h"

using namespace DirectX;

namespace {
constexpr float screenNear = 0.1f;
constexpr float screenDepth = 200.0f;
constexpr float glowCombinationValue = 3.0f;
}  // namespace

PostProcessChain::PostProcessChain(RenderDevice* renderer, HWND hwnd, int screenHeight, int screenWidth) {
    ID3D11Device* device = renderer->device();
    quad = new OrthoMesh(device, renderer->deviceContext(), screenWidth, screenHeight, 0, 0);

    horizontalBlurTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    verticalBlurTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    downSampleTarget = new RenderTarget(device, screenWidth / 2, screenHeight / 2, screenNear, screenDepth);
    copyTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    glowMapTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    glowTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    edgeTarget = new RenderTarget(device, screenWidth, screenHeight, screenNear, screenDepth);
    eighthTarget = new RenderTarget(device, (screenWidth / 2 + 3) / 4, (screenHeight / 2 + 3) / 4, screenNear,
                                    screenDepth);

    horizontalBlurShader = new HorizontalBlurShader(device, hwnd);
    verticalBlurShader = new VerticalBlurShader(device, hwnd);
    glowMapShader = new GlowmapShader(device, hwnd);
    glowShader = new GlowShader(device, hwnd);
    textureShader = new TextureShader(device, hwnd);
    edgeDetectionShader = new EdgeDetectionShader(device, hwnd);
    glowReduceShader = new GlowReduceShader(device, hwnd);
}

PostProcessChain::~PostProcessChain() {
    delete glowReduceShader;
    delete edgeDetectionShader;
    delete textureShader;
    delete glowShader;
    delete glowMapShader;
    delete verticalBlurShader;
    delete horizontalBlurShader;
    delete eighthTarget;
    delete edgeTarget;
    delete glowTarget;
    delete glowMapTarget;
    delete copyTarget;
    delete downSampleTarget;
    delete verticalBlurTarget;
    delete horizontalBlurTarget;
    delete quad;
}

template <typename SetShader>
void PostProcessChain::runPass(RenderDevice* renderer, Camera* camera, RenderTarget* target, const XMMATRIX& projection,
                               SetShader setShader) {
    ID3D11DeviceContext* context = renderer->deviceContext();
    target->bindAsTarget(context);
    const XMMATRIX world = renderer->worldMatrix();
    const XMMATRIX view = camera->orthoViewMatrix();
    renderer->setDepthTest(false);
    quad->bindBuffers(context, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    setShader(context, world, view, projection);
    renderer->setDepthTest(true);
    renderer->bindBackBuffer();
}

RenderTarget* PostProcessChain::applyGlow(RenderTarget* source, Camera* camera, RenderDevice* renderer, bool enabled,
                                          const XMFLOAT3* waveValues, const float* glowColour) {
    if (!enabled) return source;
    const int quadIndices = quad->indexCount();

    // Glow map: the bright parts of the scene in the glow colour.
    runPass(renderer, camera, glowMapTarget, horizontalBlurTarget->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                glowMapShader->setParameters(context, world, view, projection, source->shaderResource(), waveValues,
                                             glowColour);
                glowMapShader->draw(context, quadIndices);
            });
    // Down-sample: the full-window quad into the half-size target's half-size viewport.
    runPass(renderer, camera, downSampleTarget, renderer->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                textureShader->setParameters(context, world, view, projection, glowMapTarget->shaderResource());
                textureShader->draw(context, quadIndices);
            });
    // The coarse image the blur enlarges again.
    runPass(renderer, camera, eighthTarget, renderer->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                glowReduceShader->setParameters(context, world, view, projection, downSampleTarget->shaderResource());
                glowReduceShader->draw(context, quadIndices);
            });
    // The horizontal blur reads the eighth-size image and writes full size again.
    runPass(renderer, camera, horizontalBlurTarget, horizontalBlurTarget->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                horizontalBlurShader->setParameters(context, world, view, projection, eighthTarget->shaderResource(),
                                                    static_cast<float>(horizontalBlurTarget->textureWidth()));
                horizontalBlurShader->draw(context, quadIndices);
            });
    runPass(renderer, camera, verticalBlurTarget, verticalBlurTarget->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                verticalBlurShader->setParameters(context, world, view, projection,
                                                  horizontalBlurTarget->shaderResource(),
                                                  static_cast<float>(verticalBlurTarget->textureHeight()));
                verticalBlurShader->draw(context, quadIndices);
            });
    runPass(renderer, camera, copyTarget, renderer->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                textureShader->setParameters(context, world, view, projection, verticalBlurTarget->shaderResource());
                textureShader->draw(context, quadIndices);
            });
    runPass(renderer, camera, glowTarget, glowTarget->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                glowShader->setParameters(context, world, view, projection, source->shaderResource(),
                                          copyTarget->shaderResource(), glowCombinationValue);
                glowShader->draw(context, quadIndices);
            });
    return glowTarget;
}

RenderTarget* PostProcessChain::applyEdgeDetection(RenderDevice* renderer, RenderTarget* source, bool enabled,
                                                   Camera* camera) {
    if (!enabled) return source;
    runPass(renderer, camera, edgeTarget, edgeTarget->orthoMatrix(),
            [&](ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
                edgeDetectionShader->setParameters(context, world, view, projection, source->shaderResource(),
                                                   static_cast<float>(edgeTarget->textureWidth()),
                                                   static_cast<float>(edgeTarget->textureHeight()));
                edgeDetectionShader->draw(context, quad->indexCount());
            });
    return edgeTarget;
}
