// Draws a mesh with its texture unchanged ("Basic_vs.cso", "Basic_ps.cso"); the image passes use
// it to move pictures between targets of different sizes, the scene for its final copy.
// Coordinates outside the image clamp to its border.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class TextureShader : public BaseShader {
public:
    TextureShader(ID3D11Device* device, HWND hwnd);
    ~TextureShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, ID3D11ShaderResourceView* texture);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11SamplerState* textureSampler = nullptr;
};
