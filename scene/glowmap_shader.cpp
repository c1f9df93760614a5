/*
 * Sets up the draw that produces the glow map. Wave values go to the vertex stage, the glow colour
 * and picture to the pixel stage, with matrices, wave and colour each in a constant buffer of
 * their own. The constructor creates those buffers and the sampler; setParameters refills and
 * binds them without drawing.
 */
#include "glowmap_shader.h"

#include "post_process_buffers.h"
#include "shader_objects.h"
#include "transform_buffers.h"
#include "wave_buffers.h"

using namespace DirectX;

GlowmapShader::GlowmapShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"SphereManipulationShader_vs.cso", L"GlowCalc_ps.cso");
}

GlowmapShader::~GlowmapShader() {
    releaseAndNull(matrixBuffer);
    releaseAndNull(textureSampler);
    releaseAndNull(manipulationBuffer);
    releaseAndNull(glowBuffer);
    releaseAndNull(layout);
}

void GlowmapShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);

    matrixBuffer = createConstantBuffer(device, sizeof(MatrixBufferType));
    textureSampler = createSampler(device, samplerDescription(D3D11_FILTER_ANISOTROPIC, D3D11_TEXTURE_ADDRESS_WRAP));
    manipulationBuffer = createConstantBuffer(device, sizeof(WaveBufferType));
    glowBuffer = createConstantBuffer(device, sizeof(XMFLOAT4));
}

void GlowmapShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                  const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                  const XMFLOAT3* waveValues, const float* glowColour) {
    writeConstantBuffer(context, matrixBuffer, transposedMatrices(world, view, projection));
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    // waveValues is read without a null check, so a caller with no wave still has to pass a
    // vector.
    writeConstantBuffer(context, manipulationBuffer, waveBufferContents(waveValues->x, waveValues->y, waveValues->z));
    // Slot 1, as the matrices already hold slot 0 of this stage.
    context->VSSetConstantBuffers(1, 1, &manipulationBuffer);

    writeConstantBuffer(context, glowBuffer, glowColourContents(glowColour));
    context->PSSetConstantBuffers(0, 1, &glowBuffer);

    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &textureSampler);
}
