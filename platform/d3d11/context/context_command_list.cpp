// Command lists on the immediate context: it executes them and never records one.
#include <memory>

#include "d3d11/deferred/command_list.h"
#include "d3d11/context/context.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {

// A command list runs from the default state. Afterwards the context's own state comes back when
// the caller asks for it, and is otherwise left cleared to the defaults.
void STDMETHODCALLTYPE ImmediateContext::ExecuteCommandList(ID3D11CommandList* pCommandList,
                                                           BOOL RestoreContextState) {
    constexpr const char* kCall = "ID3D11DeviceContext::ExecuteCommandList";
    if (!pCommandList) return device.debugLayer().report(msg::ExecuteCommandListNull, kCall);
    const auto& commands = static_cast<const CommandList&>(*pCommandList);
    if (&commands.device() != &device) {
        return device.debugLayer().report(msg::ExecuteCommandListOtherDevice, kCall);
    }
    std::unique_ptr<ContextState> saved;
    if (RestoreContextState) saved = std::make_unique<ContextState>(state);
    ClearState();
    commands.replay(*this);
    ClearState();
    if (saved) adoptState(*saved);
}

// Only a deferred context records; the immediate context's answer is documented as
// DXGI_ERROR_INVALID_CALL.
HRESULT STDMETHODCALLTYPE ImmediateContext::FinishCommandList(BOOL, ID3D11CommandList** ppCommandList) {
    if (ppCommandList) *ppCommandList = nullptr;
    return device.debugLayer().fail(DXGI_ERROR_INVALID_CALL, msg::FinishCommandListOnImmediate);
}

UINT STDMETHODCALLTYPE ImmediateContext::GetContextFlags() { return 0; }

}  // namespace platform::d3d11
