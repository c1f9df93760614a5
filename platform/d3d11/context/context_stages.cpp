// The six groups of shader-stage calls, all recorded through the same per-stage helpers.
#include "d3d11/context/context.h"

#include <array>
#include <cstddef>

#include "d3d11/resources/buffer.h"
#include "d3d11/device/device.h"
#include "d3d11/pipeline/state_objects.h"
#include "d3d11/views/unordered_access_view.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kStagePrefixes[kStageCount] = {"VS", "HS", "DS", "GS", "PS", "CS"};

// A range of slots the runtime accepts; calls outside the slot count are dropped as a whole.
bool validRange(UINT start, UINT count, UINT slots) { return start < slots && count <= slots - start; }

// The Get*ConstantBuffers, Get*ShaderResources and Get*Samplers calls: a new reference to each
// object bound in the range, or null for an empty slot.
template <typename Object, std::size_t slotCount, typename Interface>
void handOutBound(DebugLayer& debug, const char* call, const std::array<ComRef<Object>, slotCount>& slots, UINT start,
                  UINT count, Interface** out) {
    if (!validRange(start, count, UINT(slotCount))) {
        return debug.report(DebugSeverity::Error, "ID3D11DeviceContext::%s: StartSlot %u and count %u go past the %zu "
                            "slots; call dropped", call, start, count, slotCount);
    }
    if (!out) return;
    for (UINT i = 0; i < count; ++i) out[i] = ComRef<Object>(slots[start + i]).detach();
}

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
    DebugLayer& debug = device.debugLayer();
    if (!validRange(start, count, kConstantBufferSlots)) {
        return debug.report(DebugSeverity::Error,
                            "ID3D11DeviceContext::%sSetConstantBuffers: StartSlot %u and NumBuffers %u go past the %u "
                            "slots; call dropped",
                            kStagePrefixes[stage], start, count, kConstantBufferSlots);
    }
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        Buffer* buffer = buffers ? static_cast<Buffer*>(buffers[i]) : nullptr;
        if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_CONSTANT_BUFFER)) {
            debug.report(DebugSeverity::Error,
                         "ID3D11DeviceContext::%sSetConstantBuffers: buffer in slot %u lacks "
                         "D3D11_BIND_CONSTANT_BUFFER; binding dropped",
                         kStagePrefixes[stage], start + i);
            buffer = nullptr;
        }
        ComRef<Buffer>& slot = state.constantBuffers[start + i];
        if (slot.get() == buffer) continue;
        slot = ComRef<Buffer>::share(buffer);
        state.dirtyConstantBuffers |= 1u << (start + i);
    }
}

