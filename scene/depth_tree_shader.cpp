/*
 * Feeds the tree stages for a depth pass. The constructor's three-file loadShaders runs the
 * two-file one and then adds the geometry stage; setParameters later refills the two constant
 * buffers made there and binds them to the geometry stage alone.
 */
#include "depth_tree_shader.h"

#include "camera.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

DepthTreeShader::DepthTreeShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Tree_vs.cso", L"Tree_gs.cso", L"Depth_ps.cso");
}

DepthTreeShader::~DepthTreeShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(cameraBuffer);
    releaseAndNull(layout);
}

void DepthTreeShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    cameraBuffer = createConstantBuffer(device, sizeof(CameraBufferType));
}

void DepthTreeShader::loadShaders(const wchar_t* vsFile, const wchar_t* gsFile, const wchar_t* psFile) {
    loadShaders(vsFile, psFile);
    loadGeometryStage(gsFile);
}

void DepthTreeShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                    const XMMATRIX& projection, Camera* camera) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    // The vertex stage gets no matrices from this class; slot 0 of the geometry stage holds them
    // and slot 1 the camera.
    context->GSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, cameraBuffer, cameraBufferContents(*camera));
    context->GSSetConstantBuffers(1, 1, &cameraBuffer);
}
