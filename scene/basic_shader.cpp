#include "basic_shader.h"

#include "camera.h"
#include "lit_buffers.h"
#include "lit_pixel_stage.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

BasicShader::BasicShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Basic_vs.cso", L"uber_ps.cso");
}

BasicShader::~BasicShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(shadowSampler);
    releaseAndNull(lightBuffer);
    releaseAndNull(cameraBuffer);
    releaseAndNull(shadowBuffer);
    releaseAndNull(layout);
}

void BasicShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    const D3D11_SAMPLER_DESC samplerDesc =
        samplerDescription(D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_WRAP);
    textureSampler = createSampler(device, samplerDesc);
    shadowSampler = createSampler(device, shadowSamplerDescription(samplerDesc));
    lightBuffer = createConstantBuffer(device, sizeof(LightBufferType));
    cameraBuffer = createConstantBuffer(device, sizeof(CameraBufferType));
    shadowBuffer = createConstantBuffer(device, sizeof(ShadowBufferType));
}

void BasicShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                const XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                                ID3D11ShaderResourceView** shadowMaps, int shadowMapCount, Camera* camera,
                                bool useSpecular, float shadowBias) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, cameraBuffer, cameraBufferContents(*camera));
    context->VSSetConstantBuffers(1, 1, &cameraBuffer);

    setLitPixelParameters(context, {lightBuffer, shadowBuffer, textureSampler, shadowSampler},
                          {texture, lights, shadowMaps, shadowMapCount, useSpecular, shadowBias});
}
