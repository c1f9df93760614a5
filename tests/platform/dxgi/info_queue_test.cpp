// A debug device's info queue stores the messages its storage filter lets through, up to its
// count limit, and hands out those its retrieval filter lets through by the two-call protocol.
#include <string>
#include <tuple>
#include <vector>

#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

class InfoQueueTest : public DxgiTest {
protected:
    void SetUp() override {
        DxgiTest::SetUp();
        createDevice(D3D11_CREATE_DEVICE_DEBUG);
        queue = query<ID3D11InfoQueue>(device.get());
        ASSERT_TRUE(queue);
        queue->SetMuteDebugOutput(TRUE);
    }
    void TearDown() override {
        queue.reset();
        DxgiTest::TearDown();
    }

    // The text of every retrievable message, in order.
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (UINT64 i = 0; i < queue->GetNumStoredMessagesAllowedByRetrievalFilter(); ++i) {
            SIZE_T length = 0;
            EXPECT_EQ(queue->GetMessage(i, nullptr, &length), S_OK);
            std::vector<char> block(length);
            auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
            EXPECT_EQ(queue->GetMessage(i, message, &length), S_OK);
            EXPECT_EQ(message->DescriptionByteLength, std::string(message->pDescription).size() + 1);
            found.emplace_back(message->pDescription);
        }
        return found;
    }

    ComRef<ID3D11InfoQueue> queue;
};

TEST_F(InfoQueueTest, ApplicationMessagesAreStoredAndRetrieved) {
    ASSERT_EQ(queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "first"), S_OK);
    ASSERT_EQ(queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, "second"), S_OK);
    EXPECT_EQ(texts(), (std::vector<std::string>{"first", "second"}));

    SIZE_T length = 0;
    ASSERT_EQ(queue->GetMessage(1, nullptr, &length), S_OK);
    std::vector<char> block(length);
    auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
    ASSERT_EQ(queue->GetMessage(1, message, &length), S_OK);
    EXPECT_EQ(message->Category, D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED);
    EXPECT_EQ(message->Severity, D3D11_MESSAGE_SEVERITY_ERROR);
    EXPECT_EQ(message->ID, D3D11_MESSAGE_ID_STRING_FROM_APPLICATION);
    length -= 1;
    EXPECT_EQ(queue->GetMessage(1, message, &length), E_INVALIDARG) << "a block too small";
    EXPECT_EQ(queue->GetMessage(2, nullptr, &length), E_INVALIDARG) << "beyond the stored messages";
    EXPECT_EQ(queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, nullptr), E_INVALIDARG);

    queue->ClearStoredMessages();
    EXPECT_EQ(queue->GetNumStoredMessages(), 0u);
}

TEST_F(InfoQueueTest, StorageFilterDeniesAndRetrievalFilterHides) {
    D3D11_MESSAGE_SEVERITY infoOnly[] = {D3D11_MESSAGE_SEVERITY_INFO};
    D3D11_INFO_QUEUE_FILTER denyInfo{};
    denyInfo.DenyList.NumSeverities = 1;
    denyInfo.DenyList.pSeverityList = infoOnly;
    ASSERT_EQ(queue->AddStorageFilterEntries(&denyInfo), S_OK);
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, "chatter");
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, "problem");
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "concern");
    EXPECT_EQ(queue->GetNumStoredMessages(), 2u);
    EXPECT_EQ(queue->GetNumMessagesDeniedByStorageFilter(), 1u);
    EXPECT_EQ(queue->GetNumMessagesAllowedByStorageFilter(), 2u);

    SIZE_T length = 0;
    ASSERT_EQ(queue->GetStorageFilter(nullptr, &length), S_OK);
    std::vector<char> block(length);
    auto* filter = reinterpret_cast<D3D11_INFO_QUEUE_FILTER*>(block.data());
    ASSERT_EQ(queue->GetStorageFilter(filter, &length), S_OK);
    ASSERT_EQ(filter->DenyList.NumSeverities, 1u);
    EXPECT_EQ(filter->DenyList.pSeverityList[0], D3D11_MESSAGE_SEVERITY_INFO);
    EXPECT_EQ(filter->AllowList.NumSeverities, 0u);

    D3D11_MESSAGE_SEVERITY errorsOnly[] = {D3D11_MESSAGE_SEVERITY_ERROR};
    D3D11_INFO_QUEUE_FILTER allowErrors{};
    allowErrors.AllowList.NumSeverities = 1;
    allowErrors.AllowList.pSeverityList = errorsOnly;
    ASSERT_EQ(queue->PushRetrievalFilter(&allowErrors), S_OK);
    EXPECT_EQ(queue->GetRetrievalFilterStackSize(), 2u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"problem"}));
    queue->PopRetrievalFilter();
    EXPECT_EQ(texts(), (std::vector<std::string>{"problem", "concern"}));

    D3D11_INFO_QUEUE_FILTER missingList{};
    missingList.DenyList.NumIDs = 2;
    EXPECT_EQ(queue->AddStorageFilterEntries(&missingList), E_INVALIDARG);
}

