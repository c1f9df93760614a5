/*
 * Copies what is bound on a device context into a ContextState and binds such a copy onto a
 * context again. capture goes through the six shader stages with a table of member-function
 * pointers, then reads the input assembler, rasterizer, output merger, compute views, stream
 * output and predicate, keeping the references the getters hand out. applyTo takes the same groups
 * in the same order but skips whatever is empty or at its default. It therefore clears nothing
 * itself, and reproduces the captured state only on a context that starts from the default state.
 */
#include "d3d11/context/context_state.h"

#include <algorithm>
#include <cstddef>

namespace platform::d3d11 {
namespace {

using Context = ID3D11DeviceContext1;

// The per-stage binding calls of one stage, so the six stages share one loop.
struct StageCalls {
    void (STDMETHODCALLTYPE Context::*getConstantBuffers1)(UINT, UINT, ID3D11Buffer**, UINT*, UINT*);
    void (STDMETHODCALLTYPE Context::*setConstantBuffers)(UINT, UINT, ID3D11Buffer* const*);
    void (STDMETHODCALLTYPE Context::*setConstantBuffers1)(UINT, UINT, ID3D11Buffer* const*, const UINT*,
                                                           const UINT*);
    void (STDMETHODCALLTYPE Context::*getShaderResources)(UINT, UINT, ID3D11ShaderResourceView**);
    void (STDMETHODCALLTYPE Context::*setShaderResources)(UINT, UINT, ID3D11ShaderResourceView* const*);
    void (STDMETHODCALLTYPE Context::*getSamplers)(UINT, UINT, ID3D11SamplerState**);
    void (STDMETHODCALLTYPE Context::*setSamplers)(UINT, UINT, ID3D11SamplerState* const*);
};

// The pointers stand in the field order of StageCalls, which aggregate initialization relies on.
// All seven signatures differ, so a swapped pair fails to compile.
#define PLATFORM_D3D11_STAGE_CALLS(Prefix)                                                                    \
    StageCalls {                                                                                              \
        &Context::Prefix##GetConstantBuffers1, &Context::Prefix##SetConstantBuffers,                          \
            &Context::Prefix##SetConstantBuffers1, &Context::Prefix##GetShaderResources,                      \
            &Context::Prefix##SetShaderResources, &Context::Prefix##GetSamplers, &Context::Prefix##SetSamplers \
    }
// Indexed by stage number: 0 VS, 1 HS, 2 DS, 3 GS, 4 PS, 5 CS. The switches in stageShader and
// setStageShader use the same numbering; if one changed alone, a shader and its resources would
// land on different stages.
const StageCalls kStageCalls[kContextStageCount] = {
    PLATFORM_D3D11_STAGE_CALLS(VS), PLATFORM_D3D11_STAGE_CALLS(HS), PLATFORM_D3D11_STAGE_CALLS(DS),
    PLATFORM_D3D11_STAGE_CALLS(GS), PLATFORM_D3D11_STAGE_CALLS(PS), PLATFORM_D3D11_STAGE_CALLS(CS),
};
#undef PLATFORM_D3D11_STAGE_CALLS

// Shader is deduced from the getter that is passed in. The parameter names ID3D11DeviceContext,
// the base that declares these getters, because deduction needs the exact member-pointer type and
// would fail with the derived Context.
template <typename Shader>
ComRef<ID3D11DeviceChild> shaderFrom(Context& context, void (STDMETHODCALLTYPE ID3D11DeviceContext::*get)(
                                                          Shader**, ID3D11ClassInstance**, UINT*)) {
    Shader* shader = nullptr;
    // A count of 0 with a null array asks for no class instances, so class linkage is not part of
    // the captured state.
    UINT instances = 0;
    (context.*get)(&shader, nullptr, &instances);
    return ComRef<ID3D11DeviceChild>::adopt(shader);
}

ComRef<ID3D11DeviceChild> stageShader(Context& context, int stage) {
    switch (stage) {
    case 0: return shaderFrom(context, &Context::VSGetShader);
    case 1: return shaderFrom(context, &Context::HSGetShader);
    case 2: return shaderFrom(context, &Context::DSGetShader);
    case 3: return shaderFrom(context, &Context::GSGetShader);
    case 4: return shaderFrom(context, &Context::PSGetShader);
    default: return shaderFrom(context, &Context::CSGetShader);
    }
}

// Reads a range of bound objects: each Get* hands out a reference, which the array takes over.
template <typename Interface, std::size_t count, typename Get>
void adoptAll(std::array<ComRef<Interface>, count>& slots, Get get) {
    // Starts as all nulls, so a slot the getter leaves untouched becomes an empty reference
    // instead of a stray pointer.
    Interface* raw[count] = {};
    get(raw);
    for (std::size_t i = 0; i < count; ++i) slots[i] = ComRef<Interface>::adopt(raw[i]);
}

// The pointers are borrowed: they stay valid only while the slots hold their references. A
// temporary result passed straight into a call lives until that call returns.
template <typename Interface, std::size_t count>
std::array<Interface*, count> rawOf(const std::array<ComRef<Interface>, count>& slots) {
    std::array<Interface*, count> raw{};
    for (std::size_t i = 0; i < count; ++i) raw[i] = slots[i].get();
    return raw;
}

// One past the last slot holding something; 0 when all are empty.
template <typename Interface, std::size_t count>
UINT slotsInUse(const std::array<ComRef<Interface>, count>& slots) {
    // Only trailing empty slots are cut. With slots 0 and 3 filled out of 8, the loop stops at 4,
    // and the empty slots 1 and 2 are still passed on as nulls.
    UINT used = UINT(count);
    while (used > 0 && !slots[used - 1]) --used;
    return used;
}

}  // namespace

// The casts are unchecked, so the shader must be of the type that belongs to the stage. A null
// shader unbinds the stage, and any number outside 0 to 4 means compute.
void setStageShader(Context& context, int stage, ID3D11DeviceChild* shader) {
    switch (stage) {
    case 0: return context.VSSetShader(static_cast<ID3D11VertexShader*>(shader), nullptr, 0);
    case 1: return context.HSSetShader(static_cast<ID3D11HullShader*>(shader), nullptr, 0);
    case 2: return context.DSSetShader(static_cast<ID3D11DomainShader*>(shader), nullptr, 0);
    case 3: return context.GSSetShader(static_cast<ID3D11GeometryShader*>(shader), nullptr, 0);
    case 4: return context.PSSetShader(static_cast<ID3D11PixelShader*>(shader), nullptr, 0);
    default: return context.CSSetShader(static_cast<ID3D11ComputeShader*>(shader), nullptr, 0);
    }
}

ContextState ContextState::capture(Context& context) {
    ContextState state;
    for (int index = 0; index < kContextStageCount; ++index) {
        Stage& stage = state.stages[index];
        const StageCalls& calls = kStageCalls[index];
        stage.shader = stageShader(context, index);
        // Only the buffer pointers take the detour through the raw array; the same call writes the
        // range starts and lengths directly into the stage.
        adoptAll(stage.constantBuffers, [&](ID3D11Buffer** out) {
            (context.*calls.getConstantBuffers1)(0, UINT(stage.constantBuffers.size()), out,
                                                 stage.firstConstant.data(), stage.constantCount.data());
        });
        adoptAll(stage.resources, [&](ID3D11ShaderResourceView** out) {
            (context.*calls.getShaderResources)(0, UINT(stage.resources.size()), out);
        });
        adoptAll(stage.samplers, [&](ID3D11SamplerState** out) {
            (context.*calls.getSamplers)(0, UINT(stage.samplers.size()), out);
        });
    }

    ID3D11InputLayout* layout = nullptr;
    context.IAGetInputLayout(&layout);
    state.inputLayout = ComRef<ID3D11InputLayout>::adopt(layout);
    adoptAll(state.vertexBuffers, [&](ID3D11Buffer** out) {
        context.IAGetVertexBuffers(0, UINT(state.vertexBuffers.size()), out, state.vertexStrides.data(),
                                   state.vertexOffsets.data());
    });
    ID3D11Buffer* indices = nullptr;
    context.IAGetIndexBuffer(&indices, &state.indexFormat, &state.indexOffset);
    state.indexBuffer = ComRef<ID3D11Buffer>::adopt(indices);
    context.IAGetPrimitiveTopology(&state.topology);

    ID3D11RasterizerState* rasterizer = nullptr;
    context.RSGetState(&rasterizer);
    state.rasterizerState = ComRef<ID3D11RasterizerState>::adopt(rasterizer);
    // The count goes in as the capacity of the array and comes back as the number of viewports
    // bound, so it has to be set before the call. The scissor rectangles below work the same way.
    state.viewportCount = UINT(state.viewports.size());
    context.RSGetViewports(&state.viewportCount, state.viewports.data());
    state.scissorRectCount = UINT(state.scissorRects.size());
    context.RSGetScissorRects(&state.scissorRectCount, state.scissorRects.data());

    // One call returns both the targets and the depth view. The lambda fills this pointer while
    // adoptAll runs, so it can be adopted only afterwards.
    ID3D11DepthStencilView* depth = nullptr;
    adoptAll(state.renderTargets, [&](ID3D11RenderTargetView** out) {
        context.OMGetRenderTargets(UINT(state.renderTargets.size()), out, &depth);
    });
    state.depthStencilView = ComRef<ID3D11DepthStencilView>::adopt(depth);
    // Asks for no render targets and reads the views from slot 0, so an array index equals the
    // slot number; applyTo depends on that when it looks for the first view.
    adoptAll(state.pixelUavs, [&](ID3D11UnorderedAccessView** out) {
        context.OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, kContextUavSlots, out);
    });
    ID3D11BlendState* blend = nullptr;
    context.OMGetBlendState(&blend, state.blendFactor.data(), &state.sampleMask);
    state.blendState = ComRef<ID3D11BlendState>::adopt(blend);
    ID3D11DepthStencilState* depthStencil = nullptr;
    context.OMGetDepthStencilState(&depthStencil, &state.stencilReference);
    state.depthStencilState = ComRef<ID3D11DepthStencilState>::adopt(depthStencil);

