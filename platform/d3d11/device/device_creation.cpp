// D3D11CreateDevice and D3D11CreateDeviceAndSwapChain: argument validation as the runtime does
// it, then a GL 4.5 core context through SDL, on the output window when there is one.
#include <d3d11.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"
#include "win32/user/window_registry.h"

namespace {

using platform::ComRef;
using platform::d3d11::Device;
using platform::d3d11::GlContext;

constexpr D3D_FEATURE_LEVEL kDefaultFeatureLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                                       D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3,
                                                       D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1};
constexpr UINT kKnownCreationFlags =
    D3D11_CREATE_DEVICE_SINGLETHREADED | D3D11_CREATE_DEVICE_DEBUG | D3D11_CREATE_DEVICE_SWITCH_TO_REF |
    D3D11_CREATE_DEVICE_PREVENT_INTERNAL_THREADING_OPTIMIZATIONS | D3D11_CREATE_DEVICE_BGRA_SUPPORT |
    D3D11_CREATE_DEVICE_DEBUGGABLE | D3D11_CREATE_DEVICE_PREVENT_ALTERING_LAYER_SETTINGS_FROM_REGISTRY |
    D3D11_CREATE_DEVICE_DISABLE_GPU_TIMEOUT | D3D11_CREATE_DEVICE_VIDEO_SUPPORT;

bool knownFeatureLevel(D3D_FEATURE_LEVEL level) {
    switch (level) {
    case D3D_FEATURE_LEVEL_9_1:
    case D3D_FEATURE_LEVEL_9_2:
    case D3D_FEATURE_LEVEL_9_3:
    case D3D_FEATURE_LEVEL_10_0:
    case D3D_FEATURE_LEVEL_10_1:
    case D3D_FEATURE_LEVEL_11_0:
    case D3D_FEATURE_LEVEL_11_1:
    case D3D_FEATURE_LEVEL_12_0:
    case D3D_FEATURE_LEVEL_12_1:
        return true;
    default:
        return false;
    }
}

// The runtime's argument checks, in the order it makes them. On success, the feature level the
// device will have: the first requested one it supports (GL 4.5 gives everything up to 11_0).
HRESULT validateArguments(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* levels, UINT levelCount, UINT sdkVersion,
                          D3D_FEATURE_LEVEL* chosen) {
    if (sdkVersion != D3D11_SDK_VERSION) return E_INVALIDARG;
    if ((flags & ~kKnownCreationFlags) != 0) return E_INVALIDARG;
    if (adapter ? driverType != D3D_DRIVER_TYPE_UNKNOWN : driverType == D3D_DRIVER_TYPE_UNKNOWN) return E_INVALIDARG;
    if (driverType == D3D_DRIVER_TYPE_SOFTWARE && !software) return E_INVALIDARG;
    if (driverType > D3D_DRIVER_TYPE_WARP) return E_INVALIDARG;
    if (!levels) {
        if (levelCount != 0) return E_INVALIDARG;
        levels = kDefaultFeatureLevels;
        levelCount = UINT(std::size(kDefaultFeatureLevels));
    }
    if (levelCount == 0) return E_INVALIDARG;
    for (UINT i = 0; i < levelCount; ++i) {
        if (!knownFeatureLevel(levels[i])) return E_INVALIDARG;
    }
    for (UINT i = 0; i < levelCount; ++i) {
        if (levels[i] <= D3D_FEATURE_LEVEL_11_0) {
            *chosen = levels[i];
            return S_OK;
        }
    }
    return DXGI_ERROR_UNSUPPORTED;
}

// D3D11_GL_FORCE_DEBUG=1 turns the debug layer on for every device, whatever the program
// asked for, as the DirectX Control Panel's "force on" does on Windows: a finished program can be
// checked without changing it.
bool debugLayerForced() {
    const char* value = std::getenv("D3D11_GL_FORCE_DEBUG");
    return value && std::strcmp(value, "1") == 0;
}

// A device that cannot be made is fatal to most programs: say why on standard error, as the
// runtime's debug output would, whether or not the debug layer was asked for.
void reportNoDevice(const char* call, const std::string& reason) {
    std::fprintf(stderr, "%s: the device could not be created: %s\n", call, reason.c_str());
}

HRESULT createDevice(const char* call, IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software,
                     UINT flags, const D3D_FEATURE_LEVEL* levels, UINT levelCount, UINT sdkVersion,
                     HWND outputWindow, ComRef<ID3D11Device>* device, D3D_FEATURE_LEVEL* chosen) {
    HRESULT result = validateArguments(adapter, driverType, software, flags, levels, levelCount, sdkVersion, chosen);
    if (FAILED(result)) return result;
    if (!device) return S_FALSE;
    // No display (and no explicitly requested offscreen driver) means no device, as on a machine
    // without a usable adapter.
    if (!platform::win32::initialiseVideo()) {
        reportNoDevice(call, platform::win32::videoUnavailableReason());
        return DXGI_ERROR_UNSUPPORTED;
    }
    SDL_Window* window = nullptr;
    if (outputWindow) {
        window = platform::win32::sdlWindowOf(outputWindow);
        if (!window) {
            reportNoDevice(call, "the swap chain's output window is not a window of this process");
            return DXGI_ERROR_INVALID_CALL;
        }
    }
    if (debugLayerForced()) flags |= D3D11_CREATE_DEVICE_DEBUG;
    const bool debug = (flags & D3D11_CREATE_DEVICE_DEBUG) != 0;
    std::string failure;
    std::unique_ptr<GlContext> gl = GlContext::create(window, debug, &failure);
    if (!gl) {
        reportNoDevice(call, failure);
        return DXGI_ERROR_UNSUPPORTED;
    }
    Device* created = new (std::nothrow) Device(std::move(gl), flags, adapter);
    if (!created) return E_OUTOFMEMORY;
    *device = ComRef<ID3D11Device>::adopt(created);
    return S_OK;
}

}  // namespace

