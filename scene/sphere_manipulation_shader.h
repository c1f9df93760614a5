// Deforms a mesh by the travelling wave in the vertex stage and lights it without shadows
// ("SphereManipulationShader_vs.cso", "uber_ps.cso"). Built with the scene, drawn by no pass.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;
class Light;

class SphereManipulationShader : public BaseShader {
public:
    SphereManipulationShader(ID3D11Device* device, HWND hwnd);
    ~SphereManipulationShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                       Camera* camera, float waveTime, float amplitude, float frequency);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* manipulationBuffer = nullptr;
    ID3D11Buffer* cameraBuffer = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
};
