#include "glow_reduce_shader.h"

#include "shader_objects.h"
#include "transform_buffers.h"

using namespace DirectX;

GlowReduceShader::GlowReduceShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"Glow_vs.cso", L"GlowReduce_ps.cso");
}

GlowReduceShader::~GlowReduceShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(layout);
}

void GlowReduceShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);
    matrixBuffer = createConstantBuffer(device, paddedMatrixBufferSize);
    textureSampler =
        createSampler(device, samplerDescription(D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP));
}

void GlowReduceShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                     const XMMATRIX& projection, ID3D11ShaderResourceView* texture) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);
    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
