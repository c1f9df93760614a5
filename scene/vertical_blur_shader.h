// Blurs an image along its columns ("VerticleBlur_vs.cso", "VerticleBlur_ps.cso").
// Lookups past an edge wrap to the opposite edge.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class VerticalBlurShader : public BaseShader {
public:
    VerticalBlurShader(ID3D11Device* device, HWND hwnd);
    ~VerticalBlurShader();

    // screenHeight: that of the target drawn into, in pixels.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, float screenHeight);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* screenSizeBuffer = nullptr;
};
