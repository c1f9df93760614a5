// Draws the trees depth-only into a shadow map: the same vertex and geometry stages as the lit
// trees, so the caster has the lit tree's shape ("Tree_vs.cso", "Tree_gs.cso", "Depth_ps.cso").
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class Camera;

class DepthTreeShader : public BaseShader {
public:
    DepthTreeShader(ID3D11Device* device, HWND hwnd);
    ~DepthTreeShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection, Camera* camera);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;
    void loadShaders(const wchar_t* vsFile, const wchar_t* gsFile, const wchar_t* psFile);

private:
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11Buffer* cameraBuffer = nullptr;
};
