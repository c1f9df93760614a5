// Draws the glow map: the picture's glowing parts in the glow colour, through the wave-taking
// vertex stage of the sphere ("SphereManipulationShader_vs.cso", "GlowCalc_ps.cso").
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class GlowmapShader : public BaseShader {
public:
    GlowmapShader(ID3D11Device* device, HWND hwnd);
    ~GlowmapShader();

    // waveValues: wave time, amplitude, frequency; glowColour: red, green, blue.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                       const DirectX::XMFLOAT3* waveValues, const float* glowColour);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
    ID3D11Buffer* manipulationBuffer = nullptr;
    ID3D11Buffer* glowBuffer = nullptr;
};
