// Draws an ordinary mesh depth-only into a shadow map ("Depth_vs.cso", "Depth_ps.cso"), with a
// light's view and projection in place of the camera's.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

#include "base_shader.h"

class DepthShader : public BaseShader {
public:
    DepthShader(ID3D11Device* device, HWND hwnd);
    ~DepthShader();

    void setParameters(ID3D11DeviceContext* context, const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                       const DirectX::XMMATRIX& projection);

protected:
    void loadShaders(const wchar_t* vsFile, const wchar_t* psFile) override;

private:
    ID3D11Buffer* matrixBuffer = nullptr;
};