TEST_F(InfoQueueTest, CountLimitPushesTheOldestOut) {
    EXPECT_EQ(queue->GetMessageCountLimit(), UINT64(D3D11_INFO_QUEUE_DEFAULT_MESSAGE_COUNT_LIMIT));
    ASSERT_EQ(queue->SetMessageCountLimit(2), S_OK);
    for (const char* text : {"one", "two", "three"}) queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, text);
    EXPECT_EQ(texts(), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(queue->GetNumMessagesDiscardedByMessageCountLimit(), 1u);
}

TEST_F(InfoQueueTest, BreakSettingsAreKeptPerSeverityCategoryAndId) {
    EXPECT_FALSE(queue->GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_CORRUPTION));
    EXPECT_EQ(queue->SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_CORRUPTION, TRUE), S_OK);
    EXPECT_EQ(queue->SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_ERROR, TRUE), S_OK);
    EXPECT_TRUE(queue->GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_CORRUPTION));
    EXPECT_TRUE(queue->GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_ERROR));
    EXPECT_FALSE(queue->GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_WARNING));
    EXPECT_EQ(queue->SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY(9), TRUE), E_INVALIDARG);
    EXPECT_EQ(queue->SetBreakOnCategory(D3D11_MESSAGE_CATEGORY_EXECUTION, TRUE), S_OK);
    EXPECT_TRUE(queue->GetBreakOnCategory(D3D11_MESSAGE_CATEGORY_EXECUTION));
    EXPECT_EQ(queue->SetBreakOnID(D3D11_MESSAGE_ID_SETPRIVATEDATA_CHANGINGPARAMS, TRUE), S_OK);
    EXPECT_TRUE(queue->GetBreakOnID(D3D11_MESSAGE_ID_SETPRIVATEDATA_CHANGINGPARAMS));
    // A message of a break severity is stored; no breakpoint stops the program.
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, "still running");
    EXPECT_EQ(queue->GetNumStoredMessages(), 1u);
}

TEST_F(InfoQueueTest, FilterStackPushesCopiesAndPops) {
    D3D11_MESSAGE_SEVERITY warnings[] = {D3D11_MESSAGE_SEVERITY_WARNING};
    D3D11_INFO_QUEUE_FILTER denyWarnings{};
    denyWarnings.DenyList.NumSeverities = 1;
    denyWarnings.DenyList.pSeverityList = warnings;
    ASSERT_EQ(queue->PushStorageFilter(&denyWarnings), S_OK);
    ASSERT_EQ(queue->PushCopyOfStorageFilter(), S_OK);
    EXPECT_EQ(queue->GetStorageFilterStackSize(), 3u);
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "denied by the copy");
    ASSERT_EQ(queue->PushEmptyStorageFilter(), S_OK);
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "allowed by the empty filter");
    queue->PopStorageFilter();
    queue->PopStorageFilter();
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "denied by the pushed filter");
    queue->PopStorageFilter();
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "allowed by the default filter");
    // The bottom of the stack is never popped, only emptied.
    queue->PopStorageFilter();
    EXPECT_EQ(queue->GetStorageFilterStackSize(), 1u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"allowed by the empty filter", "allowed by the default filter"}));
    EXPECT_EQ(queue->GetNumMessagesDeniedByStorageFilter(), 2u);
    EXPECT_EQ(queue->GetNumMessagesAllowedByStorageFilter(), 2u);
    EXPECT_EQ(queue->PushStorageFilter(nullptr), E_INVALIDARG);
}

