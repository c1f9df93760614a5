// The shader-stage calls of the immediate context: the binder validates and stores, and what
// changed is applied at the next draw or dispatch.
#include "d3d11/context/context.h"

namespace platform::d3d11 {

void ImmediateContext::setShader(ShaderStage stage, ID3D11DeviceChild* shader) { binder.setShader(stage, shader); }

void ImmediateContext::setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers) {
    binder.setConstantBuffers(stage, start, count, buffers);
}

void ImmediateContext::setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                                           const UINT* firstConstant, const UINT* constantCount) {
    binder.setConstantBuffers1(stage, start, count, buffers, firstConstant, constantCount);
}

void ImmediateContext::setShaderResources(ShaderStage stage, UINT start, UINT count,
                                          ID3D11ShaderResourceView* const* views) {
    binder.setShaderResources(stage, start, count, views);
}

void ImmediateContext::setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    binder.setSamplers(stage, start, count, samplers);
}

PLATFORM_D3D11_DEFINE_STAGE_CALLS(ImmediateContext)

}  // namespace platform::d3d11
