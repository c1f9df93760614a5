// The validating Set and Get calls of a device context, shared by the immediate and the deferred
// context. Each Set checks its arguments as the runtime does, reports what it drops on the debug
// layer, stores what it accepts in a ContextState and marks what changed in a DirtyState; a call
// that changes nothing marks nothing. Set calls return false when the call is dropped as a whole.
// Bindings the runtime refuses one by one (a buffer without the bind flag the slot needs, a view
// of a resource bound for output, an object of another device) are stored as null, with a message. The binder never touches
// GL, so a deferred context may use it on any thread.
#pragma once

#include <d3d11_1.h>

#include "d3d11/context/context_state.h"
#include "d3d11/debug/debug_layer.h"

namespace platform::d3d11 {

class StateBinder {
public:
    // owner: the device whose objects the context binds; other devices' objects are refused.
    StateBinder(ID3D11Device* owner, DebugLayer& debug, ContextState& state, DirtyState& dirty)
        : owner(owner), debug(debug), state(state), dirty(dirty) {}

    // Shader stages. The ranged calls are ID3D11DeviceContext1's *SetConstantBuffers1 and
    // *GetConstantBuffers1; the others bind whole buffers.
    void setShader(ShaderStage stage, ID3D11DeviceChild* shader);
    void getShader(ShaderStage stage, ID3D11DeviceChild** shader, UINT* classInstanceCount) const;
    bool setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers);
    bool setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                             const UINT* firstConstant, const UINT* constantCount);
    void getConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer** buffers) const;
    void getConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer** buffers, UINT* firstConstant,
                             UINT* constantCount) const;
    bool setShaderResources(ShaderStage stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views);
    void getShaderResources(ShaderStage stage, UINT start, UINT count, ID3D11ShaderResourceView** views) const;
    bool setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers);
    void getSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState** samplers) const;

    // Input assembler.
    void setInputLayout(ID3D11InputLayout* layout);
    void getInputLayout(ID3D11InputLayout** layout) const;
    bool setVertexBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                          const UINT* offsets);
    void getVertexBuffers(UINT start, UINT count, ID3D11Buffer** buffers, UINT* strides, UINT* offsets) const;
    bool setIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset);
    void getIndexBuffer(ID3D11Buffer** buffer, DXGI_FORMAT* format, UINT* offset) const;
    bool setPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology);
    void getPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY* topology) const;

    // Rasterizer.
    void setRasterizerState(ID3D11RasterizerState* rasterizer);
    void getRasterizerState(ID3D11RasterizerState** rasterizer) const;
    bool setViewports(UINT count, const D3D11_VIEWPORT* viewports);
    void getViewports(UINT* count, D3D11_VIEWPORT* viewports) const;
    bool setScissorRects(UINT count, const D3D11_RECT* rects);
    void getScissorRects(UINT* count, D3D11_RECT* rects) const;

    // Output merger and unordered access. Render targets and the pixel stage's unordered-access
    // views are bound together: OMSetRenderTargets binds no views.
    bool setRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth);
    void getRenderTargets(UINT count, ID3D11RenderTargetView** views, ID3D11DepthStencilView** depth) const;
    bool setRenderTargetsAndUnorderedAccessViews(UINT targetCount, ID3D11RenderTargetView* const* targets,
                                                 ID3D11DepthStencilView* depth, UINT viewStart, UINT viewCount,
                                                 ID3D11UnorderedAccessView* const* views);
    void getPixelUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView** views) const;
    void setBlendState(ID3D11BlendState* blend, const FLOAT factor[4], UINT sampleMask);
    void getBlendState(ID3D11BlendState** blend, FLOAT factor[4], UINT* sampleMask) const;
    void setDepthStencilState(ID3D11DepthStencilState* depthStencil, UINT stencilReference);
    void getDepthStencilState(ID3D11DepthStencilState** depthStencil, UINT* stencilReference) const;
    bool setComputeUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView* const* views);
    void getComputeUnorderedAccessViews(UINT start, UINT count, ID3D11UnorderedAccessView** views) const;

    // Stream output and predication.
    bool setStreamOutputTargets(UINT count, ID3D11Buffer* const* buffers);
    void getStreamOutputTargets(UINT count, ID3D11Buffer** buffers) const;
    void setPredication(ID3D11Predicate* predicate, BOOL value);
    void getPredication(ID3D11Predicate** predicate, BOOL* value) const;

    // ClearState: every binding back to its default.
    void clear();

    // Output hazards: subresources bound as a target are not readable by shaders.
    bool boundAsTarget(const TextureStorage& texture, const ViewRange& range) const;
    bool boundForUnorderedAccess(ID3D11Resource* resource, const ViewRange& range) const;

private:
    bool bindTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depth);
    // The object, or null with a message when another device made it: the runtime refuses
    // objects of other devices one binding at a time.
    template <typename Child>
    Child* ownedOrNull(Child* child, const char* stagePrefix, const char* method, UINT slot) const;
    bool storeConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                              const UINT* firstConstant, const UINT* constantCount, const char* call);
    void unbindShaderResourcesOf(const TextureStorage& texture, const ViewRange& range);
    // Stores views in slots and unbinds what they now write from every shader-resource slot and
    // from the other stage's unordered-access slots.
    void storeUnorderedAccessViews(ContextState::UnorderedAccessSlots& slots,
                                   ContextState::UnorderedAccessSlots& otherStage, UINT start, UINT count,
                                   ID3D11UnorderedAccessView* const* views);
    void unbindInputsOf(const Buffer& streamOutputTarget);

    ID3D11Device* owner;
    DebugLayer& debug;
    ContextState& state;
    DirtyState& dirty;
};

}  // namespace platform::d3d11
