/*
 * Checks a resource description's usage against its CPU access, bind flags and initial data, and
 * answers which map types that usage and access permit. Both functions are pure decisions over
 * their arguments, apart from the debug layer, which reports a refusal and supplies the failing
 * result. Validation stops at the first broken rule, so a description with several faults gets one
 * message.
 */
#include "d3d11/resources/resource_usage.h"

namespace platform::d3d11 {
namespace {

// Bits outside this mask are refused before the usage is looked at, so the later comparisons with
// zero or with WRITE alone see only known bits.
constexpr UINT kCpuAccessMask = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
// Bindings through which the GPU writes to a resource. IMMUTABLE and DYNAMIC refuse a description
// with even one of them, while input bindings such as shader resource or vertex buffer pass.
constexpr UINT kOutputBindings = D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_STREAM_OUTPUT |
                                 D3D11_BIND_UNORDERED_ACCESS;

}  // namespace

HRESULT validateUsage(DebugLayer& debug, const char* call, D3D11_USAGE usage, UINT cpuAccessFlags, UINT bindFlags,
                      bool hasInitialData) {
    if ((cpuAccessFlags & ~kCpuAccessMask) != 0) {
        return debug.fail(E_INVALIDARG, msg::CreateResourceUnknownCpuAccess, call, cpuAccessFlags);
    }
    switch (usage) {
    case D3D11_USAGE_DEFAULT:
        if (cpuAccessFlags == 0) return S_OK;
        return debug.fail(E_INVALIDARG, msg::CreateResourceDefaultWithCpuAccess, call, cpuAccessFlags);
    case D3D11_USAGE_IMMUTABLE:
        if (!hasInitialData) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceImmutableWithoutData, call);
        }
        if (cpuAccessFlags != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceImmutableWithCpuAccess, call, cpuAccessFlags);
        }
        if ((bindFlags & kOutputBindings) != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceImmutableOutput, call, bindFlags);
        }
        return S_OK;
    case D3D11_USAGE_DYNAMIC:
        // Equality rather than a bit test: no access fails, and so does READ combined with WRITE.
        if (cpuAccessFlags != D3D11_CPU_ACCESS_WRITE) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceDynamicCpuAccess, call, cpuAccessFlags);
        }
        if ((bindFlags & kOutputBindings) != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceDynamicOutput, call, bindFlags);
        }
        return S_OK;
    case D3D11_USAGE_STAGING:
        if (cpuAccessFlags == 0) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceStagingWithoutCpuAccess, call);
        }
        if (bindFlags != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateResourceStagingBound, call, bindFlags);
        }
        return S_OK;
    }
    // The switch has no default, so a number outside the enumeration, which a caller can cast in,
    // ends up here.
    return debug.fail(E_INVALIDARG, msg::CreateResourceUnknownUsage, call, int(usage));
}

bool mapTypeAllowed(D3D11_USAGE usage, UINT cpuAccessFlags, D3D11_MAP mapType) {
    const bool read = (cpuAccessFlags & D3D11_CPU_ACCESS_READ) != 0;
    const bool write = (cpuAccessFlags & D3D11_CPU_ACCESS_WRITE) != 0;
    switch (mapType) {
    case D3D11_MAP_READ:
        return usage == D3D11_USAGE_STAGING && read;
    case D3D11_MAP_WRITE:
        return usage == D3D11_USAGE_STAGING && write;
    // Needs both access bits: a staging resource created with READ alone can be mapped for READ
    // but not for READ_WRITE.
    case D3D11_MAP_READ_WRITE:
        return usage == D3D11_USAGE_STAGING && read && write;
    case D3D11_MAP_WRITE_DISCARD:
    case D3D11_MAP_WRITE_NO_OVERWRITE:
        return usage == D3D11_USAGE_DYNAMIC && write;
    }
    return false;
}

}  // namespace platform::d3d11
