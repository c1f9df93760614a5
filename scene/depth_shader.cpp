/*
 * Supplies a vertex stage with world, view and projection matrices and pairs it with a pixel stage
 * that gets no resources from here. The constructor loads both stages and creates the constant
 * buffer that setParameters refills and binds; the destructor releases it.
 */
#include "depth_shader.h"

#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

DepthShader::DepthShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Depth_vs.cso", L"Depth_ps.cso");
}

DepthShader::~DepthShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(layout);
}

void DepthShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
}

void DepthShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                const XMMATRIX& projection) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
}