void ImmediateContext::setShaderResources(int stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views) {
    DebugLayer& debug = device.debugLayer();
    if (!validRange(start, count, kResourceSlots)) {
        return debug.report(DebugSeverity::Error,
                            "ID3D11DeviceContext::%sSetShaderResources: StartSlot %u and NumViews %u go past the %u "
                            "slots; call dropped",
                            kStagePrefixes[stage], start, count, kResourceSlots);
    }
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        auto* view = views ? static_cast<ShaderResourceView*>(views[i]) : nullptr;
        // A texture bound for output cannot be read in the same pass; the runtime binds null instead.
        if (view && view->textureStorage() && boundAsTarget(*view->textureStorage(), view->range())) {
            debug.report(DebugSeverity::Warning,
                         "ID3D11DeviceContext::%sSetShaderResources: the resource of the view in slot %u is bound "
                         "as an output; binding null",
                         kStagePrefixes[stage], start + i);
            view = nullptr;
        }
        // Nor can what a shader writes through an unordered-access view.
        if (view && boundForUnorderedAccess(view->viewedResource(), view->range())) {
            debug.report(DebugSeverity::Warning,
                         "ID3D11DeviceContext::%sSetShaderResources: the resource of the view in slot %u is bound "
                         "for unordered access; binding null",
                         kStagePrefixes[stage], start + i);
            view = nullptr;
        }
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

void ImmediateContext::setSamplers(int stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    if (!validRange(start, count, kSamplerSlots)) {
        return device.debugLayer().report(DebugSeverity::Error,
                                          "ID3D11DeviceContext::%sSetSamplers: StartSlot %u and NumSamplers %u go past "
                                          "the %u slots; call dropped",
                                          kStagePrefixes[stage], start, count, kSamplerSlots);
    }
    Stage& state = stages[stage];
    for (UINT i = 0; i < count; ++i) {
        auto* sampler = samplers ? static_cast<SamplerState*>(samplers[i]) : nullptr;
        ComRef<SamplerState>& slot = state.samplers[start + i];
        if (slot.get() == sampler) continue;
        slot = ComRef<SamplerState>::share(sampler);
        state.texturesDirty = true;
    }
}

// Each stage's ten calls forward to the helpers above with the stage's index; Get*Shader hands
// back the shader as the stage's own interface.
#define PLATFORM_D3D11_DEFINE_STAGE_CALLS(Prefix, ShaderInterface, stage)                                            \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##SetShader(ShaderInterface* shader, ID3D11ClassInstance* const*, \
                                                               UINT) {                                               \
        setShader(stage, shader);                                                                                    \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##GetShader(ShaderInterface** shader, ID3D11ClassInstance**,      \
                                                               UINT* classInstanceCount) {                           \
        ID3D11DeviceChild* child = nullptr;                                                                          \
        getShader(stage, shader ? &child : nullptr, classInstanceCount);                                             \
        if (shader) *shader = static_cast<ShaderInterface*>(child);                                                  \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##SetConstantBuffers(UINT start, UINT count,                      \
                                                                        ID3D11Buffer* const* buffers) {              \
        setConstantBuffers(stage, start, count, buffers);                                                            \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##GetConstantBuffers(UINT start, UINT count,                      \
                                                                        ID3D11Buffer** buffers) {                    \
        handOutBound(device.debugLayer(), #Prefix "GetConstantBuffers", stages[stage].constantBuffers, start, count, \
                     buffers);                                                                                       \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##SetShaderResources(UINT start, UINT count,                      \
                                                                        ID3D11ShaderResourceView* const* views) {    \
        setShaderResources(stage, start, count, views);                                                              \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##GetShaderResources(UINT start, UINT count,                      \
                                                                        ID3D11ShaderResourceView** views) {          \
        handOutBound(device.debugLayer(), #Prefix "GetShaderResources", stages[stage].resources, start, count,       \
                     views);                                                                                         \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##SetSamplers(UINT start, UINT count,                             \
                                                                 ID3D11SamplerState* const* samplers) {              \
        setSamplers(stage, start, count, samplers);                                                                  \
    }                                                                                                                \
    void STDMETHODCALLTYPE ImmediateContext::Prefix##GetSamplers(UINT start, UINT count,                             \
                                                                 ID3D11SamplerState** samplers) {                    \
        handOutBound(device.debugLayer(), #Prefix "GetSamplers", stages[stage].samplers, start, count, samplers);    \
    }

PLATFORM_D3D11_DEFINE_STAGE_CALLS(VS, ID3D11VertexShader, 0)
PLATFORM_D3D11_DEFINE_STAGE_CALLS(HS, ID3D11HullShader, 1)
PLATFORM_D3D11_DEFINE_STAGE_CALLS(DS, ID3D11DomainShader, 2)
PLATFORM_D3D11_DEFINE_STAGE_CALLS(GS, ID3D11GeometryShader, 3)
PLATFORM_D3D11_DEFINE_STAGE_CALLS(PS, ID3D11PixelShader, 4)
PLATFORM_D3D11_DEFINE_STAGE_CALLS(CS, ID3D11ComputeShader, 5)

#undef PLATFORM_D3D11_DEFINE_STAGE_CALLS

}  // namespace platform::d3d11
