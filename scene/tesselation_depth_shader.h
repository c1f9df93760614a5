// Draws the distance-tessellated, wave-deformed sphere depth-only into a shadow map with the
// lit sphere's vertex, hull and domain stages ("SphereTesselation_vs.cso",
// "SphereTesselation_hs.cso", "SphereTesselation_ds.cso", "Depth_ps.cso"). The camera is the
// viewer's, independent of the light's view, so the caster is tessellated as the lit sphere is.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;

class TesselationDepthShader : public BaseShader {
public:
    TesselationDepthShader(ID3D11Device* device, HWND hwnd);
    ~TesselationDepthShader();

    // waveValues: wave time, amplitude, frequency.
    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, DirectX::XMFLOAT2 distanceValues,
                       DirectX::XMFLOAT2 tessellationValues, Camera* camera, const DirectX::XMFLOAT3* waveValues);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;
    void loadShaders(const wchar_t* vsFile, const wchar_t* hsFile, const wchar_t* dsFile, const wchar_t* psFile);

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11Buffer* tesselationBuffer = nullptr;
    ID3D11Buffer* manipulationBuffer = nullptr;
};
