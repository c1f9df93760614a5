#include "lit_pixel_stage.h"

#include <algorithm>

#include "lit_buffers.h"
#include "shader_objects.h"

void setLitPixelParameters(ID3D11DeviceContext* context, const LitPixelObjects& objects, const LitPixelInputs& inputs) {
    const LightBufferType lightContents = lightBufferContents(inputs.lights, inputs.useSpecular);
    writeConstantBuffer(context, objects.lightBuffer, lightContents);
    context->PSSetConstantBuffers(0, 1, &objects.lightBuffer);

    const ShadowBufferType shadowContents =
        shadowBufferContents(inputs.lights, inputs.shadowMapCount, inputs.shadowBias);
    writeConstantBuffer(context, objects.shadowBuffer, shadowContents);
    context->PSSetConstantBuffers(1, 1, &objects.shadowBuffer);

    context->PSSetShaderResources(0, 1, &inputs.texture);
    // The programs declare one register per table entry; maps past the table have no reader.
    const int boundMaps = std::min(inputs.shadowMapCount, maxShadowMaps);
    for (int k = 0; k < boundMaps; ++k) context->PSSetShaderResources(firstShadowMapSlot + k, 1, &inputs.shadowMaps[k]);

    context->PSSetSamplers(0, 1, &objects.textureSampler);
    context->PSSetSamplers(1, 1, &objects.shadowSampler);
}
