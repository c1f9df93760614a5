#include "d3d11/context/state_binder.h"

#include <algorithm>
#include <cstring>

namespace platform::d3d11 {
namespace {

// D3D11_REQ_MULTI_ELEMENT_STRUCTURE_SIZE_IN_BYTES: the largest vertex a buffer slot may step over.
constexpr UINT kMaxVertexStride = 2048;
// ID3D11DeviceContext1 binds constant-buffer ranges in steps of 16 constants (256 bytes), at
// most 4,096 constants (64 KiB) at a time.
constexpr UINT kConstantRangeStep = 16;
constexpr UINT kMaxConstantRange = D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT;
constexpr UINT kBytesPerConstant = 16;

// A range of slots the runtime accepts; calls outside the slot count are dropped as a whole.
bool validRange(UINT start, UINT count, UINT slots) { return start < slots && count <= slots - start; }

bool knownTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
    const int value = topology;
    return (value >= D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_LINELIST_ADJ && value <= D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ) ||
           (value >= D3D11_PRIMITIVE_TOPOLOGY_1_CONTROL_POINT_PATCHLIST &&
            value <= D3D11_PRIMITIVE_TOPOLOGY_32_CONTROL_POINT_PATCHLIST);
}

// A new reference for the caller, or null.
template <typename Object>
Object* handOut(const ComRef<Object>& bound) {
    return ComRef<Object>(bound).detach();
}

// The Get*ShaderResources and Get*Samplers calls: a new reference to each object bound in the
// range, or null for an empty slot.
template <typename Object, std::size_t slotCount, typename Interface>
void handOutRange(DebugLayer& debug, ShaderStage stage, const char* call,
                  const std::array<ComRef<Object>, slotCount>& slots, UINT start, UINT count, Interface** out) {
    if (!validRange(start, count, UINT(slotCount))) {
        return debug.report(msg::GetSlotsRange, stagePrefix(stage), call, start, count, slotCount);
    }
    if (!out) return;
    for (UINT i = 0; i < count; ++i) out[i] = handOut(slots[start + i]);
}

// Unordered-access views are numbered over the 64 slots of a Direct3D 11.1 runtime; those past
// the ones this device binds are empty.
void handOutViews(const ContextState::UnorderedAccessSlots& slots, UINT start, UINT count,
                  ID3D11UnorderedAccessView** out) {
    if (!out || !validRange(start, count, D3D11_1_UAV_SLOT_COUNT)) return;
    for (UINT i = 0; i < count; ++i) {
        const UINT slot = start + i;
        out[i] = slot < slots.size() ? handOut(slots[slot]) : nullptr;
    }
}

bool sameSubresources(ID3D11Resource* a, const ViewRange& aRange, ID3D11Resource* b, const ViewRange& bRange) {
    return a == b && rangesOverlap(aRange, bRange);
}

bool viewsResource(ID3D11View* view, ID3D11Resource* resource) {
    if (!view) return false;
    ID3D11Resource* viewed = nullptr;
    view->GetResource(&viewed);
    if (viewed) viewed->Release();
    return viewed == resource;
}

bool madeBy(ID3D11DeviceChild* child, ID3D11Device* device) {
    ID3D11Device* maker = nullptr;
    child->GetDevice(&maker);
    if (maker) maker->Release();
    return maker == device;
}

}  // namespace

template <typename Child>
Child* StateBinder::ownedOrNull(Child* child, const char* stagePrefix, const char* method, UINT slot) const {
    if (!child || madeBy(child, owner)) return child;
    debug.report(msg::BindingOfAnotherDevice, stagePrefix, method, slot);
    return nullptr;
}

const char* stagePrefix(ShaderStage stage) {
    constexpr const char* kPrefixes[kStageCount] = {"VS", "HS", "DS", "GS", "PS", "CS"};
    return kPrefixes[std::size_t(stage)];
}

// Shader stages.

