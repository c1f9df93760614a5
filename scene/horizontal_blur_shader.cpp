/*
 * Supplies the row-blur pass with its image and the target width. Construction loads the two
 * stages and creates the constant buffers and sampler; setParameters then refills the buffers,
 * binds them and leaves drawing to the caller. The width is whatever the last call wrote, so a
 * resized target needs a new call.
 */
#include "horizontal_blur_shader.h"

#include "post_process_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

HorizontalBlurShader::HorizontalBlurShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"HorizontalBlur_vs.cso", L"HorizontalBlur_ps.cso");
}

HorizontalBlurShader::~HorizontalBlurShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(screenSizeBuffer);
    releaseAndNull(layout);
}

void HorizontalBlurShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    // With wrapping, a horizontal coordinate of -0.1 reads at 0.9.
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP));
    // The width is a single float, held in a four-float vector to meet the 16-byte multiple D3D11
    // requires.
    screenSizeBuffer = createConstantBuffer(device, sizeof(XMFLOAT4));
}

void HorizontalBlurShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                         const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                         float screenWidth) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, screenSizeBuffer, horizontalBlurScreenSize(screenWidth));
    context->PSSetConstantBuffers(0, 1, &screenSizeBuffer);

    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
