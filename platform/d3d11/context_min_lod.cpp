// SetResourceMinLOD and GetResourceMinLOD. Not offered yet: the clamp is not applied, and the
// resource reports the default, no clamp.
#include "d3d11/context.h"
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

void STDMETHODCALLTYPE ImmediateContext::SetResourceMinLOD(ID3D11Resource* pResource, FLOAT) {
    if (pResource)
        device.debugLayer().report(DebugSeverity::Warning,
                                   "ID3D11DeviceContext::SetResourceMinLOD: level-of-detail clamps are not offered; "
                                   "call dropped");
}

FLOAT STDMETHODCALLTYPE ImmediateContext::GetResourceMinLOD(ID3D11Resource*) { return 0.0f; }

}  // namespace platform::d3d11