void StateBinder::setShader(ShaderStage stage, ID3D11DeviceChild* shader) {
    shader = ownedOrNull(shader, stagePrefix(stage), "SetShader", 0);
    ContextState::Stage& bound = state.stage(stage);
    if (bound.shader.get() == shader) return;
    bound.shader = ComRef<ID3D11DeviceChild>::share(shader);
    dirty.flags |= DirtyState::kProgram;
}

void StateBinder::getShader(ShaderStage stage, ID3D11DeviceChild** shader, UINT* classInstanceCount) const {
    if (shader) *shader = handOut(state.stage(stage).shader);
    // Class instances are never bound: dynamic linkage is not offered.
    if (classInstanceCount) *classInstanceCount = 0;
}

bool StateBinder::setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers) {
    return storeConstantBuffers(stage, start, count, buffers, nullptr, nullptr, "SetConstantBuffers");
}

bool StateBinder::setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                                      const UINT* firstConstant, const UINT* constantCount) {
    if ((firstConstant == nullptr) != (constantCount == nullptr)) {
        debug.report(msg::SetConstantBuffers1RangeHalf, stagePrefix(stage),
                     firstConstant ? "pNumConstants" : "pFirstConstant");
        return false;
    }
    for (UINT i = 0; firstConstant && validRange(start, count, kConstantBufferSlots) && i < count; ++i) {
        if (firstConstant[i] % kConstantRangeStep == 0 && constantCount[i] % kConstantRangeStep == 0 &&
            constantCount[i] <= kMaxConstantRange) {
            continue;
        }
        debug.report(msg::SetConstantBuffers1RangeInvalid, stagePrefix(stage), i, firstConstant[i], i,
                     constantCount[i]);
        return false;
    }
    return storeConstantBuffers(stage, start, count, buffers, firstConstant, constantCount, "SetConstantBuffers1");
}

bool StateBinder::storeConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                                       const UINT* firstConstant, const UINT* constantCount, const char* call) {
    const char* api = firstConstant ? "ID3D11DeviceContext1" : "ID3D11DeviceContext";
    if (!validRange(start, count, kConstantBufferSlots)) {
        debug.report(msg::SetConstantBuffersSlots, api, stagePrefix(stage), call, start, count, kConstantBufferSlots);
        return false;
    }
    ContextState::Stage& bound = state.stage(stage);
    for (UINT i = 0; i < count; ++i) {
        Buffer* buffer = buffers ? static_cast<Buffer*>(buffers[i]) : nullptr;
        buffer = ownedOrNull(buffer, stagePrefix(stage), call, start + i);
        if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_CONSTANT_BUFFER)) {
            debug.report(msg::SetConstantBuffersUnbound, api, stagePrefix(stage), call, start + i);
            buffer = nullptr;
        }
        ConstantBufferBinding binding{ComRef<Buffer>::share(buffer), true, 0, 0};
        if (buffer && firstConstant) {
            binding.whole = false;
            binding.firstConstant = firstConstant[i];
            binding.constantCount = constantCount[i];
        }
        ConstantBufferBinding& slot = bound.constantBuffers[start + i];
        if (slot == binding) continue;
        slot = std::move(binding);
        dirty.constantBuffer(stage, start + i);
    }
    return true;
}

void StateBinder::getConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer** buffers) const {
    if (!validRange(start, count, kConstantBufferSlots)) {
        return debug.report(msg::GetConstantBuffersSlots, stagePrefix(stage), start, count, kConstantBufferSlots);
    }
    if (!buffers) return;
    for (UINT i = 0; i < count; ++i) buffers[i] = handOut(state.stage(stage).constantBuffers[start + i].buffer);
}

void StateBinder::getConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer** buffers,
                                      UINT* firstConstant, UINT* constantCount) const {
    if (!validRange(start, count, kConstantBufferSlots)) {
        return debug.report(msg::GetConstantBuffers1Slots, stagePrefix(stage), start, count, kConstantBufferSlots);
    }
    for (UINT i = 0; i < count; ++i) {
        const ConstantBufferBinding& binding = state.stage(stage).constantBuffers[start + i];
        if (buffers) buffers[i] = handOut(binding.buffer);
        // A buffer bound whole offers every constant it holds.
        const UINT whole = binding.buffer ? binding.buffer->desc().ByteWidth / kBytesPerConstant : 0;
        if (firstConstant) firstConstant[i] = binding.firstConstant;
        if (constantCount) constantCount[i] = binding.whole ? whole : binding.constantCount;
    }
}

