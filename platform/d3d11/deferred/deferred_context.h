// A deferred context: every call is recorded into the command list FinishCommandList hands out,
// to be replayed by ExecuteCommandList on the context that executes it. Recording may run on any
// thread: it takes references to the objects it is given and copies the data it points to, and
// never touches GL. The Get* calls answer from the context's own state, as the application set
// it since the context was created, cleared or last finished a command list without keeping it.
#pragma once

#include <d3d11_1.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "d3d11/deferred/command_list.h"
#include "d3d11/deferred/recorded_arguments.h"
#include "d3d11/context/context_state.h"
#include "d3d11/context/context_calls.h"
#include "d3d11/context/state_binder.h"
#include "d3d11/device/device_child.h"

namespace platform::d3d11 {

class DeferredContext final : public DeviceChild<ID3D11DeviceContext1, ID3D11DeviceContext> {
public:
    // Records for the immediate context of the device whose services it is given.
    DeferredContext(DeviceServices& device, ImmediateContext& immediate, UINT contextFlags);

    // ID3D11DeviceContext1: the state calls in deferred_context_state.cpp, Map, Unmap and the
    // updates in deferred_context_resources.cpp, everything else in deferred_context.cpp.
    PLATFORM_D3D11_DECLARE_CONTEXT_CALLS

private:
    ~DeferredContext() override;

    // A subresource mapped on this context: the bytes the application writes, uploaded when it
    // unmaps.
    struct PendingMap {
        ComRef<ID3D11Resource> resource;
        D3D11_MAP type = D3D11_MAP_WRITE_DISCARD;
        std::shared_ptr<std::vector<unsigned char>> bytes;
        UINT rowPitch = 0;    // of the bytes handed out
        UINT depthPitch = 0;  // of the bytes handed out
        UINT rowBytes = 0;    // bytes of one row of texels
        UINT rows = 1;        // rows of one depth slice (block rows for compressed formats)
        UINT slices = 1;
    };
    using SubresourceKey = std::pair<ID3D11Resource*, UINT>;

    void record(RecordedCall call) { calls.push_back(std::move(call)); }
    DebugLayer& debug();

    // The stage setters behind the stage calls (deferred_context_state.cpp): each records what
    // the binder stored for the slots it set, so replaying reports nothing a second time.
    void setShader(ShaderStage stage, ID3D11DeviceChild* shader);
    void setConstantBuffers(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers);
    void setConstantBuffers1(ShaderStage stage, UINT start, UINT count, ID3D11Buffer* const* buffers,
                             const UINT* firstConstant, const UINT* constantCount);
    void setShaderResources(ShaderStage stage, UINT start, UINT count, ID3D11ShaderResourceView* const* views);
    void setSamplers(ShaderStage stage, UINT start, UINT count, ID3D11SamplerState* const* samplers);
    // The buffers the binder stored in a range of constant-buffer slots, held for the replay.
    HeldInterfaces<ID3D11Buffer> heldConstantBuffers(ShaderStage stage, UINT start, UINT count) const;

    // Records an update of a subresource, the source bytes copied (deferred_context_resources.cpp).
    void recordUpdate(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                      UINT rowPitch, UINT depthPitch, UINT copyFlags);

    ImmediateContext& immediate;
    const UINT contextFlags;
    ContextState state;
    DirtyState dirty;  // what the binder marks; only the immediate context applies state
    StateBinder binder;
    std::vector<RecordedCall> calls;
    std::map<SubresourceKey, PendingMap> pendingMaps;
    // Buffers discarded since the command list began, with the bytes last written to them: a
    // later WRITE_NO_OVERWRITE map starts from these.
    std::map<ID3D11Resource*, std::shared_ptr<std::vector<unsigned char>>> discardedBuffers;
};

}  // namespace platform::d3d11
