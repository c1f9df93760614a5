// ID3D11CommandList: the calls a deferred context recorded between two FinishCommandList calls,
// immutable once made. Executing it replays every call, in order, on the executing context.
#pragma once

#include <d3d11_1.h>

#include <functional>
#include <memory>
#include <vector>

#include "d3d11/device/device_child.h"

namespace platform::d3d11 {

class ImmediateContext;

// Command lists execute on the immediate context only (a deferred context executing one records
// the execution), so a recorded call may use the immediate context's own setters.
using RecordedCall = std::function<void(ImmediateContext&)>;

class CommandList final : public DeviceChild<ID3D11CommandList> {
public:
    CommandList(DeviceServices& device, UINT contextFlags, std::vector<RecordedCall> calls)
        : DeviceChild(device), contextFlags(contextFlags), calls(std::move(calls)) {}

    UINT STDMETHODCALLTYPE GetContextFlags() override { return contextFlags; }

    void replay(ImmediateContext& context) const {
        for (const RecordedCall& call : calls) call(context);
    }

private:
    const UINT contextFlags;
    std::vector<RecordedCall> calls;
};

}  // namespace platform::d3d11
