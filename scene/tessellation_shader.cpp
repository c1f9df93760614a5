#include "tessellation_shader.h"

#include "camera.h"
#include "lit_buffers.h"
#include "lit_pixel_stage.h"
#include "shader_objects.h"
#include "transform_buffers.h"
#include "wave_buffers.h"

using namespace DirectX;

TessellationShader::TessellationShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"SphereTesselation_vs.cso", L"SphereTesselation_hs.cso", L"SphereTesselation_ds.cso", L"uber_ps.cso");
}

TessellationShader::~TessellationShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(shadowSampler);
    releaseAndNull(tesselationBuffer);
    releaseAndNull(manipulationBuffer);
    releaseAndNull(lightBuffer);
    releaseAndNull(shadowBuffer);
    releaseAndNull(layout);
}

void TessellationShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    const D3D11_SAMPLER_DESC samplerDesc = samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP);
    textureSampler = createSampler(device, samplerDesc);
    shadowSampler = createSampler(device, shadowSamplerDescription(samplerDesc));
    tesselationBuffer = createConstantBuffer(device, sizeof(TesselationBufferType));
    manipulationBuffer = createConstantBuffer(device, sizeof(LitManipulationBufferType));
    lightBuffer = createConstantBuffer(device, sizeof(LightBufferType));
    shadowBuffer = createConstantBuffer(device, sizeof(ShadowBufferType));
}

void TessellationShader::loadShaders(const wchar_t* vsFile, const wchar_t* hsFile, const wchar_t* dsFile,
                                     const wchar_t* psFile) {
    loadShaders(vsFile, psFile);
    loadHullStage(hsFile);
    loadDomainStage(dsFile);
}

void TessellationShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                       const XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                                       XMFLOAT2 distanceValues, XMFLOAT2 tessellationValues, Camera* camera,
                                       const XMFLOAT3* waveValues, bool useSpecular,
                                       ID3D11ShaderResourceView** shadowMaps, int shadowMapCount, float shadowBias) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
    context->HSSetConstantBuffers(2, 1, &matrixBuffer);
    context->DSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, tesselationBuffer,
                        tesselationBufferContents(distanceValues, tessellationValues, *camera));
    context->HSSetConstantBuffers(0, 1, &tesselationBuffer);

    writeConstantBuffer(context, manipulationBuffer, litManipulationBufferContents(*waveValues, *camera));
    context->HSSetConstantBuffers(1, 1, &manipulationBuffer);
    context->DSSetConstantBuffers(1, 1, &manipulationBuffer);

    setLitPixelParameters(context, {lightBuffer, shadowBuffer, textureSampler, shadowSampler},
                          {texture, lights, shadowMaps, shadowMapCount, useSpecular, shadowBias});
}