HRESULT WINAPI D3D11CreateDevice(IDXGIAdapter* pAdapter, D3D_DRIVER_TYPE DriverType, HMODULE Software, UINT Flags,
                                 const D3D_FEATURE_LEVEL* pFeatureLevels, UINT FeatureLevels, UINT SDKVersion,
                                 ID3D11Device** ppDevice, D3D_FEATURE_LEVEL* pFeatureLevel,
                                 ID3D11DeviceContext** ppImmediateContext) {
    if (ppDevice) *ppDevice = nullptr;
    if (ppImmediateContext) *ppImmediateContext = nullptr;
    if (pFeatureLevel) *pFeatureLevel = D3D_FEATURE_LEVEL(0);

    ComRef<ID3D11Device> device;
    D3D_FEATURE_LEVEL chosen{};
    const bool wantsObjects = ppDevice || ppImmediateContext;
    const HRESULT result = createDevice("D3D11CreateDevice", pAdapter, DriverType, Software, Flags, pFeatureLevels,
                                        FeatureLevels, SDKVersion, nullptr, wantsObjects ? &device : nullptr,
                                        &chosen);
    if (FAILED(result)) return result;
    if (pFeatureLevel) *pFeatureLevel = chosen;
    if (!wantsObjects) return S_FALSE;
    if (ppImmediateContext) device->GetImmediateContext(ppImmediateContext);
    if (ppDevice) *ppDevice = device.detach();
    return S_OK;
}

namespace {
// Device → IDXGIDevice → adapter → factory: the chain DXGI documents for finding the factory
// that made a device's adapter.
HRESULT factoryOf(ID3D11Device* device, ComRef<IDXGIFactory>& factory) {
    IDXGIDevice* dxgiDevice = nullptr;
    HRESULT result = device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice));
    if (FAILED(result)) return result;
    auto dxgiDeviceRef = ComRef<IDXGIDevice>::adopt(dxgiDevice);
    IDXGIAdapter* adapter = nullptr;
    result = dxgiDevice->GetAdapter(&adapter);
    if (FAILED(result)) return result;
    auto adapterRef = ComRef<IDXGIAdapter>::adopt(adapter);
    IDXGIFactory* found = nullptr;
    result = adapter->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&found));
    if (FAILED(result)) return result;
    factory = ComRef<IDXGIFactory>::adopt(found);
    return S_OK;
}
}  // namespace

HRESULT WINAPI D3D11CreateDeviceAndSwapChain(IDXGIAdapter* pAdapter, D3D_DRIVER_TYPE DriverType, HMODULE Software,
                                             UINT Flags, const D3D_FEATURE_LEVEL* pFeatureLevels, UINT FeatureLevels,
                                             UINT SDKVersion, const DXGI_SWAP_CHAIN_DESC* pSwapChainDesc,
                                             IDXGISwapChain** ppSwapChain, ID3D11Device** ppDevice,
                                             D3D_FEATURE_LEVEL* pFeatureLevel,
                                             ID3D11DeviceContext** ppImmediateContext) {
    if (ppSwapChain) *ppSwapChain = nullptr;
    if (ppDevice) *ppDevice = nullptr;
    if (ppImmediateContext) *ppImmediateContext = nullptr;
    if (pFeatureLevel) *pFeatureLevel = D3D_FEATURE_LEVEL(0);
    if (ppSwapChain && !pSwapChainDesc) return E_INVALIDARG;

    ComRef<ID3D11Device> device;
    D3D_FEATURE_LEVEL chosen{};
    const bool wantsObjects = ppDevice || ppImmediateContext || ppSwapChain;
    const HWND window = ppSwapChain ? pSwapChainDesc->OutputWindow : nullptr;
    if (ppSwapChain && !window) {
        // Most often the window could not be created because there is no display: say so.
        const std::string videoProblem = platform::win32::videoUnavailableReason();
        reportNoDevice("D3D11CreateDeviceAndSwapChain",
                       videoProblem.empty() ? "the swap chain names no output window"
                                            : "the swap chain names no output window; windows cannot be created: " +
                                                  videoProblem);
        return DXGI_ERROR_INVALID_CALL;
    }
    HRESULT result = createDevice("D3D11CreateDeviceAndSwapChain", pAdapter, DriverType, Software, Flags,
                                  pFeatureLevels, FeatureLevels, SDKVersion, window,
                                  wantsObjects ? &device : nullptr, &chosen);
    if (FAILED(result)) return result;
    if (pFeatureLevel) *pFeatureLevel = chosen;
    if (!wantsObjects) return S_FALSE;

    if (ppSwapChain) {
        // The swap chain comes from the factory above the device's adapter, as DXGI arranges it.
        ComRef<IDXGIFactory> factory;
        result = factoryOf(device.get(), factory);
        if (FAILED(result)) return result;
        DXGI_SWAP_CHAIN_DESC desc = *pSwapChainDesc;
        result = factory->CreateSwapChain(device.get(), &desc, ppSwapChain);
        if (FAILED(result)) return result;
    }
    if (ppImmediateContext) device->GetImmediateContext(ppImmediateContext);
    if (ppDevice) *ppDevice = device.detach();
    return S_OK;
}