bool StateBinder::setShaderResources(ShaderStage stage, UINT start, UINT count,
                                     ID3D11ShaderResourceView* const* views) {
    if (!validRange(start, count, kResourceSlots)) {
        debug.report(msg::SetShaderResourcesSlots, stagePrefix(stage), start, count, kResourceSlots);
        return false;
    }
    ContextState::Stage& bound = state.stage(stage);
    for (UINT i = 0; i < count; ++i) {
        auto* view = views ? static_cast<ShaderResourceView*>(views[i]) : nullptr;
        view = ownedOrNull(view, stagePrefix(stage), "SetShaderResources", start + i);
        // A texture bound for output cannot be read in the same pass; the runtime binds null instead.
        if (view && view->textureStorage() && boundAsTarget(*view->textureStorage(), view->range())) {
            debug.report(msg::SetShaderResourcesBoundAsOutput, stagePrefix(stage), start + i);
            view = nullptr;
        }
        // Nor can what a shader writes through an unordered-access view.
        if (view && boundForUnorderedAccess(view->viewedResource(), view->range())) {
            debug.report(msg::SetShaderResourcesBoundForUnorderedAccess, stagePrefix(stage), start + i);
            view = nullptr;
        }
        ComRef<ShaderResourceView>& slot = bound.resources[start + i];
        if (slot.get() == view) continue;
        slot = ComRef<ShaderResourceView>::share(view);
        dirty.texturesOf(stage);
    }
    UINT inUse = std::max(bound.resourceSlotsInUse, start + count);
    while (inUse > 0 && !bound.resources[inUse - 1]) --inUse;
    bound.resourceSlotsInUse = inUse;
    return true;
}

void StateBinder::getShaderResources(ShaderStage stage, UINT start, UINT count,
                                     ID3D11ShaderResourceView** views) const {
    handOutRange(debug, stage, "GetShaderResources", state.stage(stage).resources, start, count, views);
}

bool StateBinder::setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers) {
    if (!validRange(start, count, kSamplerSlots)) {
        debug.report(msg::SetSamplersSlots, stagePrefix(stage), start, count, kSamplerSlots);
        return false;
    }
    ContextState::Stage& bound = state.stage(stage);
    for (UINT i = 0; i < count; ++i) {
        auto* sampler = samplers ? static_cast<SamplerState*>(samplers[i]) : nullptr;
        sampler = ownedOrNull(sampler, stagePrefix(stage), "SetSamplers", start + i);
        ComRef<SamplerState>& slot = bound.samplers[start + i];
        if (slot.get() == sampler) continue;
        slot = ComRef<SamplerState>::share(sampler);
        dirty.texturesOf(stage);
    }
    return true;
}

void StateBinder::getSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState** samplers) const {
    handOutRange(debug, stage, "GetSamplers", state.stage(stage).samplers, start, count, samplers);
}

// Input assembler.

void StateBinder::setInputLayout(ID3D11InputLayout* layout) {
    layout = ownedOrNull(layout, "", "IASetInputLayout", 0);
    if (state.inputLayout.get() == layout) return;
    state.inputLayout = ComRef<ID3D11InputLayout>::share(layout);
    dirty.flags |= DirtyState::kInputLayout;
}

void StateBinder::getInputLayout(ID3D11InputLayout** layout) const {
    if (layout) *layout = handOut(state.inputLayout);
}

