/*
 * Binds a scene picture, a glow picture and a strength for the combining pass. The constructor
 * loads both stages and creates the sampler and two constant buffers, which setParameters fills
 * anew on each call before binding them.
 */
#include "glow_shader.h"

#include "post_process_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

GlowShader::GlowShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Glow_vs.cso", L"Glow_ps.cso");
}

GlowShader::~GlowShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(glowBuffer);
    releaseAndNull(layout);
}

void GlowShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP));
    // One float would take 4 bytes, but D3D11 accepts only multiples of 16 for a constant buffer.
    glowBuffer = createConstantBuffer(device, sizeof(XMFLOAT4));
}

void GlowShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                               const XMMATRIX& projection, ID3D11ShaderResourceView* sceneTexture,
                               ID3D11ShaderResourceView* glowTexture, float glowValue) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, glowBuffer, glowValueContents(glowValue));
    context->PSSetConstantBuffers(0, 1, &glowBuffer);

    context->PSSetShaderResources(0, 1, &sceneTexture);
    // The slots tell the two pictures apart: scene in 0, glow in 1, with one sampler bound for the
    // stage.
    context->PSSetShaderResources(1, 1, &glowTexture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
