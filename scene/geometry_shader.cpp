/*
 * Feeds the tree stages of the lit pass. The constructor's three-file loadShaders first runs the
 * two-file one, which creates the buffers and samplers, then adds the geometry stage.
 * setParameters refills the matrix and camera buffers itself and hands the light and shadow
 * buffers, with both samplers, to setLitPixelParameters.
 */
#include "geometry_shader.h"

#include "camera.h"
#include "lit_buffers.h"
#include "lit_pixel_stage.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

GeometryShader::GeometryShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Tree_vs.cso", L"Tree_gs.cso", L"uber_ps.cso");
}

GeometryShader::~GeometryShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(shadowSampler);
    releaseAndNull(lightBuffer);
    releaseAndNull(cameraBuffer);
    releaseAndNull(shadowBuffer);
    releaseAndNull(layout);
}

void GeometryShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    // Kept in a variable because the shadow sampler's description is derived from the one the
    // texture sampler uses.
    const D3D11_SAMPLER_DESC samplerDesc =
        samplerDescription(D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_WRAP);
    textureSampler = createSampler(device, samplerDesc);
    shadowSampler = createSampler(device, shadowSamplerDescription(samplerDesc));
    lightBuffer = createConstantBuffer(device, sizeof(LightBufferType));
    cameraBuffer = createConstantBuffer(device, sizeof(CameraBufferType));
    shadowBuffer = createConstantBuffer(device, sizeof(ShadowBufferType));
}

// The two-file overload is the one that makes the buffers, so without this call setParameters
// would work with null pointers.
void GeometryShader::loadShaders(const wchar_t* vsFile, const wchar_t* gsFile, const wchar_t* psFile) {
    loadShaders(vsFile, psFile);
    loadGeometryStage(gsFile);
}

void GeometryShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                   const XMMATRIX& projection, ID3D11ShaderResourceView* texture, Light** lights,
                                   ID3D11ShaderResourceView** shadowMaps, int shadowMapCount, Camera* camera,
                                   float shadowBias) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    // Slots 0 and 1 match those in DepthTreeShader, which loads the same Tree_gs.cso; changing the
    // slots for one means changing both.
    context->GSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, cameraBuffer, cameraBufferContents(*camera));
    context->GSSetConstantBuffers(1, 1, &cameraBuffer);

    const bool treesUseSpecular = false;
    setLitPixelParameters(context, {lightBuffer, shadowBuffer, textureSampler, shadowSampler},
                          {texture, lights, shadowMaps, shadowMapCount, treesUseSpecular, shadowBias});
}
