// The debug layer's sink: an enabled layer prints each message as one line on standard error
// and hands it to its observers; a disabled one says nothing.
#include "d3d11/debug_layer.h"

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

}  // namespace
}  // namespace d3d11_test
