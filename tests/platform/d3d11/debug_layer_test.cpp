// The debug layer: an enabled sink prints each message as one line on standard error and hands
// it to its observers; a disabled one says nothing. A device created with
// D3D11_CREATE_DEVICE_DEBUG reports the calls it drops or rejects; one created without is silent.
#include "d3d11/debug/debug_layer.h"

#include <d3d11.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/debugger.h"

namespace d3d11_test {
namespace {

using platform::d3d11::DebugLayer;
using platform::d3d11::DebugMessage;
using platform::d3d11::messageInfo;
using platform::d3d11::Message;
namespace msg = platform::d3d11::msg;
namespace message_format = platform::d3d11::message_format;

// A format and its arguments disagree at compile time, not when the message is printed.
static_assert(message_format::acceptsArguments<const char*, unsigned, int>("%s: slot %u of %d"));
static_assert(message_format::acceptsArguments<unsigned long long, size_t, double>("%llu %zu %g"));
static_assert(message_format::acceptsArguments<D3D11_USAGE, int, const char*>("%d %.*s"));
static_assert(message_format::acceptsArguments<>("100%% of nothing"));
static_assert(!message_format::acceptsArguments<int>("%s"));
static_assert(!message_format::acceptsArguments<const char*>("%u"));
static_assert(!message_format::acceptsArguments<unsigned long long>("%u"));
static_assert(!message_format::acceptsArguments<unsigned>("%u and %u"));
static_assert(!message_format::acceptsArguments<unsigned, unsigned>("%u"));
static_assert(!message_format::acceptsArguments<std::string>("%s"));

TEST(DebugLayerSink, EnabledLayerPrintsOneLineWithTheIdentifierAndTellsItsObservers) {
    DebugLayer layer(true);
    std::vector<DebugMessage> seen;
    const int id = layer.addObserver([&](const DebugMessage& message) { seen.push_back(message); });

    ::testing::internal::CaptureStderr();
    layer.report(msg::GlWarning, "ID3D11Device", "::", "CreateBuffer", 4, "slow path taken");
    const auto& row = messageInfo(Message::GlWarning);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "D3D11 WARNING: ID3D11Device::CreateBuffer: GL warning: slow [ EXECUTION WARNING #" +
                  std::to_string(int(row.id)) + ": GlWarning ]\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, row.id);
    EXPECT_EQ(seen[0].category, D3D11_MESSAGE_CATEGORY_EXECUTION);
    EXPECT_EQ(seen[0].severity, D3D11_MESSAGE_SEVERITY_WARNING);
    EXPECT_EQ(seen[0].text, "ID3D11Device::CreateBuffer: GL warning: slow");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(layer.fail(E_INVALIDARG, msg::GlError, "", "", "", 2, "bad"), E_INVALIDARG);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, ": GL error: ba; returning E_INVALIDARG");

    layer.removeObserver(id);
    ::testing::internal::CaptureStderr();
    layer.report(msg::GlError, "", "", "", 0, "");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(DebugLayerSink, QueueDecidesWhatIsPrinted) {
    DebugLayer layer(true);
    layer.setQueue([](const DebugMessage& message) { return message.severity == D3D11_MESSAGE_SEVERITY_ERROR; });
    ::testing::internal::CaptureStderr();
    layer.report(msg::GlWarning, "", "", "", 0, "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    layer.report(msg::GlError, "", "", "", 0, "");
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

TEST(DebugLayerSink, DisabledLayerIsSilent) {
    DebugLayer layer(false);
    int observed = 0;
    layer.addObserver([&](const DebugMessage&) { ++observed; });
    ::testing::internal::CaptureStderr();
    layer.report(msg::GlError, "", "", "", 7, "dropped");
    EXPECT_EQ(layer.fail(E_INVALIDARG, msg::GlError, "", "", "", 7, "dropped"), E_INVALIDARG);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(observed, 0);
}

// A child process that breaks with and without its parent tracing it: traced, it stops on
// SIGTRAP where the tracer can look at it; untraced, it carries on and exits normally.
TEST(DebuggerBreak, StopsUnderATracerAndCarriesOnWithout) {
    EXPECT_FALSE(platform::debuggerAttached());
    platform::breakIntoDebugger();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
        if (!platform::debuggerAttached()) _exit(3);
        platform::breakIntoDebugger();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    EXPECT_EQ(WSTOPSIG(status), SIGTRAP);
    ASSERT_EQ(ptrace(PTRACE_CONT, child, nullptr, nullptr), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
              "D3D11 ERROR: ID3D11DeviceContext::IASetVertexBuffers: buffer in slot 0 lacks D3D11_BIND_VERTEX_BUFFER; "
              "binding dropped [ STATE_SETTING ERROR #" +
                  std::to_string(int(messageInfo(Message::SetVertexBuffersUnbound).id)) +
                  ": SetVertexBuffersUnbound ]\n"
              "D3D11 ERROR: ID3D11Device::CreateBuffer: ByteWidth is 0; returning E_INVALIDARG "
              "[ STATE_CREATION ERROR #66: CREATEBUFFER_INVALIDDIMENSIONS ]\n");
}

TEST(DebugLayerDevice, DeviceWithoutTheDebugFlagIsSilent) { EXPECT_EQ(misuseOutput(0), ""); }

}  // namespace
}  // namespace d3d11_test