TEST_F(InfoQueueTest, DenyListWinsOverAllowListAndAllowListsMustAllMatch) {
    D3D11_MESSAGE_SEVERITY errors[] = {D3D11_MESSAGE_SEVERITY_ERROR};
    D3D11_MESSAGE_CATEGORY application[] = {D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED};
    D3D11_MESSAGE_ID denied[] = {D3D11_MESSAGE_ID_SETPRIVATEDATA_CHANGINGPARAMS};
    D3D11_INFO_QUEUE_FILTER filter{};
    filter.AllowList = {1, application, 1, errors, 0, nullptr};
    filter.DenyList.NumIDs = 1;
    filter.DenyList.pIDList = denied;
    ASSERT_EQ(queue->AddRetrievalFilterEntries(&filter), S_OK);
    queue->AddMessage(D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED, D3D11_MESSAGE_SEVERITY_ERROR,
                      D3D11_MESSAGE_ID_SETPRIVATEDATA_CHANGINGPARAMS, "allowed, then denied by ID");
    queue->AddMessage(D3D11_MESSAGE_CATEGORY_MISCELLANEOUS, D3D11_MESSAGE_SEVERITY_ERROR, D3D11_MESSAGE_ID_UNKNOWN,
                      "an allowed severity in another category");
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, "passes");
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_WARNING, "an allowed category of another severity");
    EXPECT_EQ(queue->GetNumStoredMessages(), 4u);
    EXPECT_EQ(queue->GetNumStoredMessagesAllowedByRetrievalFilter(), 1u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"passes"}));
    queue->ClearRetrievalFilter();
    EXPECT_EQ(queue->GetNumStoredMessagesAllowedByRetrievalFilter(), 4u);
}

TEST_F(InfoQueueTest, CountLimitsOfZeroLowerAndNone) {
    for (const char* text : {"one", "two", "three"}) queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, text);
    ASSERT_EQ(queue->SetMessageCountLimit(1), S_OK);
    EXPECT_EQ(texts(), (std::vector<std::string>{"three"}));
    EXPECT_EQ(queue->GetNumMessagesDiscardedByMessageCountLimit(), 2u);
    ASSERT_EQ(queue->SetMessageCountLimit(0), S_OK);
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, "four");
    EXPECT_EQ(queue->GetNumStoredMessages(), 0u);
    EXPECT_EQ(queue->GetNumMessagesDiscardedByMessageCountLimit(), 4u);
    EXPECT_EQ(queue->GetNumMessagesAllowedByStorageFilter(), 4u);
    ASSERT_EQ(queue->SetMessageCountLimit(UINT64(-1)), S_OK);
    for (int i = 0; i < D3D11_INFO_QUEUE_DEFAULT_MESSAGE_COUNT_LIMIT + 1; ++i) {
        queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, "many");
    }
    EXPECT_EQ(queue->GetNumStoredMessages(), UINT64(D3D11_INFO_QUEUE_DEFAULT_MESSAGE_COUNT_LIMIT + 1));
}

TEST_F(InfoQueueTest, MessageBlockIsSizedToTheTextAndTooSmallBlocksAreRefused) {
    ASSERT_EQ(queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_INFO, "twelve chars"), S_OK);
    SIZE_T length = 0;
    ASSERT_EQ(queue->GetMessage(0, nullptr, &length), S_OK);
    EXPECT_EQ(length, sizeof(D3D11_MESSAGE) + 13);
    std::vector<char> block(length, '\x7F');
    auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
    SIZE_T small = length - 1;
    EXPECT_EQ(queue->GetMessage(0, message, &small), E_INVALIDARG);
    EXPECT_EQ(queue->GetMessage(0, message, nullptr), E_INVALIDARG);
    ASSERT_EQ(queue->GetMessage(0, message, &length), S_OK);
    EXPECT_EQ(message->DescriptionByteLength, 13u);
    EXPECT_STREQ(message->pDescription, "twelve chars");
    EXPECT_EQ(message->pDescription, block.data() + sizeof(D3D11_MESSAGE)) << "the text follows the structure";
}

TEST_F(InfoQueueTest, LayerMessagesPrintOnlyWhenStoredAndNotMuted) {
    D3D11_MESSAGE_SEVERITY errors[] = {D3D11_MESSAGE_SEVERITY_ERROR};
    D3D11_INFO_QUEUE_FILTER denyErrors{};
    denyErrors.DenyList.NumSeverities = 1;
    denyErrors.DenyList.pSeverityList = errors;
    const auto dropOne = [&] {
        ::testing::internal::CaptureStderr();
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY(999));
        return ::testing::internal::GetCapturedStderr();
    };
    queue->SetMuteDebugOutput(FALSE);
    EXPECT_NE(dropOne(), "");
    EXPECT_EQ(queue->GetNumStoredMessages(), 1u);
    queue->SetMuteDebugOutput(TRUE);
    EXPECT_EQ(dropOne(), "");
    EXPECT_EQ(queue->GetNumStoredMessages(), 2u);
    queue->SetMuteDebugOutput(FALSE);
    ASSERT_EQ(queue->PushStorageFilter(&denyErrors), S_OK);
    EXPECT_EQ(dropOne(), "") << "a message the storage filter denies is not printed either";
    EXPECT_EQ(queue->GetNumStoredMessages(), 2u);
    queue->SetMuteDebugOutput(TRUE);
}

