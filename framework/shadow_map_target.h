// A depth-only target: a shadow pass renders depth into it from a light's point of view and the
// lit shaders then sample it as a single normalised depth channel.
#pragma once

#include <d3d11.h>

class ShadowMapTarget {
public:
    ShadowMapTarget(ID3D11Device* device, int width, int height);
    ~ShadowMapTarget();
    ShadowMapTarget(const ShadowMapTarget&) = delete;
    ShadowMapTarget& operator=(const ShadowMapTarget&) = delete;

    // Sets the map's viewport, binds its depth with no colour target and clears it to 1.0:
    // every bind starts a fresh map.
    void bindAsTarget(ID3D11DeviceContext* context);
    ID3D11ShaderResourceView* shaderResource() const { return depthResourceView; }

private:
    ID3D11DepthStencilView* depthView = nullptr;
    ID3D11ShaderResourceView* depthResourceView = nullptr;
    D3D11_VIEWPORT viewport;
    ID3D11RenderTargetView* noColourTarget[1] = {nullptr};
    ID3D11Texture2D* depthTexture = nullptr;
};