bool StateBinder::setVertexBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                   const UINT* offsets) {
    constexpr const char* kCall = "ID3D11DeviceContext::IASetVertexBuffers";
    if (!validRange(start, count, kVertexBufferSlots)) {
        debug.report(msg::SetVertexBuffersSlots, kCall, start, count, kVertexBufferSlots);
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        auto* buffer = buffers ? static_cast<Buffer*>(buffers[i]) : nullptr;
        const UINT slot = start + i;
        buffer = ownedOrNull(buffer, "", "IASetVertexBuffers", slot);
        if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_VERTEX_BUFFER)) {
            debug.report(msg::SetVertexBuffersUnbound, kCall, slot);
            buffer = nullptr;
        }
        const auto& targets = state.streamOutputTargets;
        if (buffer && std::any_of(targets.begin(), targets.end(),
                                  [buffer](const ComRef<Buffer>& target) { return target.get() == buffer; })) {
            debug.report(msg::SetVertexBuffersBoundForStreamOutput, kCall, slot);
            buffer = nullptr;
        }
        if (buffer && strides && strides[i] > kMaxVertexStride) {
            debug.report(msg::SetVertexBuffersStride, kCall, strides[i], slot, kMaxVertexStride);
            buffer = nullptr;
        }
        const UINT stride = buffer && strides ? strides[i] : 0;
        const UINT offset = buffer && offsets ? offsets[i] : 0;
        VertexBufferBinding& binding = state.vertexBuffers[slot];
        if (binding.buffer.get() == buffer && binding.stride == stride && binding.offset == offset) continue;
        binding = VertexBufferBinding{ComRef<Buffer>::share(buffer), stride, offset};
        dirty.flags |= DirtyState::kVertexBuffers;
    }
    state.vertexBufferSlotsInUse = std::max(state.vertexBufferSlotsInUse, start + count);
    return true;
}

void StateBinder::getVertexBuffers(UINT start, UINT count, ID3D11Buffer** buffers, UINT* strides,
                                   UINT* offsets) const {
    if (!validRange(start, count, kVertexBufferSlots)) {
        return debug.report(msg::GetVertexBuffersSlots, start, count, kVertexBufferSlots);
    }
    for (UINT i = 0; i < count; ++i) {
        const VertexBufferBinding& binding = state.vertexBuffers[start + i];
        if (buffers) buffers[i] = handOut(binding.buffer);
        if (strides) strides[i] = binding.stride;
        if (offsets) offsets[i] = binding.offset;
    }
}

bool StateBinder::setIndexBuffer(ID3D11Buffer* indices, DXGI_FORMAT format, UINT offset) {
    constexpr const char* kCall = "ID3D11DeviceContext::IASetIndexBuffer";
    auto* buffer = ownedOrNull(static_cast<Buffer*>(indices), "", "IASetIndexBuffer", 0);
    // Only 16- and 32-bit unsigned indices exist.
    if (buffer && format != DXGI_FORMAT_R16_UINT && format != DXGI_FORMAT_R32_UINT) {
        debug.report(msg::SetIndexBufferFormat, kCall, unsigned(format));
        return false;
    }
    if (buffer && !(buffer->desc().BindFlags & D3D11_BIND_INDEX_BUFFER)) {
        debug.report(msg::SetIndexBufferUnbound, kCall);
        buffer = nullptr;
    }
    if (!buffer) {
        format = DXGI_FORMAT_UNKNOWN;
        offset = 0;
    }
    if (state.indexBuffer.get() == buffer && state.indexFormat == format && state.indexOffset == offset) return true;
    state.indexBuffer = ComRef<Buffer>::share(buffer);
    state.indexFormat = format;
    state.indexOffset = offset;
    dirty.flags |= DirtyState::kIndexBuffer;
    return true;
}

void StateBinder::getIndexBuffer(ID3D11Buffer** buffer, DXGI_FORMAT* format, UINT* offset) const {
    if (buffer) *buffer = handOut(state.indexBuffer);
    if (format) *format = state.indexFormat;
    if (offset) *offset = state.indexOffset;
}

bool StateBinder::setPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
    if (!knownTopology(topology)) {
        debug.report(msg::SetPrimitiveTopologyUnknown, int(topology));
        return false;
    }
    state.topology = topology;
    return true;
}

void StateBinder::getPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* topology) const {
    if (topology) *topology = state.topology;
}

// Rasterizer.

