// The scene's two screen-space effects, each a function from one render target to another so
// they chain: a glow (glow map, half-size down-sampling, reduction to an eighth of the size,
// horizontal and vertical blur, combination with the scene) and an edge detection.
#pragma once

#include <DirectXMath.h>
#include <windows.h>

class Camera;
class EdgeDetectionShader;
class GlowReduceShader;
class GlowShader;
class GlowmapShader;
class HorizontalBlurShader;
class OrthoMesh;
class RenderDevice;
class RenderTarget;
class TextureShader;
class VerticalBlurShader;

class PostProcessChain {
public:
    PostProcessChain(RenderDevice* renderer, HWND hwnd, int screenHeight, int screenWidth);
    ~PostProcessChain();
    PostProcessChain(const PostProcessChain&) = delete;
    PostProcessChain& operator=(const PostProcessChain&) = delete;

    // Returns source untouched when not enabled, else the glow's result.
    RenderTarget* applyGlow(RenderTarget* source, Camera* camera, RenderDevice* renderer, bool enabled,
                            const DirectX::XMFLOAT3* waveValues, const float* glowColour);
    // Returns source untouched when not enabled, else the edge image.
    RenderTarget* applyEdgeDetection(RenderDevice* renderer, RenderTarget* source, bool enabled, Camera* camera);

private:
    // Every pass binds its target and draws the full-window quad through one shader; setShader
    // fills that shader's parameters with the pass's world, view and projection. The quad covers
    // the whole target with blending off and depth testing off, so it writes every pixel and
    // reads no depth: the targets are not cleared, a clear would only be written over.
    template <typename SetShader>
    void runPass(RenderDevice* renderer, Camera* camera, RenderTarget* target, const DirectX::XMMATRIX& projection,
                 SetShader setShader);

    RenderTarget* horizontalBlurTarget;
    RenderTarget* verticalBlurTarget;
    RenderTarget* downSampleTarget;
    RenderTarget* copyTarget;
    RenderTarget* glowMapTarget;
    RenderTarget* glowTarget;
    RenderTarget* edgeTarget;
    // The glow map at an eighth of the full size (rounded up), which the blur reads: see
    // glow_blur.hlsli.
    RenderTarget* eighthTarget;
    OrthoMesh* quad;
    HorizontalBlurShader* horizontalBlurShader;
    VerticalBlurShader* verticalBlurShader;
    TextureShader* textureShader;
    GlowmapShader* glowMapShader;
    GlowShader* glowShader;
    EdgeDetectionShader* edgeDetectionShader;
    GlowReduceShader* glowReduceShader;
};
