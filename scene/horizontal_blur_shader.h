// Blurs an image along its rows ("HorizontalBlur_vs.cso", "HorizontalBlur_ps.cso").
// Lookups past an edge wrap to the opposite edge.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class HorizontalBlurShader : public BaseShader {
public:
    HorizontalBlurShader(ID3D11Device* device, HWND hwnd);
    ~HorizontalBlurShader();

    // screenWidth: that of the target drawn into, in pixels.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, float screenWidth);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* screenSizeBuffer = nullptr;
};
