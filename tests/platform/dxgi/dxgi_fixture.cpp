#include "dxgi_fixture.h"

#include <windows.h>

#include "win32/user/window_registry.h"

namespace dxgi_test {
namespace {

constexpr const wchar_t* kClassName = L"DxgiTestWindow";

}  // namespace

ULONG referenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

void DxgiTest::SetUp() {
    liveObjectsAtStart = platform::liveComObjectCount();
    ASSERT_TRUE(platform::win32::initialiseVideo()) << "the suite runs with SDL_VIDEODRIVER=offscreen";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    RECT outer{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    window = CreateWindowExW(0, kClassName, L"DXGI", WS_OVERLAPPEDWINDOW, 0, 0, outer.right - outer.left,
                             outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
}

void DxgiTest::TearDown() {
    factory.reset();
    adapter.reset();
    context.reset();
    device.reset();
    if (window) DestroyWindow(window);
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
}

DxgiTest::~DxgiTest() { EXPECT_EQ(platform::liveComObjectCount(), liveObjectsAtStart); }

void DxgiTest::createDevice(UINT flags) {
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};
    ID3D11Device* createdDevice = nullptr;
    ID3D11DeviceContext* createdContext = nullptr;
    D3D_FEATURE_LEVEL level{};
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, levels, 2, D3D11_SDK_VERSION,
                                &createdDevice, &level, &createdContext),
              S_OK);
    EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);
    device = adopt(createdDevice);
    context = adopt(createdContext);

    const ComRef<IDXGIDevice> dxgiDevice = query<IDXGIDevice>(device.get());
    ASSERT_TRUE(dxgiDevice);
    IDXGIAdapter* foundAdapter = nullptr;
    ASSERT_EQ(dxgiDevice->GetAdapter(&foundAdapter), S_OK);
    adapter = adopt(foundAdapter);
    IDXGIFactory2* foundFactory = nullptr;
    ASSERT_EQ(adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(&foundFactory)), S_OK);
    factory = adopt(foundFactory);
}

DXGI_SWAP_CHAIN_DESC1 DxgiTest::flipDescription(UINT width, UINT height) {
    DXGI_SWAP_CHAIN_DESC1 desc{};
    desc.Width = width;
    desc.Height = height;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.Scaling = DXGI_SCALING_STRETCH;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    return desc;
}

HRESULT DxgiTest::createSwapChain(const DXGI_SWAP_CHAIN_DESC1& desc, ComRef<IDXGISwapChain1>* swapChain,
                                  const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreen) {
    IDXGISwapChain1* created = reinterpret_cast<IDXGISwapChain1*>(1);
    const HRESULT result = factory->CreateSwapChainForHwnd(device.get(), window, &desc, fullscreen, nullptr, &created);
    if (FAILED(result)) {
        EXPECT_EQ(created, nullptr) << "a failed creation nulls its out-pointer";
    }
    *swapChain = adopt(created);
    return result;
}

}  // namespace dxgi_test
