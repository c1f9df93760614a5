// Reduces the half-size glow map to an eighth of the full size, each pixel the mean of the four
// by four source texels it covers ("Glow_vs.cso", "GlowReduce_ps.cso"): the coarse image the
// glow's blur reads. Coordinates outside the image clamp to its border.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class GlowReduceShader : public BaseShader {
public:
    GlowReduceShader(ID3D11Device* device, HWND hwnd);
    ~GlowReduceShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
};
