// Marks the edges of an image ("EdgeDetection_vs.cso", "EdgeDetection_ps.cso"). Coordinates
// outside the image clamp to its border.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class EdgeDetectionShader : public BaseShader {
public:
    EdgeDetectionShader(ID3D11Device* device, HWND hwnd);
    ~EdgeDetectionShader();

    // screenWidth, screenHeight: the size of the target drawn into, in pixels.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, float screenWidth,
                       float screenHeight);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* screenSizeBuffer = nullptr;
};