void StateBinder::setRasterizerState(ID3D11RasterizerState* rasterizer) {
    auto* object = ownedOrNull(static_cast<RasterizerStateBase*>(rasterizer), "", "RSSetState", 0);
    if (state.rasterizerState.get() == object) return;
    state.rasterizerState = ComRef<RasterizerStateBase>::share(object);
    dirty.flags |= DirtyState::kRasterizer;
}

void StateBinder::getRasterizerState(ID3D11RasterizerState** rasterizer) const {
    if (rasterizer) *rasterizer = handOut(state.rasterizerState);
}

bool StateBinder::setViewports(UINT count, const D3D11_VIEWPORT* viewports) {
    if (count > kViewportSlots || (count > 0 && !viewports)) {
        debug.report(msg::SetViewportsCount, count, kViewportSlots);
        return false;
    }
    if (count == state.viewportCount &&
        (count == 0 || std::memcmp(state.viewports.data(), viewports, count * sizeof(D3D11_VIEWPORT)) == 0)) {
        return true;
    }
    std::copy(viewports, viewports + count, state.viewports.begin());
    state.viewportCount = count;
    dirty.flags |= DirtyState::kViewports;
    return true;
}

void StateBinder::getViewports(UINT* count, D3D11_VIEWPORT* viewports) const {
    if (!count) return;
    if (viewports) {
        const UINT requested = std::min(*count, kViewportSlots);
        for (UINT i = 0; i < requested; ++i) {
            viewports[i] = i < state.viewportCount ? state.viewports[i] : D3D11_VIEWPORT{};
        }
    }
    *count = state.viewportCount;
}

bool StateBinder::setScissorRects(UINT count, const D3D11_RECT* rects) {
    if (count > kViewportSlots || (count > 0 && !rects)) {
        debug.report(msg::SetScissorRectsCount, count, kViewportSlots);
        return false;
    }
    if (count == state.scissorRectCount &&
        (count == 0 || std::memcmp(state.scissorRects.data(), rects, count * sizeof(D3D11_RECT)) == 0)) {
        return true;
    }
    std::copy(rects, rects + count, state.scissorRects.begin());
    state.scissorRectCount = count;
    dirty.flags |= DirtyState::kScissors;
    return true;
}

void StateBinder::getScissorRects(UINT* count, D3D11_RECT* rects) const {
    if (!count) return;
    if (rects) {
        const UINT requested = std::min(*count, kViewportSlots);
        for (UINT i = 0; i < requested; ++i) rects[i] = i < state.scissorRectCount ? state.scissorRects[i] : D3D11_RECT{};
    }
    *count = state.scissorRectCount;
}

// Output merger.

bool StateBinder::setRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) {
    if (!bindTargets(count, views, depth)) return false;
    bool hadViews = false;
    for (auto& slot : state.pixelUnorderedAccess) {
        hadViews = hadViews || slot;
        slot.reset();
    }
    if (hadViews) dirty.flags |= DirtyState::kRenderTargets;
    return true;
}

bool StateBinder::bindTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth) {
    if (count > kRenderTargetSlots) {
        debug.report(msg::SetRenderTargetsCount, count, kRenderTargetSlots);
        return false;
    }
    for (UINT slot = 0; slot < kRenderTargetSlots; ++slot) {
        auto* view = slot < count && views ? static_cast<RenderTargetView*>(views[slot]) : nullptr;
        view = ownedOrNull(view, "", "OMSetRenderTargets", slot);
        if (state.renderTargets[slot].get() == view) continue;
        state.renderTargets[slot] = ComRef<RenderTargetView>::share(view);
        dirty.flags |= DirtyState::kRenderTargets;
    }
    auto* depthView = ownedOrNull(static_cast<DepthStencilView*>(depth), "", "OMSetRenderTargets", 0);
    if (state.depthStencil.get() != depthView) {
        state.depthStencil = ComRef<DepthStencilView>::share(depthView);
        dirty.flags |= DirtyState::kRenderTargets;
    }
    // What is now written cannot also be read: its shader-resource bindings go, on every stage.
    for (const auto& target : state.renderTargets) {
        if (target) unbindShaderResourcesOf(target->texture(), target->range());
    }
    if (state.depthStencil) unbindShaderResourcesOf(state.depthStencil->texture(), state.depthStencil->range());
    return true;
}

