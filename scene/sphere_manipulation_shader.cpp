#include "sphere_manipulation_shader.h"

#include "camera.h"
#include "lit_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"
#include "wave_buffers.h"

using namespace DirectX;

SphereManipulationShader::SphereManipulationShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"SphereManipulationShader_vs.cso", L"uber_ps.cso");
}

SphereManipulationShader::~SphereManipulationShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(manipulationBuffer);
    releaseAndNull(cameraBuffer);
    releaseAndNull(lightBuffer);
    releaseAndNull(layout);
}

void SphereManipulationShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP));
    manipulationBuffer = createConstantBuffer(device, sizeof(WaveBufferType));
    cameraBuffer = createConstantBuffer(device, sizeof(CameraBufferType));
    lightBuffer = createConstantBuffer(device, sizeof(LightArrays));
}

void SphereManipulationShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                             const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                             Light** lights, Camera* camera, float waveTime, float amplitude,
                                             float frequency) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
    context->VSSetShaderResources(0, 1, &texture);
    context->VSSetSamplers(0, 1, &textureSampler);

    writeConstantBuffer(context, manipulationBuffer, waveBufferContents(waveTime, amplitude, frequency));
    context->VSSetConstantBuffers(1, 1, &manipulationBuffer);

    writeConstantBuffer(context, cameraBuffer, cameraBufferContents(*camera));
    context->VSSetConstantBuffers(2, 1, &cameraBuffer);

    writeConstantBuffer(context, lightBuffer, lightArraysContents(lights));
    context->PSSetConstantBuffers(0, 1, &lightBuffer);

    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
