// The rules every resource description follows for usage, CPU access and initial data.
#pragma once

#include <d3d11.h>

#include "d3d11/debug/debug_layer.h"

namespace platform::d3d11 {

// E_INVALIDARG for a usage the runtime rejects: an unknown usage, IMMUTABLE without initial data
// or with CPU access, DYNAMIC without exactly CPU write access or bound as an output, STAGING with
// bind flags or without CPU access, DEFAULT with CPU access. The rule broken is reported for the call.
HRESULT validateUsage(DebugLayer& debug, const char* call, D3D11_USAGE usage, UINT cpuAccessFlags, UINT bindFlags,
                      bool hasInitialData);

// Whether the CPU may read or write the resource through Map with this map type.
bool mapTypeAllowed(D3D11_USAGE usage, UINT cpuAccessFlags, D3D11_MAP mapType);

}  // namespace platform::d3d11