void StateBinder::getRenderTargets(UINT count, ID3D11RenderTargetView** views, ID3D11DepthStencilView** depth) const {
    if (views && count <= kRenderTargetSlots) {
        for (UINT slot = 0; slot < count; ++slot) views[slot] = handOut(state.renderTargets[slot]);
    }
    if (depth) *depth = handOut(state.depthStencil);
}

bool StateBinder::setRenderTargetsAndUnorderedAccessViews(UINT targetCount, ID3D11RenderTargetView* const* targets,
                                                          ID3D11DepthStencilView* depth, UINT viewStart,
                                                          UINT viewCount, ID3D11UnorderedAccessView* const* views) {
    constexpr const char* kCall = "ID3D11DeviceContext::OMSetRenderTargetsAndUnorderedAccessViews";
    const bool keepTargets = targetCount == D3D11_KEEP_RENDER_TARGETS_AND_DEPTH_STENCIL;
    const bool keepViews = viewCount == D3D11_KEEP_UNORDERED_ACCESS_VIEWS;
    if (!keepTargets && targetCount > kRenderTargetSlots) {
        debug.report(msg::SetRenderTargetsAndUnorderedAccessViewsTargetCount, kCall, targetCount, kRenderTargetSlots);
        return false;
    }
    if (!keepViews && viewCount != 0 && !validRange(viewStart, viewCount, kUnorderedAccessSlots)) {
        debug.report(msg::SetRenderTargetsAndUnorderedAccessViewsSlots, kCall, viewStart, viewCount,
                     kUnorderedAccessSlots);
        return false;
    }
    // Render targets and pixel-shader views share the slot numbers: the views start after the targets.
    if (!keepViews && viewCount != 0 && !keepTargets && viewStart < targetCount) {
        debug.report(msg::SetRenderTargetsAndUnorderedAccessViewsOverlap, kCall, viewStart, targetCount);
        return false;
    }
    if (!keepTargets) bindTargets(targetCount, targets, depth);
    if (keepViews) return true;
    for (auto& slot : state.pixelUnorderedAccess) slot.reset();
    // Drawing with no render target needs a pixel-stage view: whether there is one may change.
    dirty.flags |= DirtyState::kRenderTargets;
    if (viewCount != 0) {
        storeUnorderedAccessViews(state.pixelUnorderedAccess, state.computeUnorderedAccess, viewStart, viewCount,
                                  views);
    }
    return true;
}

void StateBinder::getPixelUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView** views) const {
    // Without an array to fill the range is not read, as when a program asks for render targets only.
    if (views && !validRange(start, count, D3D11_1_UAV_SLOT_COUNT)) {
        return debug.report(msg::GetSlotsRange, "", "OMGetRenderTargetsAndUnorderedAccessViews", start, count,
                            std::size_t(D3D11_1_UAV_SLOT_COUNT));
    }
    handOutViews(state.pixelUnorderedAccess, start, count, views);
}

void StateBinder::setBlendState(ID3D11BlendState* blend, const FLOAT factor[4], UINT sampleMask) {
    auto* object = ownedOrNull(static_cast<BlendStateBase*>(blend), "", "OMSetBlendState", 0);
    std::array<FLOAT, 4> factors{1.0f, 1.0f, 1.0f, 1.0f};
    if (factor) std::copy(factor, factor + 4, factors.begin());
    if (state.blendState.get() == object && state.blendFactor == factors && state.sampleMask == sampleMask) return;
    state.blendState = ComRef<BlendStateBase>::share(object);
    state.blendFactor = factors;
    state.sampleMask = sampleMask;
    dirty.flags |= DirtyState::kBlend;
}

