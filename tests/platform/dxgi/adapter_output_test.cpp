// The adapter describes the GL renderer; its outputs are SDL's displays, with their modes listed
// by the two-call protocol; private data attaches to any DXGI object.
#include <algorithm>
#include <string>
#include <vector>

#include "d3d11/gl/renderer_identity.h"
#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

class AdapterOutputTest : public DxgiTest {
protected:
    void SetUp() override {
        DxgiTest::SetUp();
        createDevice();
        IDXGIOutput* found = nullptr;
        ASSERT_EQ(adapter->EnumOutputs(0, &found), S_OK);
        output = adopt(found);
    }
    void TearDown() override {
        output.reset();
        DxgiTest::TearDown();
    }

    std::vector<DXGI_MODE_DESC> modeList(DXGI_FORMAT format) {
        UINT count = 0;
        EXPECT_EQ(output->GetDisplayModeList(format, 0, &count, nullptr), S_OK);
        std::vector<DXGI_MODE_DESC> modes(count);
        EXPECT_EQ(output->GetDisplayModeList(format, 0, &count, modes.data()), S_OK);
        EXPECT_EQ(count, modes.size());
        return modes;
    }

    ComRef<IDXGIOutput> output;
};

TEST_F(AdapterOutputTest, AdapterDescribesTheRendererInBothDescriptions) {
    const ComRef<IDXGIAdapter1> adapter1 = query<IDXGIAdapter1>(adapter.get());
    DXGI_ADAPTER_DESC desc{};
    DXGI_ADAPTER_DESC1 desc1{};
    ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
    ASSERT_EQ(adapter1->GetDesc1(&desc1), S_OK);
    const std::wstring name = desc.Description;
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, std::wstring(desc1.Description));
    EXPECT_EQ(desc.VendorId, desc1.VendorId);
    EXPECT_EQ(desc.AdapterLuid.LowPart, desc1.AdapterLuid.LowPart);
    EXPECT_GT(desc.SharedSystemMemory, 0u);
    const bool software = name.find(L"llvmpipe") != std::wstring::npos;
    EXPECT_EQ(desc1.Flags, software ? UINT(DXGI_ADAPTER_FLAG_SOFTWARE) : UINT(DXGI_ADAPTER_FLAG_NONE));
    EXPECT_EQ(adapter->GetDesc(nullptr), E_INVALIDARG);

    // One adapter, which never changes.
    IDXGIAdapter1* second = reinterpret_cast<IDXGIAdapter1*>(1);
    EXPECT_EQ(factory->EnumAdapters1(1, &second), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(factory->IsCurrent());
    EXPECT_EQ(adapter->CheckInterfaceSupport(__uuidof(ID3D11Device), nullptr), DXGI_ERROR_UNSUPPORTED);
}

TEST(RendererIdentity, VendorsAreTakenFromTheVendorAndRendererStrings) {
    using platform::d3d11::pciVendorOf;
    EXPECT_EQ(pciVendorOf("NVIDIA Corporation", "NVIDIA GeForce RTX 3060/PCIe/SSE2"), 0x10DEu);
    EXPECT_EQ(pciVendorOf("AMD", "AMD Radeon RX 6600 (radeonsi, navi23)"), 0x1002u);
    EXPECT_EQ(pciVendorOf("Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), 0x8086u);
    EXPECT_EQ(pciVendorOf("Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)"), 0u);
}

TEST_F(AdapterOutputTest, OutputDescribesItsDisplay) {
    DXGI_OUTPUT_DESC desc{};
    ASSERT_EQ(output->GetDesc(&desc), S_OK);
    EXPECT_EQ(std::wstring(desc.DeviceName), L"\\\\.\\DISPLAY1");
    EXPECT_TRUE(desc.AttachedToDesktop);
    EXPECT_EQ(desc.Rotation, DXGI_MODE_ROTATION_IDENTITY);
    EXPECT_GT(desc.DesktopCoordinates.right, desc.DesktopCoordinates.left);
    EXPECT_EQ(desc.Monitor, MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY));

    IDXGIOutput* beyond = reinterpret_cast<IDXGIOutput*>(1);
    EXPECT_EQ(adapter->EnumOutputs(64, &beyond), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(beyond, nullptr);
}

TEST_F(AdapterOutputTest, DisplayModesComeByTheTwoCallProtocol) {
    const std::vector<DXGI_MODE_DESC> modes = modeList(DXGI_FORMAT_R8G8B8A8_UNORM);
    ASSERT_FALSE(modes.empty());
    for (const DXGI_MODE_DESC& mode : modes) {
        EXPECT_GT(mode.Width, 0u);
        EXPECT_EQ(mode.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    }
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
        return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
    }));
    EXPECT_EQ(modeList(DXGI_FORMAT_B8G8R8A8_UNORM_SRGB).size(), modes.size());
    EXPECT_TRUE(modeList(DXGI_FORMAT_R32G32_FLOAT).empty()) << "a format no display shows has no modes";

    UINT count = 0;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, nullptr, nullptr), DXGI_ERROR_INVALID_CALL);
    std::vector<DXGI_MODE_DESC> none(1);
    count = 0;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, none.data()),
              DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(count, 0u);
}

