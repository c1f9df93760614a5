// Device creation arguments, the DXGI object chain ImGui's back-end walks, and lifetimes.
#include <d3d11.h>
#include <gtest/gtest.h>

#include <array>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

struct CreationCase {
    const char* name;
    D3D_DRIVER_TYPE driverType;
    const D3D_FEATURE_LEVEL* levels;
    UINT levelCount;
    UINT sdkVersion;
    HRESULT expected;
};

const D3D_FEATURE_LEVEL kLevel11 = D3D_FEATURE_LEVEL_11_0;
const D3D_FEATURE_LEVEL kLevel12[] = {D3D_FEATURE_LEVEL_12_0};
const D3D_FEATURE_LEVEL kUnknownLevel[] = {D3D_FEATURE_LEVEL(0x1234)};

TEST(DeviceCreation, ArgumentsAreValidatedAsTheRuntimeDoes) {
    const CreationCase cases[] = {
        {"wrong SDK version", D3D_DRIVER_TYPE_HARDWARE, &kLevel11, 1, D3D11_SDK_VERSION + 1, E_INVALIDARG},
        {"unknown driver without adapter", D3D_DRIVER_TYPE_UNKNOWN, &kLevel11, 1, D3D11_SDK_VERSION, E_INVALIDARG},
        {"software driver without module", D3D_DRIVER_TYPE_SOFTWARE, &kLevel11, 1, D3D11_SDK_VERSION, E_INVALIDARG},
        {"level list with zero count", D3D_DRIVER_TYPE_HARDWARE, &kLevel11, 0, D3D11_SDK_VERSION, E_INVALIDARG},
        {"unknown feature level", D3D_DRIVER_TYPE_HARDWARE, kUnknownLevel, 1, D3D11_SDK_VERSION, E_INVALIDARG},
        {"only levels above 11_0", D3D_DRIVER_TYPE_HARDWARE, kLevel12, 1, D3D11_SDK_VERSION, DXGI_ERROR_UNSUPPORTED},
    };
    for (const CreationCase& test : cases) {
        ID3D11Device* device = reinterpret_cast<ID3D11Device*>(1);
        ID3D11DeviceContext* context = reinterpret_cast<ID3D11DeviceContext*>(1);
        EXPECT_EQ(D3D11CreateDevice(nullptr, test.driverType, nullptr, 0, test.levels, test.levelCount,
                                    test.sdkVersion, &device, nullptr, &context),
                  test.expected)
            << test.name;
        EXPECT_EQ(device, nullptr) << test.name;
        EXPECT_EQ(context, nullptr) << test.name;
    }
}

TEST(DeviceCreation, WithoutOutPointersOnlyValidatesAndReportsTheLevel) {
    D3D_FEATURE_LEVEL level{};
    EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, nullptr,
                                &level, nullptr),
              S_FALSE);
    EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);
}

TEST(DeviceCreation, SwapChainNeedsItsDescriptionAndAnExistingWindow) {
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* device = nullptr;
    EXPECT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &kLevel11, 1,
                                            D3D11_SDK_VERSION, nullptr, &swapChain, &device, nullptr, nullptr),
              E_INVALIDARG);
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferCount = 1;
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.OutputWindow = reinterpret_cast<HWND>(0x1234);
    desc.Windowed = TRUE;
    EXPECT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &kLevel11, 1,
                                            D3D11_SDK_VERSION, &desc, &swapChain, &device, nullptr, nullptr),
              DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(swapChain, nullptr);
    EXPECT_EQ(device, nullptr);
}

class DeviceTest : public D3D11Test {};

TEST_F(DeviceTest, ReachesTheFactoryThroughTheDxgiDeviceAndAdapter) {
    IDXGIDevice* dxgiDevice = nullptr;
    ASSERT_EQ(device->QueryInterface(IID_PPV_ARGS(&dxgiDevice)), S_OK);
    IDXGIAdapter* adapter = nullptr;
    ASSERT_EQ(dxgiDevice->GetParent(IID_PPV_ARGS(&adapter)), S_OK);
    IDXGIFactory* factory = nullptr;
    ASSERT_EQ(adapter->GetParent(IID_PPV_ARGS(&factory)), S_OK);

    IDXGIAdapter* first = nullptr;
    IDXGIAdapter* second = reinterpret_cast<IDXGIAdapter*>(1);
    EXPECT_EQ(factory->EnumAdapters(0, &first), S_OK);
    EXPECT_EQ(factory->EnumAdapters(1, &second), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(second, nullptr);
    if (first) first->Release();

    // The DXGI face is the same object: it leads back to the same device.
    ID3D11Device* again = nullptr;
    ASSERT_EQ(dxgiDevice->QueryInterface(IID_PPV_ARGS(&again)), S_OK);
    EXPECT_EQ(again, device.get());
    again->Release();
    factory->Release();
    adapter->Release();
    dxgiDevice->Release();
}

TEST_F(DeviceTest, ChildrenAndTheContextHandOutTheirDeviceWithAReference) {
    ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, 16, nullptr);
    ID3D11Device* owner = nullptr;
    buffer->GetDevice(&owner);
    EXPECT_EQ(owner, device.get());
    owner->Release();
    context->GetDevice(&owner);
    EXPECT_EQ(owner, device.get());
    owner->Release();

    ID3D11DeviceContext* immediate = nullptr;
    device->GetImmediateContext(&immediate);
    EXPECT_EQ(immediate, context.get());
    EXPECT_EQ(immediate->GetType(), D3D11_DEVICE_CONTEXT_IMMEDIATE);
    immediate->Release();
}

TEST_F(DeviceTest, AChildOutlivingTheApplicationsDeviceReferenceStillWorks) {
    ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, nullptr, D3D11_USAGE_DYNAMIC);
    context->VSSetConstantBuffers(0, 1, std::array<ID3D11Buffer*, 1>{buffer.get()}.data());
    context.reset();
    device.reset();
    // The buffer keeps the device (and its GL context) alive until it goes.
    ID3D11Device* owner = nullptr;
    buffer->GetDevice(&owner);
    ASSERT_NE(owner, nullptr);
    D3D11_BUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    EXPECT_EQ(desc.ByteWidth, 16u);
    owner->Release();
}

}  // namespace
}  // namespace d3d11_test
