// Grows the trees from a point list in the geometry stage and lights them like BasicShader
// ("Tree_vs.cso", "Tree_gs.cso", "uber_ps.cso"). The geometry stage receives the matrices and
// the camera; the trees have no specular highlights.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;
class Light;

class GeometryShader : public BaseShader {
public:
    GeometryShader(ID3D11Device* device, HWND hwnd);
    ~GeometryShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                       ID3D11ShaderResourceView** shadowMaps, int shadowMapCount, Camera* camera, float shadowBias);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;
    void loadShaders(const wchar_t* vsFile, const wchar_t* gsFile, const wchar_t* psFile);

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11SamplerState* shadowSampler = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
    ID3D11Buffer* cameraBuffer = nullptr;
    ID3D11Buffer* shadowBuffer = nullptr;
};
