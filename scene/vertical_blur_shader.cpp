#include "vertical_blur_shader.h"

#include "post_process_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

VerticalBlurShader::VerticalBlurShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"VerticleBlur_vs.cso", L"VerticleBlur_ps.cso");
}

VerticalBlurShader::~VerticalBlurShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(screenSizeBuffer);
    releaseAndNull(layout);
}

void VerticalBlurShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP));
    screenSizeBuffer = createConstantBuffer(device, sizeof(XMFLOAT4));
}

void VerticalBlurShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                       const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                       float screenHeight) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, screenSizeBuffer, verticalBlurScreenSize(screenHeight));
    context->PSSetConstantBuffers(0, 1, &screenSizeBuffer);

    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
