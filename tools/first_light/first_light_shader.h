// A textured surface under one directional light: the demo's only shader wrapper.
#pragma once

#include <DirectXMath.h>

#include "base_shader.h"

class FirstLightShader : public BaseShader {
public:
    FirstLightShader(ID3D11Device* device, HWND hwnd);
    ~FirstLightShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                       const DirectX::XMFLOAT3& lightDirection);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
    ID3D11SamplerState* sampleState = nullptr;
};
