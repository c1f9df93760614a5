// ID3D11InfoQueue of a device created with D3D11_CREATE_DEVICE_DEBUG: stores the messages that
// pass its storage filter (the application's own, and the layer's from the device's debug-layer
// sink, whose output it gates), up to a count limit beyond which the oldest go, and hands out
// those that pass its retrieval filter. A stored message whose category, severity or identifier
// is set to break on stops the program in its debugger, as __debugbreak does; without a
// debugger attached nothing happens.
#pragma once

#include <d3d11.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "d3d11/device/device_face.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/debug/message_filter.h"

namespace platform::d3d11 {

class InfoQueue final : public DeviceFace<ID3D11InfoQueue> {
public:
    explicit InfoQueue(Device& device);
    ~InfoQueue() override;

    // Offers a message to the queue, as the layer reports one; true when it passes the storage
    // filter (and is stored, unless the count limit is 0).
    bool store(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity, D3D11_MESSAGE_ID id,
               const std::string& text);

    HRESULT STDMETHODCALLTYPE SetMessageCountLimit(UINT64 MessageCountLimit) override;
    void STDMETHODCALLTYPE ClearStoredMessages() override;
    // The two-call protocol: a null pMessage asks for the byte length; the text follows the
    // structure in the same block.
    HRESULT STDMETHODCALLTYPE GetMessage(UINT64 MessageIndex, D3D11_MESSAGE* pMessage,
                                         SIZE_T* pMessageByteLength) override;
    UINT64 STDMETHODCALLTYPE GetNumMessagesAllowedByStorageFilter() override;
    UINT64 STDMETHODCALLTYPE GetNumMessagesDeniedByStorageFilter() override;
    UINT64 STDMETHODCALLTYPE GetNumStoredMessages() override;
    UINT64 STDMETHODCALLTYPE GetNumStoredMessagesAllowedByRetrievalFilter() override;
    UINT64 STDMETHODCALLTYPE GetNumMessagesDiscardedByMessageCountLimit() override;
    UINT64 STDMETHODCALLTYPE GetMessageCountLimit() override;
    HRESULT STDMETHODCALLTYPE AddStorageFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) override;
    HRESULT STDMETHODCALLTYPE GetStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter, SIZE_T* pFilterByteLength) override;
    void STDMETHODCALLTYPE ClearStorageFilter() override;
    HRESULT STDMETHODCALLTYPE PushEmptyStorageFilter() override;
    HRESULT STDMETHODCALLTYPE PushCopyOfStorageFilter() override;
    HRESULT STDMETHODCALLTYPE PushStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter) override;
    void STDMETHODCALLTYPE PopStorageFilter() override;
    UINT STDMETHODCALLTYPE GetStorageFilterStackSize() override;
    HRESULT STDMETHODCALLTYPE AddRetrievalFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) override;
    HRESULT STDMETHODCALLTYPE GetRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter,
                                                 SIZE_T* pFilterByteLength) override;
    void STDMETHODCALLTYPE ClearRetrievalFilter() override;
    HRESULT STDMETHODCALLTYPE PushEmptyRetrievalFilter() override;
    HRESULT STDMETHODCALLTYPE PushCopyOfRetrievalFilter() override;
    HRESULT STDMETHODCALLTYPE PushRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter) override;
    void STDMETHODCALLTYPE PopRetrievalFilter() override;
    UINT STDMETHODCALLTYPE GetRetrievalFilterStackSize() override;
    HRESULT STDMETHODCALLTYPE AddMessage(D3D11_MESSAGE_CATEGORY Category, D3D11_MESSAGE_SEVERITY Severity,
                                         D3D11_MESSAGE_ID ID, LPCSTR pDescription) override;
    HRESULT STDMETHODCALLTYPE AddApplicationMessage(D3D11_MESSAGE_SEVERITY Severity, LPCSTR pDescription) override;
    HRESULT STDMETHODCALLTYPE SetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category, BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity, BOOL bEnable) override;
    HRESULT STDMETHODCALLTYPE SetBreakOnID(D3D11_MESSAGE_ID ID, BOOL bEnable) override;
    BOOL STDMETHODCALLTYPE GetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category) override;
    BOOL STDMETHODCALLTYPE GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity) override;
    BOOL STDMETHODCALLTYPE GetBreakOnID(D3D11_MESSAGE_ID ID) override;
    void STDMETHODCALLTYPE SetMuteDebugOutput(BOOL bMute) override;
    BOOL STDMETHODCALLTYPE GetMuteDebugOutput() override;

private:
    struct StoredMessage {
        D3D11_MESSAGE_CATEGORY category;
        D3D11_MESSAGE_SEVERITY severity;
        D3D11_MESSAGE_ID id;
        std::string text;
    };
    // A stack of filters whose top applies; it never runs empty.
    struct FilterStack {
        std::vector<MessageFilter> filters{MessageFilter{}};
        const MessageFilter& top() const { return filters.back(); }
        MessageFilter& top() { return filters.back(); }
        HRESULT push(const D3D11_INFO_QUEUE_FILTER* filter);
        void pop();
    };

    bool breaksOn(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity, D3D11_MESSAGE_ID id) const;
    // Messages that pass the retrieval filter, in the order they were stored.
    std::vector<const StoredMessage*> retrievable() const;
    // Writes an application's stored message to standard error, as it goes to the debugger's
    // output.
    void echo(const DebugMessage& message) const;

    mutable std::mutex lock;
    std::deque<StoredMessage> messages;
    UINT64 countLimit = D3D11_INFO_QUEUE_DEFAULT_MESSAGE_COUNT_LIMIT;
    UINT64 allowedByStorage = 0;
    UINT64 deniedByStorage = 0;
    UINT64 discardedByLimit = 0;
    FilterStack storageFilters;
    FilterStack retrievalFilters;
    std::map<int, bool> breakOnCategory, breakOnSeverity, breakOnId;
    std::atomic<bool> muted{false};
};

}  // namespace platform::d3d11