TEST_F(AdapterOutputTest, ClosestModeMatchesAListedModeExactly) {
    const std::vector<DXGI_MODE_DESC> modes = modeList(DXGI_FORMAT_R8G8B8A8_UNORM);
    ASSERT_FALSE(modes.empty());
    const DXGI_MODE_DESC& listed = modes.back();
    DXGI_MODE_DESC wanted = listed;
    wanted.Width += 3;
    DXGI_MODE_DESC found{};
    ASSERT_EQ(output->FindClosestMatchingMode(&wanted, &found, nullptr), S_OK);
    EXPECT_EQ(found.Width, listed.Width);
    EXPECT_EQ(found.Height, listed.Height);

    DXGI_MODE_DESC halfSize{};
    halfSize.Width = 640;
    halfSize.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    EXPECT_EQ(output->FindClosestMatchingMode(&halfSize, &found, nullptr), DXGI_ERROR_INVALID_CALL);
    DXGI_MODE_DESC anyFormat{};
    EXPECT_EQ(output->FindClosestMatchingMode(&anyFormat, &found, nullptr), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(output->FindClosestMatchingMode(&anyFormat, &found, device.get()), S_OK);
    EXPECT_EQ(found.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
}

TEST_F(AdapterOutputTest, PrivateDataFollowsTheSizeProtocol) {
    const GUID name = {0x1234, 0x5678, 0x9abc, {1, 2, 3, 4, 5, 6, 7, 8}};
    const char label[] = "primary";
    ASSERT_EQ(output->SetPrivateData(name, sizeof label, label), S_OK);
    UINT size = 0;
    EXPECT_EQ(output->GetPrivateData(name, &size, nullptr), S_OK);
    EXPECT_EQ(size, sizeof label);
    char shortBuffer[4];
    size = sizeof shortBuffer;
    EXPECT_EQ(output->GetPrivateData(name, &size, shortBuffer), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof label);
    char buffer[16] = {};
    size = sizeof buffer;
    EXPECT_EQ(output->GetPrivateData(name, &size, buffer), S_OK);
    EXPECT_EQ(std::string(buffer), label);

    // An interface is held with a reference until it is replaced.
    const ULONG before = referenceCount(factory.get());
    ASSERT_EQ(adapter->SetPrivateDataInterface(name, factory.get()), S_OK);
    EXPECT_EQ(referenceCount(factory.get()), before + 1);
    IUnknown* held = nullptr;
    size = sizeof held;
    ASSERT_EQ(adapter->GetPrivateData(name, &size, &held), S_OK);
    EXPECT_EQ(held, static_cast<IUnknown*>(factory.get()));
    held->Release();
    ASSERT_EQ(adapter->SetPrivateData(name, 0, nullptr), S_OK);
    EXPECT_EQ(referenceCount(factory.get()), before);
    size = 5;
    EXPECT_EQ(adapter->GetPrivateData(name, &size, &held), DXGI_ERROR_NOT_FOUND);
    EXPECT_EQ(size, 0u);
}

}  // namespace
}  // namespace dxgi_test
