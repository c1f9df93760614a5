// Displaces a mesh by a height map in the vertex stage and lights it without shadows from four
// textures ("DisplacementMapShader_vs.cso", "uber_ps.cso"). Built with the scene, drawn by no pass.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;
class Light;

class DisplacementMapShader : public BaseShader {
public:
    DisplacementMapShader(ID3D11Device* device, HWND hwnd);
    ~DisplacementMapShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* heightMap,
                       ID3D11ShaderResourceView* texture0, ID3D11ShaderResourceView* texture1,
                       ID3D11ShaderResourceView* texture2, ID3D11ShaderResourceView* texture3, Light** lights,
                       Camera* camera);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* cameraBuffer = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
};
