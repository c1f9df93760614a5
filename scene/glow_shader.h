// Combines the picture with its blurred glow map, the glow scaled by a strength
// ("Glow_vs.cso", "Glow_ps.cso").
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class GlowShader : public BaseShader {
public:
    GlowShader(ID3D11Device* device, HWND hwnd);
    ~GlowShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* sceneTexture,
                       ID3D11ShaderResourceView* glowTexture, float glowValue);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* glowBuffer = nullptr;
};