TEST_F(InfoQueueTest, BreakingWithoutADebuggerCarriesOn) {
    ASSERT_EQ(queue->SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY_ERROR, TRUE), S_OK);
    ASSERT_EQ(queue->SetBreakOnCategory(D3D11_MESSAGE_CATEGORY_STATE_SETTING, TRUE), S_OK);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY(999));
    queue->AddApplicationMessage(D3D11_MESSAGE_SEVERITY_ERROR, "still running");
    EXPECT_EQ(queue->GetNumStoredMessages(), 2u);
}

TEST_F(InfoQueueTest, LayerMessagesCarryWindowsIdentifiersAndCategories) {
    ID3D11Buffer* buffer = nullptr;
    ASSERT_EQ(device->CreateBuffer(nullptr, nullptr, &buffer), E_INVALIDARG);
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(device->CreateTexture2D(nullptr, nullptr, &texture), E_INVALIDARG);
    ASSERT_EQ(queue->GetNumStoredMessages(), 2u);
    const auto stored = [&](UINT64 index) {
        SIZE_T length = 0;
        EXPECT_EQ(queue->GetMessage(index, nullptr, &length), S_OK);
        std::vector<char> block(length);
        auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
        EXPECT_EQ(queue->GetMessage(index, message, &length), S_OK);
        return std::make_tuple(message->ID, message->Category, message->Severity);
    };
    EXPECT_EQ(stored(0), std::make_tuple(D3D11_MESSAGE_ID_CREATEBUFFER_NULLDESC, D3D11_MESSAGE_CATEGORY_STATE_CREATION,
                                         D3D11_MESSAGE_SEVERITY_ERROR));
    EXPECT_EQ(stored(1), std::make_tuple(D3D11_MESSAGE_ID_CREATETEXTURE2D_NULLDESC,
                                         D3D11_MESSAGE_CATEGORY_STATE_CREATION, D3D11_MESSAGE_SEVERITY_ERROR));

    // A program silences one rule by its identifier and still hears the others.
    D3D11_MESSAGE_ID quiet[] = {D3D11_MESSAGE_ID_CREATEBUFFER_NULLDESC};
    D3D11_INFO_QUEUE_FILTER filter{};
    filter.DenyList.NumIDs = 1;
    filter.DenyList.pIDList = quiet;
    ASSERT_EQ(queue->AddStorageFilterEntries(&filter), S_OK);
    device->CreateBuffer(nullptr, nullptr, &buffer);
    device->CreateTexture2D(nullptr, nullptr, &texture);
    EXPECT_EQ(queue->GetNumStoredMessages(), 3u);
    EXPECT_EQ(queue->GetNumMessagesDeniedByStorageFilter(), 1u);
}

TEST_F(InfoQueueTest, CallsTheLayerDropsAreStoredAsErrors) {
    const ComRef<ID3D11DeviceContext1> context1 = query<ID3D11DeviceContext1>(context.get());
    D3D11_BUFFER_DESC desc{512, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
    const ComRef<ID3D11Buffer> bufferRef = adopt(buffer);
    // Ranges start at multiples of 16 constants.
    const UINT first[] = {8};
    const UINT count[] = {16};
    context1->PSSetConstantBuffers1(0, 1, &buffer, first, count);

    ASSERT_EQ(queue->GetNumStoredMessages(), 1u);
    SIZE_T length = 0;
    ASSERT_EQ(queue->GetMessage(0, nullptr, &length), S_OK);
    std::vector<char> block(length);
    auto* message = reinterpret_cast<D3D11_MESSAGE*>(block.data());
    ASSERT_EQ(queue->GetMessage(0, message, &length), S_OK);
    EXPECT_EQ(message->Severity, D3D11_MESSAGE_SEVERITY_ERROR);
    EXPECT_NE(std::string(message->pDescription).find("PSSetConstantBuffers1"), std::string::npos)
        << message->pDescription;
}

TEST_F(InfoQueueTest, DebugInterfaceKeepsItsSettings) {
    const ComRef<ID3D11Debug> debug = query<ID3D11Debug>(device.get());
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug->SetFeatureMask(D3D11_DEBUG_FEATURE_FLUSH_PER_RENDER_OP), S_OK);
    EXPECT_EQ(debug->GetFeatureMask(), UINT(D3D11_DEBUG_FEATURE_FLUSH_PER_RENDER_OP));
    EXPECT_EQ(debug->SetFeatureMask(0x20), E_INVALIDARG);
    EXPECT_EQ(debug->ValidateContext(context.get()), S_OK);
    EXPECT_EQ(debug->ReportLiveDeviceObjects(D3D11_RLDO_SUMMARY), S_OK);
}

}  // namespace
}  // namespace dxgi_test
