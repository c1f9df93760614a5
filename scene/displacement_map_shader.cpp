/*
 * Prepares the resources for a displaced, lit draw. The constructor loads the stages and creates
 * three constant buffers and one sampler, which the destructor releases. setParameters refills the
 * buffers, then binds matrices, camera and height map to the vertex stage and the lights and four
 * textures to the pixel stage; it issues no draw itself, so it has to run before one.
 */
#include "displacement_map_shader.h"

#include "camera.h"
#include "lit_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

DisplacementMapShader::DisplacementMapShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"DisplacementMapShader_vs.cso", L"uber_ps.cso");
}

DisplacementMapShader::~DisplacementMapShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(cameraBuffer);
    releaseAndNull(lightBuffer);
    releaseAndNull(layout);
}

void DisplacementMapShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    // One sampler serves both stages. Point filtering takes single texels unblended, and clamping
    // holds coordinates outside 0 to 1 at the border, so a lookup at 1.2 reads the edge.
    textureSampler =
        createSampler(device, samplerDescription(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP));
    cameraBuffer = createConstantBuffer(device, sizeof(CameraBufferType));
    lightBuffer = createConstantBuffer(device, sizeof(LightArrays));
}

void DisplacementMapShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                          const XMMATRIX& projection, ID3D11ShaderResourceView* heightMap,
                                          ID3D11ShaderResourceView* texture0, ID3D11ShaderResourceView* texture1,
                                          ID3D11ShaderResourceView* texture2, ID3D11ShaderResourceView* texture3,
                                          Light** lights, Camera* camera) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
    context->VSSetShaderResources(0, 1, &heightMap);
    context->VSSetSamplers(0, 1, &textureSampler);

    writeConstantBuffer(context, cameraBuffer, cameraBufferContents(*camera));
    context->VSSetConstantBuffers(1, 1, &cameraBuffer);

    writeConstantBuffer(context, lightBuffer, lightArraysContents(lights));
    // Slot numbers count separately in each stage, so the lights in pixel slot 0 do not displace
    // the matrices in vertex slot 0.
    context->PSSetConstantBuffers(0, 1, &lightBuffer);

    context->PSSetShaderResources(0, 1, &texture0);
    context->PSSetShaderResources(1, 1, &texture1);
    context->PSSetShaderResources(2, 1, &texture2);
    context->PSSetShaderResources(3, 1, &texture3);
    context->PSSetSamplers(0, 1, &textureSampler);
}
