// Draws a textured mesh lit by the scene's three lights and shadowed through up to thirteen
// shadow maps ("Basic_vs.cso" and "uber_ps.cso"): the plane and the drone.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;
class Light;

class BasicShader : public BaseShader {
public:
    BasicShader(ID3D11Device* device, HWND hwnd);
    ~BasicShader();

    // lights: three lights; shadowMaps: at least shadowMapCount views in shadow-table order.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                       ID3D11ShaderResourceView** shadowMaps, int shadowMapCount, Camera* camera, bool useSpecular,
                       float shadowBias);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11SamplerState* shadowSampler = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
    ID3D11Buffer* cameraBuffer = nullptr;
    ID3D11Buffer* shadowBuffer = nullptr;
};
