// Draws the sphere tessellated by its distance from the viewer and deformed by a travelling wave
// in the hull and domain stages, lit and shadowed like BasicShader ("SphereTesselation_vs.cso",
// "SphereTesselation_hs.cso", "SphereTesselation_ds.cso", "uber_ps.cso").
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;
class Light;

class TessellationShader : public BaseShader {
public:
    TessellationShader(ID3D11Device* device, HWND hwnd);
    ~TessellationShader();

    // waveValues: wave time, amplitude, frequency.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                       DirectX::XMFLOAT2 distanceValues, DirectX::XMFLOAT2 tessellationValues, Camera* camera,
                       const DirectX::XMFLOAT3* waveValues, bool useSpecular, ID3D11ShaderResourceView** shadowMaps,
                       int shadowMapCount, float shadowBias);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;
    void loadShaders(const wchar_t* vsFile, const wchar_t* hsFile, const wchar_t* dsFile, const wchar_t* psFile);

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11SamplerState* shadowSampler = nullptr;
    ID3D11Buffer* tesselationBuffer = nullptr;
    ID3D11Buffer* manipulationBuffer = nullptr;
    ID3D11Buffer* lightBuffer = nullptr;
    ID3D11Buffer* shadowBuffer = nullptr;
};
