/*
 * Passes an image and the target's size to an edge-marking pixel stage. The constructor loads the
 * stages and creates two constant buffers and a sampler; setParameters rewrites the buffers on
 * each call and binds everything, leaving the draw to the caller.
 */
#include "edge_detection_shader.h"

#include "post_process_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

EdgeDetectionShader::EdgeDetectionShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"EdgeDetection_vs.cso", L"EdgeDetection_ps.cso");
}

EdgeDetectionShader::~EdgeDetectionShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(screenSizeBuffer);
    releaseAndNull(layout);
}

void EdgeDetectionShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    // Clamping repeats the border texel for neighbours outside the image, so the opposite side
    // cannot show up as a false edge.
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_CLAMP));
    // A D3D11 constant buffer's size must be a multiple of 16 bytes, so the width and height
    // travel in a four-float vector.
    screenSizeBuffer = createConstantBuffer(device, sizeof(XMFLOAT4));
}

void EdgeDetectionShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                        const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                        float screenWidth, float screenHeight) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    writeConstantBuffer(context, screenSizeBuffer, edgeDetectionScreenSize(screenWidth, screenHeight));
    context->PSSetConstantBuffers(0, 1, &screenSizeBuffer);

    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
