// The six groups of shader-stage calls, all recorded through the same per-stage helpers.
#include "d3d11/context.h"

#include "d3d11/buffer.h"
#include "d3d11/device.h"
#include "d3d11/state_objects.h"
#include "d3d11/views.h"

namespace platform::d3d11 {
namespace {

// A range of slots the runtime accepts; calls outside the slot count are dropped as a whole.
bool validRange(UINT start, UINT count, UINT slots) { return start < slots && count <= slots - start; }

}  // namespace

void ImmediateContext::setShader(int stage, ID3D11DeviceChild* shader) {
    Stage& state = stages[stage];
    if (state.shader.get() == shader) return;
    state.shader = ComRef<ID3D11DeviceChild>::share(shader);
    dirty |= kDirtyProgram;
}

void ImmediateContext::getShader(int stage, ID3D11DeviceChild** shader, UINT* classInstanceCount) {
    if (shader) *shader = ComRef<ID3D11DeviceChild>(stages[stage].shader).detach();
    // Class instances are never bound: dynamic linkage is not offered.
    if (classInstanceCount) *classInstanceCount = 0;
}

void ImmediateContext::setConstantBuffers(int stage, UINT start, UINT count, ID3D11Buffer* const* buffers) {
    if (!validRange(start, count, kConstantBufferSlots)) return;
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        Buffer* buffer = buffers ? static_cast<Buffer*>(buffers[i]) : nullptr;
        if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_CONSTANT_BUFFER)) buffer = nullptr;
        ComRef<Buffer>& slot = state.constantBuffers[start + i];
        if (slot.get() == buffer) continue;
        slot = ComRef<Buffer>::share(buffer);
        state.dirtyConstantBuffers |= 1u << (start + i);
    }
}

void ImmediateContext::getConstantBuffers(int stage, UINT start, UINT count, ID3D11Buffer** buffers) {
    if (!buffers || !validRange(start, count, kConstantBufferSlots)) return;
    for (UINT i = 0; i < count; ++i) buffers[i] = ComRef<Buffer>(stages[stage].constantBuffers[start + i]).detach();
}

void ImmediateContext::setShaderResources(int stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views) {
    if (!validRange(start, count, kResourceSlots)) return;
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        auto* view = views ? static_cast<ShaderResourceView*>(views[i]) : nullptr;
        // A texture bound for output cannot be read in the same pass; the runtime binds null instead.
        if (view && boundAsTarget(view->texture())) view = nullptr;
        ComRef<ShaderResourceView>& slot = state.resources[start + i];
        if (slot.get() == view) continue;
        slot = ComRef<ShaderResourceView>::share(view);
        state.texturesDirty = true;
    }
    UINT inUse = state.resourceSlotsInUse;
    if (start + count > inUse) inUse = start + count;
    while (inUse > 0 && !state.resources[inUse - 1]) --inUse;
    state.resourceSlotsInUse = inUse;
}

void ImmediateContext::getShaderResources(int stage, UINT start, UINT count, ID3D11ShaderResourceView** views) {
    if (!views || !validRange(start, count, kResourceSlots)) return;
    for (UINT i = 0; i < count; ++i) views[i] = ComRef<ShaderResourceView>(stages[stage].resources[start + i]).detach();
}

void ImmediateContext::setSamplers(int stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    if (!validRange(start, count, kSamplerSlots)) return;
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        auto* sampler = samplers ? static_cast<SamplerState*>(samplers[i]) : nullptr;
        ComRef<SamplerState>& slot = state.samplers[start + i];
        if (slot.get() == sampler) continue;
        slot = ComRef<SamplerState>::share(sampler);
        state.texturesDirty = true;
    }
}

void ImmediateContext::getSamplers(int stage, UINT start, UINT count, ID3D11SamplerState** samplers) {
    if (!samplers || !validRange(start, count, kSamplerSlots)) return;
    for (UINT i = 0; i < count; ++i) samplers[i] = ComRef<SamplerState>(stages[stage].samplers[start + i]).detach();
}

void STDMETHODCALLTYPE ImmediateContext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(0, shader);
}
void STDMETHODCALLTYPE ImmediateContext::VSGetShader(ID3D11VertexShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(0, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11VertexShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::VSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(0, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::VSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(0, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::VSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(0, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::VSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(0, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::VSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(0, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::VSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(0, start, count, samplers);
}

void STDMETHODCALLTYPE ImmediateContext::HSSetShader(ID3D11HullShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(1, shader);
}
void STDMETHODCALLTYPE ImmediateContext::HSGetShader(ID3D11HullShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(1, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11HullShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::HSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(1, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::HSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(1, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::HSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(1, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::HSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(1, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::HSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(1, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::HSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(1, start, count, samplers);
}

void STDMETHODCALLTYPE ImmediateContext::DSSetShader(ID3D11DomainShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(2, shader);
}
void STDMETHODCALLTYPE ImmediateContext::DSGetShader(ID3D11DomainShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(2, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11DomainShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::DSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(2, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::DSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(2, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::DSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(2, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::DSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(2, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::DSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(2, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::DSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(2, start, count, samplers);
}

void STDMETHODCALLTYPE ImmediateContext::GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(3, shader);
}
void STDMETHODCALLTYPE ImmediateContext::GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(3, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11GeometryShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::GSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(3, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::GSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(3, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::GSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(3, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::GSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(3, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::GSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(3, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::GSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(3, start, count, samplers);
}

void STDMETHODCALLTYPE ImmediateContext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(4, shader);
}
void STDMETHODCALLTYPE ImmediateContext::PSGetShader(ID3D11PixelShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(4, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11PixelShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::PSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(4, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::PSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(4, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::PSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(4, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::PSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(4, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::PSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(4, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::PSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(4, start, count, samplers);
}

void STDMETHODCALLTYPE ImmediateContext::CSSetShader(ID3D11ComputeShader* shader, ID3D11ClassInstance* const*, UINT) {
    setShader(5, shader);
}
void STDMETHODCALLTYPE ImmediateContext::CSGetShader(ID3D11ComputeShader** shader, ID3D11ClassInstance**, UINT* classInstanceCount) {
    ID3D11DeviceChild* child = nullptr;
    getShader(5, shader ? &child : nullptr, classInstanceCount);
    if (shader) *shader = static_cast<ID3D11ComputeShader*>(child);
}
void STDMETHODCALLTYPE ImmediateContext::CSSetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) {
    setConstantBuffers(5, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::CSGetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {
    getConstantBuffers(5, start, count, buffers);
}
void STDMETHODCALLTYPE ImmediateContext::CSSetShaderResources(UINT start, UINT count,
                                                           ID3D11ShaderResourceView* const* views) {
    setShaderResources(5, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::CSGetShaderResources(UINT start, UINT count, ID3D11ShaderResourceView** views) {
    getShaderResources(5, start, count, views);
}
void STDMETHODCALLTYPE ImmediateContext::CSSetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    setSamplers(5, start, count, samplers);
}
void STDMETHODCALLTYPE ImmediateContext::CSGetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {
    getSamplers(5, start, count, samplers);
}

}  // namespace platform::d3d11
