#include "tesselation_depth_shader.h"

#include "camera.h"
#include "shader_objects.h"
#include "transform_buffers.h"
#include "wave_buffers.h"

using namespace DirectX;

TesselationDepthShader::TesselationDepthShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"SphereTesselation_vs.cso", L"SphereTesselation_hs.cso", L"SphereTesselation_ds.cso", L"Depth_ps.cso");
}

TesselationDepthShader::~TesselationDepthShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(tesselationBuffer);
    releaseAndNull(manipulationBuffer);
    releaseAndNull(layout);
}

void TesselationDepthShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    tesselationBuffer = createConstantBuffer(device, sizeof(TesselationBufferType));
    manipulationBuffer = createConstantBuffer(device, sizeof(DepthManipulationBufferType));
}

void TesselationDepthShader::loadShaders(const wchar_t* vsFile, const wchar_t* hsFile, const wchar_t* dsFile,
                                         const wchar_t* psFile) {
    loadShaders(vsFile, psFile);
    loadHullStage(hsFile);
    loadDomainStage(dsFile);
}

void TesselationDepthShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                           const XMMATRIX& projection, XMFLOAT2 distanceValues,
                                           XMFLOAT2 tessellationValues, Camera* camera, const XMFLOAT3* waveValues) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
    context->HSSetConstantBuffers(2, 1, &matrixBuffer);
    context->DSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, tesselationBuffer,
                        tesselationBufferContents(distanceValues, tessellationValues, *camera));
    context->HSSetConstantBuffers(0, 1, &tesselationBuffer);

    writeConstantBuffer(context, manipulationBuffer, depthManipulationBufferContents(*waveValues));
    context->HSSetConstantBuffers(1, 1, &manipulationBuffer);
    context->DSSetConstantBuffers(1, 1, &manipulationBuffer);
}
