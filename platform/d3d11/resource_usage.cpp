#include "d3d11/resource_usage.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kCpuAccessMask = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
constexpr UINT kOutputBindings = D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_STREAM_OUTPUT |
                                 D3D11_BIND_UNORDERED_ACCESS;

}  // namespace

HRESULT validateUsage(D3D11_USAGE usage, UINT cpuAccessFlags, UINT bindFlags, bool hasInitialData) {
    if ((cpuAccessFlags & ~kCpuAccessMask) != 0) return E_INVALIDARG;
    switch (usage) {
    case D3D11_USAGE_DEFAULT:
        return cpuAccessFlags == 0 ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_IMMUTABLE:
        return hasInitialData && cpuAccessFlags == 0 && (bindFlags & kOutputBindings) == 0 ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_DYNAMIC:
        return cpuAccessFlags == D3D11_CPU_ACCESS_WRITE && (bindFlags & kOutputBindings) == 0 ? S_OK : E_INVALIDARG;
    case D3D11_USAGE_STAGING:
        return cpuAccessFlags != 0 && bindFlags == 0 ? S_OK : E_INVALIDARG;
    }
    return E_INVALIDARG;
}

bool mapTypeAllowed(D3D11_USAGE usage, UINT cpuAccessFlags, D3D11_MAP mapType) {
    const bool read = (cpuAccessFlags & D3D11_CPU_ACCESS_READ) != 0;
    const bool write = (cpuAccessFlags & D3D11_CPU_ACCESS_WRITE) != 0;
    switch (mapType) {
    case D3D11_MAP_READ:
        return usage == D3D11_USAGE_STAGING && read;
    case D3D11_MAP_WRITE:
        return usage == D3D11_USAGE_STAGING && write;
    case D3D11_MAP_READ_WRITE:
        return usage == D3D11_USAGE_STAGING && read && write;
    case D3D11_MAP_WRITE_DISCARD:
    case D3D11_MAP_WRITE_NO_OVERWRITE:
        return usage == D3D11_USAGE_DYNAMIC && write;
    }
    return false;
}

}  // namespace platform::d3d11