void StateBinder::getBlendState(ID3D11BlendState** blend, FLOAT factor[4], UINT* sampleMask) const {
    if (blend) *blend = handOut(state.blendState);
    if (factor) std::copy(state.blendFactor.begin(), state.blendFactor.end(), factor);
    if (sampleMask) *sampleMask = state.sampleMask;
}

void StateBinder::setDepthStencilState(ID3D11DepthStencilState* depthStencil, UINT stencilReference) {
    auto* object = ownedOrNull(static_cast<DepthStencilState*>(depthStencil),
                               "", "OMSetDepthStencilState", 0);
    if (state.depthStencilState.get() == object && state.stencilReference == stencilReference) return;
    state.depthStencilState = ComRef<DepthStencilState>::share(object);
    state.stencilReference = stencilReference;
    dirty.flags |= DirtyState::kDepthStencil;
}

void StateBinder::getDepthStencilState(ID3D11DepthStencilState** depthStencil, UINT* stencilReference) const {
    if (depthStencil) *depthStencil = handOut(state.depthStencilState);
    if (stencilReference) *stencilReference = state.stencilReference;
}

bool StateBinder::setComputeUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView* const* views) {
    if (!validRange(start, count, kUnorderedAccessSlots)) {
        debug.report(msg::SetComputeUnorderedAccessViewsSlots, start, count, kUnorderedAccessSlots);
        return false;
    }
    // Drawing with no render target needs a pixel-stage view: whether there is one may change.
    dirty.flags |= DirtyState::kRenderTargets;
    storeUnorderedAccessViews(state.computeUnorderedAccess, state.pixelUnorderedAccess, start, count, views);
    return true;
}

void StateBinder::getComputeUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView** views) const {
    if (views && !validRange(start, count, D3D11_1_UAV_SLOT_COUNT)) {
        return debug.report(msg::GetSlotsRange, "CS", "GetUnorderedAccessViews", start, count,
                            std::size_t(D3D11_1_UAV_SLOT_COUNT));
    }
    handOutViews(state.computeUnorderedAccess, start, count, views);
}

void StateBinder::storeUnorderedAccessViews(ContextState::UnorderedAccessSlots& slots,
                                            ContextState::UnorderedAccessSlots& otherStage, UINT start, UINT count,
                                            ID3D11UnorderedAccessView* const* views) {
    for (UINT i = 0; i < count; ++i) {
        auto* view = views ? static_cast<UnorderedAccessView*>(views[i]) : nullptr;
        view = ownedOrNull(view, "", "SetUnorderedAccessViews", start + i);
        slots[start + i] = ComRef<UnorderedAccessView>::share(view);
        if (!view) continue;
        // What is now written cannot also be read, nor written through the other stage's slots.
        for (ShaderStage stage : kStages) {
            ContextState::Stage& bound = state.stage(stage);
            for (UINT slot = 0; slot < bound.resourceSlotsInUse; ++slot) {
                const ShaderResourceView* input = bound.resources[slot].get();
                if (input && sameSubresources(input->viewedResource(), input->range(), view->viewedResource(),
                                              view->range())) {
                    bound.resources[slot].reset();
                    dirty.texturesOf(stage);
                }
            }
        }
        for (auto& other : otherStage) {
            if (other && sameSubresources(other->viewedResource(), other->range(), view->viewedResource(),
                                          view->range())) {
                other.reset();
            }
        }
    }
}

bool StateBinder::boundAsTarget(const TextureStorage& texture, const ViewRange& range) const {
    const ComRef<DepthStencilView>& depth = state.depthStencil;
    if (depth && &depth->texture() == &texture && rangesOverlap(depth->range(), range)) return true;
    for (const auto& target : state.renderTargets) {
        if (target && &target->texture() == &texture && rangesOverlap(target->range(), range)) return true;
    }
    return false;
}

bool StateBinder::boundForUnorderedAccess(ID3D11Resource* resource, const ViewRange& range) const {
    for (const ContextState::UnorderedAccessSlots* slots : {&state.computeUnorderedAccess, &state.pixelUnorderedAccess}) {
        for (const auto& view : *slots) {
            if (view && sameSubresources(view->viewedResource(), view->range(), resource, range)) return true;
        }
    }
    return false;
}