    adoptAll(state.computeUavs,
             [&](ID3D11UnorderedAccessView** out) { context.CSGetUnorderedAccessViews(0, kContextUavSlots, out); });
    // The getter reports buffers but no write offsets, which is why applyTo can only ask to
    // append.
    adoptAll(state.streamOutTargets,
             [&](ID3D11Buffer** out) { context.SOGetTargets(UINT(state.streamOutTargets.size()), out); });
    ID3D11Predicate* predicate = nullptr;
    context.GetPredication(&predicate, &state.predicateValue);
    state.predicate = ComRef<ID3D11Predicate>::adopt(predicate);
    return state;
}

// Changes nothing in the copy, which can be applied repeatedly. Every call is guarded, so a slot
// or state that is empty here keeps whatever the context already has.
void ContextState::applyTo(Context& context) const {
    for (int index = 0; index < kContextStageCount; ++index) {
        const Stage& stage = stages[index];
        const StageCalls& calls = kStageCalls[index];
        if (stage.shader) setStageShader(context, index, stage.shader.get());
        if (const UINT used = slotsInUse(stage.constantBuffers)) {
            const auto buffers = rawOf(stage.constantBuffers);
            // A single non-zero length in the stage sends all its buffers through the ranged call;
            // the plain call is used only when every length is zero.
            const bool ranged = std::any_of(stage.constantCount.begin(), stage.constantCount.end(),
                                            [](UINT count) { return count != 0; });
            if (ranged) {
                (context.*calls.setConstantBuffers1)(0, used, buffers.data(), stage.firstConstant.data(),
                                                     stage.constantCount.data());
            } else {
                (context.*calls.setConstantBuffers)(0, used, buffers.data());
            }
        }
        if (const UINT used = slotsInUse(stage.resources)) {
            (context.*calls.setShaderResources)(0, used, rawOf(stage.resources).data());
        }
        if (const UINT used = slotsInUse(stage.samplers)) {
            (context.*calls.setSamplers)(0, used, rawOf(stage.samplers).data());
        }
    }

    if (inputLayout) context.IASetInputLayout(inputLayout.get());
    // The stride and offset arrays are longer than needed; the call reads just the first used
    // entries of each.
    if (const UINT used = slotsInUse(vertexBuffers)) {
        context.IASetVertexBuffers(0, used, rawOf(vertexBuffers).data(), vertexStrides.data(), vertexOffsets.data());
    }
    if (indexBuffer) context.IASetIndexBuffer(indexBuffer.get(), indexFormat, indexOffset);
    if (topology != D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED) context.IASetPrimitiveTopology(topology);

    if (rasterizerState) context.RSSetState(rasterizerState.get());
    if (viewportCount) context.RSSetViewports(viewportCount, viewports.data());
    if (scissorRectCount) context.RSSetScissorRects(scissorRectCount, scissorRects.data());

    const UINT targetsUsed = slotsInUse(renderTargets);
    // With targets in slots 0 and 1 and views in slots 2 and 4, targetsUsed is 2, pixelUavsUsed is
    // 5 and firstUav becomes 2, so three views are bound, the middle one null. A non-zero count
    // also guarantees that the search for the first view ends.
    const UINT pixelUavsUsed = slotsInUse(pixelUavs);
    if (pixelUavsUsed) {
        // The pixel stage's views share their slot numbers with the render targets, so they are
        // bound from the first one in use, which lies past the targets.
        UINT firstUav = 0;
        while (!pixelUavs[firstUav]) ++firstUav;
        // Counts of -1 keep each view's hidden counter as it is.
        std::array<UINT, kContextUavSlots> keepCounts;
        keepCounts.fill(UINT(-1));
        context.OMSetRenderTargetsAndUnorderedAccessViews(targetsUsed, rawOf(renderTargets).data(),
                                                          depthStencilView.get(), firstUav, pixelUavsUsed - firstUav,
                                                          rawOf(pixelUavs).data() + firstUav, keepCounts.data());
    } else if (targetsUsed || depthStencilView) {
        // Reached with zero targets when only a depth view is bound, as in a depth-only pass.
        context.OMSetRenderTargets(targetsUsed, rawOf(renderTargets).data(), depthStencilView.get());
    }
    // The factor and mask count even without a state object: a null blend state with a changed
    // sample mask still needs the call, and null selects default blending.
    if (blendState || blendFactor != std::array<FLOAT, 4>{1.0f, 1.0f, 1.0f, 1.0f} ||
        sampleMask != D3D11_DEFAULT_SAMPLE_MASK) {
        context.OMSetBlendState(blendState.get(), blendFactor.data(), sampleMask);
    }
    // Likewise, a stencil reference of 5 with a null state is still applied, along with the
    // default depth-stencil state.
    if (depthStencilState || stencilReference) context.OMSetDepthStencilState(depthStencilState.get(), stencilReference);

    if (const UINT used = slotsInUse(computeUavs)) {
        // As for the pixel views, -1 leaves the hidden counters alone; another value would reset
        // the counter of an append or counter view.
        std::array<UINT, kContextUavSlots> keepCounts;
        keepCounts.fill(UINT(-1));
        context.CSSetUnorderedAccessViews(0, used, rawOf(computeUavs).data(), keepCounts.data());
    }
    if (const UINT used = slotsInUse(streamOutTargets)) {
        // An offset of -1 appends where the buffer's earlier output ended.
        std::array<UINT, D3D11_SO_BUFFER_SLOT_COUNT> append;
        append.fill(UINT(-1));
        context.SOSetTargets(used, rawOf(streamOutTargets).data(), append.data());
    }
    // The value matters only together with a predicate, so it is not restored on its own.
    if (predicate) context.SetPredication(predicate.get(), predicateValue);
}

}  // namespace platform::d3d11
