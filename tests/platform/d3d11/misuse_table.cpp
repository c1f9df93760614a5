// The checks every row of the misuse table makes (see misuse_checks.h).
#include <d3d11sdklayers.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "misuse_checks.h"

namespace d3d11_test::misuse {

// Each character other than a letter or digit becomes an underscore, as GoogleTest allows no other
// punctuation in a test name: "buffer: zero size" gives "buffer__zero_size". Two rows of one table
// that differ only in punctuation would end up with the same name, which GoogleTest refuses.
std::string rowName(const ::testing::TestParamInfo<Misuse>& row) {
    std::string name;
    for (const char c : std::string(row.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

namespace {

// The identifiers of the messages the queue stored, in order.
std::vector<D3D11_MESSAGE_ID> storedIds(ID3D11InfoQueue* queue) {
    std::vector<D3D11_MESSAGE_ID> ids;
    for (UINT64 i = 0; i < queue->GetNumStoredMessages(); ++i) {
        // A message carries its description text behind the struct, so its size varies. The first
        // call asks for the byte length and the second fills a block of that length.
        SIZE_T length = 0;
        if (queue->GetMessage(i, nullptr, &length) != S_OK) break;
        std::vector<char> block(length);
        auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
        if (queue->GetMessage(i, message, &length) != S_OK) break;
        ids.push_back(message->ID);
    }
    return ids;
}

}  // namespace

TEST_P(MisuseTable, GivesItsDocumentedResultAndReportsItsMessage) {
    const Misuse& row = GetParam();
    ID3D11InfoQueue* rawQueue = nullptr;
    ASSERT_EQ(device->QueryInterface(__uuidof(ID3D11InfoQueue), reinterpret_cast<void**>(&rawQueue)), S_OK);
    const ComRef<ID3D11InfoQueue> queue = ComRef<ID3D11InfoQueue>::adopt(rawQueue);
    // The state is cleared before the queue, so that a message from ClearState is not counted
    // against the row.
    context->ClearState();
    queue->ClearStoredMessages();

    ::testing::internal::CaptureStderr();
    const ::testing::AssertionResult result = row.check(*this);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(result);

    const std::vector<D3D11_MESSAGE_ID> ids = storedIds(queue.get());
    std::vector<D3D11_MESSAGE_ID> expected;
    // Order and repeats count: a row that provokes one message twice must list it twice.
    for (const Message message : row.messages) expected.push_back(messageInfo(message).id);
    EXPECT_EQ(ids, expected) << output;
    // One line on standard error per message.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), std::ptrdiff_t(expected.size())) << output;
}

TEST_P(SilentMisuseTable, GivesTheSameResultAndSaysNothing) {
    const Misuse& row = GetParam();
    // No queue is read here; silence on standard error and an unchanged result are the whole
    // check.
    context->ClearState();
    ::testing::internal::CaptureStderr();
    const ::testing::AssertionResult result = row.check(*this);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(result);
}

}  // namespace d3d11_test::misuse
