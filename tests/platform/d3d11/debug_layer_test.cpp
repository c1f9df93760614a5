// The debug layer: an enabled sink prints each message as one line on standard error and hands
// it to its observers; a disabled one says nothing. A device created with
// D3D11_CREATE_DEVICE_DEBUG reports the calls it drops or rejects; one created without is silent.
#include "d3d11/debug/debug_layer.h"

#include <d3d11.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace d3d11_test {
namespace {

using platform::d3d11::DebugLayer;
using platform::d3d11::DebugMessage;
using platform::d3d11::DebugSeverity;

TEST(DebugLayerSink, EnabledLayerPrintsOneLineAndTellsItsObservers) {
    DebugLayer layer(true);
    std::vector<DebugMessage> seen;
    const int id = layer.addObserver([&](const DebugMessage& message) { seen.push_back(message); });

    ::testing::internal::CaptureStderr();
    layer.report(DebugSeverity::Error, "ID3D11Device::CreateBuffer: ByteWidth %u is zero", 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ID3D11Device::CreateBuffer: ByteWidth 0 is zero\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].severity, DebugSeverity::Error);
    EXPECT_EQ(seen[0].text, "ID3D11Device::CreateBuffer: ByteWidth 0 is zero");

    layer.removeObserver(id);
    ::testing::internal::CaptureStderr();
    layer.report(DebugSeverity::Warning, "%s", "after removal");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.size(), 1u);
}

TEST(DebugLayerSink, DisabledLayerIsSilent) {
    DebugLayer layer(false);
    int observed = 0;
    layer.addObserver([&](const DebugMessage&) { ++observed; });
    ::testing::internal::CaptureStderr();
    layer.report(DebugSeverity::Error, "%s", "dropped");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(observed, 0);
}

// What a device created with the flags writes to standard error for a vertex buffer bound
// without D3D11_BIND_VERTEX_BUFFER and a buffer of zero bytes.
std::string misuseOutput(UINT flags) {
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, &level, 1, D3D11_SDK_VERSION,
                                &device, nullptr, &context),
              S_OK);
    if (!device) return "no device";
    const D3D11_BUFFER_DESC indexDesc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
    ID3D11Buffer* indices = nullptr;
    EXPECT_EQ(device->CreateBuffer(&indexDesc, nullptr, &indices), S_OK);
    const D3D11_BUFFER_DESC emptyDesc{0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    ID3D11Buffer* empty = nullptr;

    ::testing::internal::CaptureStderr();
    const UINT stride = 4, offset = 0;
    context->IASetVertexBuffers(0, 1, &indices, &stride, &offset);
    EXPECT_EQ(device->CreateBuffer(&emptyDesc, nullptr, &empty), E_INVALIDARG);
    const std::string output = ::testing::internal::GetCapturedStderr();

    indices->Release();
    context->Release();
    device->Release();
    return output;
}

TEST(DebugLayerDevice, DebugDeviceNamesTheCallTheArgumentAndTheRule) {
    EXPECT_EQ(misuseOutput(D3D11_CREATE_DEVICE_DEBUG),
              "ID3D11DeviceContext::IASetVertexBuffers: buffer in slot 0 lacks D3D11_BIND_VERTEX_BUFFER; binding "
              "dropped\n"
              "ID3D11Device::CreateBuffer: ByteWidth is 0; returning E_INVALIDARG\n");
}

TEST(DebugLayerDevice, DeviceWithoutTheDebugFlagIsSilent) { EXPECT_EQ(misuseOutput(0), ""); }

}  // namespace
}  // namespace d3d11_test