void StateBinder::unbindShaderResourcesOf(const TextureStorage& texture, const ViewRange& range) {
    for (ShaderStage stage : kStages) {
        ContextState::Stage& bound = state.stage(stage);
        for (UINT slot = 0; slot < bound.resourceSlotsInUse; ++slot) {
            const ShaderResourceView* view = bound.resources[slot].get();
            if (view && view->textureStorage() == &texture && rangesOverlap(view->range(), range)) {
                bound.resources[slot].reset();
                dirty.texturesOf(stage);
            }
        }
    }
}

// Stream output and predication.

bool StateBinder::setStreamOutputTargets(UINT count, ID3D11Buffer* const* buffers) {
    constexpr const char* kCall = "ID3D11DeviceContext::SOSetTargets";
    if (count > kStreamOutputSlots) {
        debug.report(msg::SetStreamOutputTargetsCount, kCall, count, kStreamOutputSlots);
        return false;
    }
    std::array<ComRef<Buffer>, kStreamOutputSlots> targets;
    for (UINT slot = 0; slot < count && buffers; ++slot) {
        auto* buffer = ownedOrNull(static_cast<Buffer*>(buffers[slot]), "", "SOSetTargets", slot);
        if (!buffer) continue;
        if (!(buffer->desc().BindFlags & D3D11_BIND_STREAM_OUTPUT)) {
            debug.report(msg::SetStreamOutputTargetsUnbound, kCall, slot);
            continue;
        }
        if (std::any_of(targets.begin(), targets.begin() + slot,
                        [buffer](const ComRef<Buffer>& target) { return target.get() == buffer; })) {
            debug.report(msg::SetStreamOutputTargetsRepeated, kCall, slot);
            continue;
        }
        targets[slot] = ComRef<Buffer>::share(buffer);
    }
    state.streamOutputTargets = std::move(targets);
    // A buffer bound for output is unbound from every input it was bound to.
    for (const ComRef<Buffer>& target : state.streamOutputTargets) {
        if (target) unbindInputsOf(*target.get());
    }
    return true;
}

void StateBinder::unbindInputsOf(const Buffer& target) {
    for (VertexBufferBinding& binding : state.vertexBuffers) {
        if (binding.buffer.get() != &target) continue;
        binding = VertexBufferBinding{};
        dirty.flags |= DirtyState::kVertexBuffers;
    }
    if (state.indexBuffer.get() == &target) {
        state.indexBuffer.reset();
        dirty.flags |= DirtyState::kIndexBuffer;
    }
    for (ShaderStage stage : kStages) {
        ContextState::Stage& bound = state.stage(stage);
        for (UINT slot = 0; slot < kConstantBufferSlots; ++slot) {
            if (bound.constantBuffers[slot].buffer.get() != &target) continue;
            bound.constantBuffers[slot] = ConstantBufferBinding{};
            dirty.constantBuffer(stage, slot);
        }
        for (ComRef<ShaderResourceView>& view : bound.resources) {
            if (!viewsResource(view.get(), const_cast<Buffer*>(&target))) continue;
            view.reset();
            dirty.texturesOf(stage);
        }
    }
}

void StateBinder::getStreamOutputTargets(UINT count, ID3D11Buffer** buffers) const {
    if (!buffers) return;
    for (UINT slot = 0; slot < count && slot < kStreamOutputSlots; ++slot) {
        buffers[slot] = handOut(state.streamOutputTargets[slot]);
    }
}

void StateBinder::setPredication(ID3D11Predicate* predicate, BOOL value) {
    state.predicate = ComRef<Query>::share(static_cast<Query*>(predicate));
    state.predicateValue = value;
}

void StateBinder::getPredication(ID3D11Predicate** predicate, BOOL* value) const {
    if (predicate) *predicate = handOut(state.predicate);
    if (value) *value = state.predicateValue;
}

void StateBinder::clear() {
    state = ContextState{};
    dirty.everything();
}

}  // namespace platform::d3d11
