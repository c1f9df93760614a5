/*
 * Stores debug messages, filters them and decides which are printed. Messages come in by two
 * paths, from the layer's sink through the callback set in the constructor and from the program
 * through AddMessage, and both go through store, which applies the top storage filter, the
 * counters, the count limit and the break settings. Reading applies the top retrieval filter
 * afresh each time and removes nothing. One mutex guards all of this state except the mute flag,
 * which is atomic and read without it.
 */
#include "d3d11/debug/info_queue.h"

#include <cstdio>
#include <cstring>

#include "common/debugger.h"
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"

namespace platform::d3d11 {
namespace {

// The range test relies on the severities being consecutive values, with CORRUPTION the lowest and
// MESSAGE the highest.
bool knownSeverity(D3D11_MESSAGE_SEVERITY severity) {
    return severity >= D3D11_MESSAGE_SEVERITY_CORRUPTION && severity <= D3D11_MESSAGE_SEVERITY_MESSAGE;
}

bool knownCategory(D3D11_MESSAGE_CATEGORY category) {
    return category >= D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED && category <= D3D11_MESSAGE_CATEGORY_SHADER;
}

}  // namespace

InfoQueue::InfoQueue(Device& device) : DeviceFace(device) {
    // The layer's own reports (rejected and dropped calls, GL errors) arrive through its sink,
    // which prints those the queue stores unless its output is muted.
    device.debugLayer().setQueue([this](const DebugMessage& message) {
        // store must stay on the left: with the mute test first, a muted queue would skip the call
        // and lose the message instead of just not printing it.
        return store(message.category, message.severity, message.id, message.text) && !muted;
    });
}

// The callback holds this pointer, so it has to go before the members do. setQueue waits for a
// delivery in progress, and afterwards the layer prints every message itself.
InfoQueue::~InfoQueue() { device().debugLayer().setQueue(nullptr); }

// A null filter pushes an empty one, which passes everything. The entry is filled before it is
// pushed, so a rejected filter leaves the stack unchanged.
HRESULT InfoQueue::FilterStack::push(const D3D11_INFO_QUEUE_FILTER* filter) {
    MessageFilter entry;
    if (filter && !entry.add(*filter)) return E_INVALIDARG;
    filters.push_back(std::move(entry));
    return S_OK;
}

void InfoQueue::FilterStack::pop() {
    if (filters.size() > 1) {
        filters.pop_back();
    } else {
        // The last filter is emptied rather than removed, because top() on an empty vector would
        // be undefined. Popping at depth 1 therefore clears the filter and the depth stays 1.
        filters.back() = MessageFilter{};
    }
}

bool InfoQueue::store(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity, D3D11_MESSAGE_ID id,
                      const std::string& text) {
    bool breaks = false;
    {
        const std::lock_guard<std::mutex> guard(lock);
        // A denied message is only counted: it is not stored, does not break and, since the result
        // is false, is not printed.
        if (!storageFilters.top().passes(category, severity, id)) {
            ++deniedByStorage;
            return false;
        }
        ++allowedByStorage;
        // Read under the lock because the break settings can be changed from another thread; the
        // break itself waits until the lock is released.
        breaks = breaksOn(category, severity, id);
        // With a limit of 0 the message counts as both allowed and discarded, and it can still
        // break and be printed.
        if (countLimit == 0) {
            ++discardedByLimit;
        } else {
            // At the limit, new messages push the oldest out.
            if (messages.size() >= countLimit) {
                // Removing one is enough, since SetMessageCountLimit trims the queue whenever the
                // limit drops. With a limit of 2 and A, B stored, C pushes out A and leaves B, C.
                messages.pop_front();
                ++discardedByLimit;
            }
            messages.push_back(StoredMessage{category, severity, id, text});
        }
    }
    // Outside the lock, so a debugger stopped here can still ask the queue what it holds.
    if (breaks) breakIntoDebugger();
    return true;
}

// Any one of the three settings is enough to break. The caller must hold the lock.
bool InfoQueue::breaksOn(D3D11_MESSAGE_CATEGORY category, D3D11_MESSAGE_SEVERITY severity,
                         D3D11_MESSAGE_ID id) const {
    const auto set = [](const std::map<int, bool>& settings, int key) {
        const auto found = settings.find(key);
        // A key that was never set counts as switched off, the same as one set to false.
        return found != settings.end() && found->second;
    };
    return set(breakOnCategory, category) || set(breakOnSeverity, severity) || set(breakOnId, id);
}

// The pointers lead into the message queue, so the caller must hold the lock for as long as it
// uses them; removing a message would leave its pointer dangling. Each call walks all stored
// messages.
std::vector<const InfoQueue::StoredMessage*> InfoQueue::retrievable() const {
    std::vector<const StoredMessage*> passing;
    for (const StoredMessage& message : messages) {
        if (retrievalFilters.top().passes(message.category, message.severity, message.id)) passing.push_back(&message);
    }
    return passing;
}

// Needed because the program's messages do not pass through the layer's deliver, which prints the
// others. They carry no identifier name, so the line has no bracketed part.
void InfoQueue::echo(const DebugMessage& message) const {
    if (!muted) std::fprintf(stderr, "%s\n", printedLine(message).c_str());
}

HRESULT STDMETHODCALLTYPE InfoQueue::SetMessageCountLimit(UINT64 MessageCountLimit) {
    const std::lock_guard<std::mutex> guard(lock);
    countLimit = MessageCountLimit;
    // Lowering the limit drops the oldest at once and counts them as discarded: with 5 stored and
    // a new limit of 2, three go and the newest two stay.
    while (messages.size() > countLimit) {
        messages.pop_front();
        ++discardedByLimit;
    }
    return S_OK;
}

void STDMETHODCALLTYPE InfoQueue::ClearStoredMessages() {
    const std::lock_guard<std::mutex> guard(lock);
    // The allowed, denied and discarded counters keep their values.
    messages.clear();
}

HRESULT STDMETHODCALLTYPE InfoQueue::GetMessage(UINT64 MessageIndex, D3D11_MESSAGE* pMessage,
                                                SIZE_T* pMessageByteLength) {
    if (!pMessageByteLength) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    const std::vector<const StoredMessage*> passing = retrievable();
    // The index counts only messages that pass the retrieval filter. If an INFO and then an ERROR
    // are stored and the filter allows only ERROR, index 0 is the ERROR and index 1 is out of
    // range. A filter change or a dropped message between two calls can shift the indexes.
    if (MessageIndex >= passing.size()) return E_INVALIDARG;
    const StoredMessage& message = *passing[MessageIndex];
    // Includes the terminator, so the text "abc" takes 4 bytes, and the length reported in the
    // structure counts it too.
    const SIZE_T textBytes = message.text.size() + 1;
    const SIZE_T needed = sizeof(D3D11_MESSAGE) + textBytes;
    if (!pMessage) {
        *pMessageByteLength = needed;
        return S_OK;
    }
    // A block that is too small is left untouched, and so is the length; the needed size comes
    // only from a call with a null pMessage.
    if (*pMessageByteLength < needed) return E_INVALIDARG;
    // The description pointer leads into the caller's own block, so it stays valid after the queue
    // drops the message but not if the block is moved or freed.
    char* text = reinterpret_cast<char*>(pMessage + 1);
    std::memcpy(text, message.text.c_str(), textBytes);
    *pMessage = D3D11_MESSAGE{message.category, message.severity, message.id, text, textBytes};
    *pMessageByteLength = needed;
    return S_OK;
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetNumMessagesAllowedByStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    // Counts messages that passed the filter even if the limit has since discarded them, so it can
    // exceed the number stored.
    return allowedByStorage;
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetNumMessagesDeniedByStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    return deniedByStorage;
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetNumStoredMessages() {
    const std::lock_guard<std::mutex> guard(lock);
    return messages.size();
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetNumStoredMessagesAllowedByRetrievalFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    return retrievable().size();
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetNumMessagesDiscardedByMessageCountLimit() {
    const std::lock_guard<std::mutex> guard(lock);
    // Covers messages refused at a limit of 0, those pushed out by newer ones and those trimmed
    // when the limit was lowered.
    return discardedByLimit;
}

UINT64 STDMETHODCALLTYPE InfoQueue::GetMessageCountLimit() {
    const std::lock_guard<std::mutex> guard(lock);
    return countLimit;
}

HRESULT STDMETHODCALLTYPE InfoQueue::AddStorageFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) {
    if (!pFilter) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    // Extends only the filter on top of the stack. It applies to messages that arrive later; those
    // already stored stay.
    return storageFilters.top().add(*pFilter) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE InfoQueue::GetStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter, SIZE_T* pFilterByteLength) {
    const std::lock_guard<std::mutex> guard(lock);
    return storageFilters.top().copyOut(pFilter, pFilterByteLength);
}

void STDMETHODCALLTYPE InfoQueue::ClearStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    // Replaces the top filter with one that passes everything; the filters beneath it and the
    // depth stay the same.
    storageFilters.top() = MessageFilter{};
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushEmptyStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    return storageFilters.push(nullptr);
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushCopyOfStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    // The argument refers to an element of the same vector, which push_back handles even when it
    // has to reallocate.
    storageFilters.filters.push_back(storageFilters.top());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushStorageFilter(D3D11_INFO_QUEUE_FILTER* pFilter) {
    // Null has to be turned away here, because push would take it as a request for an empty
    // filter.
    if (!pFilter) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    return storageFilters.push(pFilter);
}

void STDMETHODCALLTYPE InfoQueue::PopStorageFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    storageFilters.pop();
}

UINT STDMETHODCALLTYPE InfoQueue::GetStorageFilterStackSize() {
    const std::lock_guard<std::mutex> guard(lock);
    // At least 1, as the stack starts with one empty filter and pop keeps the last.
    return UINT(storageFilters.filters.size());
}

HRESULT STDMETHODCALLTYPE InfoQueue::AddRetrievalFilterEntries(D3D11_INFO_QUEUE_FILTER* pFilter) {
    if (!pFilter) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    // Retrieval filters decide only what reading shows. A message hidden by one is still stored
    // and reappears once the filter is cleared or popped.
    return retrievalFilters.top().add(*pFilter) ? S_OK : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE InfoQueue::GetRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter,
                                                        SIZE_T* pFilterByteLength) {
    const std::lock_guard<std::mutex> guard(lock);
    return retrievalFilters.top().copyOut(pFilter, pFilterByteLength);
}

void STDMETHODCALLTYPE InfoQueue::ClearRetrievalFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    retrievalFilters.top() = MessageFilter{};
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushEmptyRetrievalFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    return retrievalFilters.push(nullptr);
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushCopyOfRetrievalFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    retrievalFilters.filters.push_back(retrievalFilters.top());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InfoQueue::PushRetrievalFilter(D3D11_INFO_QUEUE_FILTER* pFilter) {
    if (!pFilter) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    return retrievalFilters.push(pFilter);
}

void STDMETHODCALLTYPE InfoQueue::PopRetrievalFilter() {
    const std::lock_guard<std::mutex> guard(lock);
    retrievalFilters.pop();
}

UINT STDMETHODCALLTYPE InfoQueue::GetRetrievalFilterStackSize() {
    const std::lock_guard<std::mutex> guard(lock);
    return UINT(retrievalFilters.filters.size());
}

HRESULT STDMETHODCALLTYPE InfoQueue::AddMessage(D3D11_MESSAGE_CATEGORY Category, D3D11_MESSAGE_SEVERITY Severity,
                                                D3D11_MESSAGE_ID ID, LPCSTR pDescription) {
    // The null test must come before store, which builds a std::string from the text. The
    // identifier is not checked.
    if (!pDescription || !knownCategory(Category) || !knownSeverity(Severity)) return E_INVALIDARG;
    // A message the storage filter denies still yields S_OK; it is just neither stored nor
    // printed. If it is set to break, the program stops in store, before the line is printed.
    if (store(Category, Severity, ID, pDescription)) echo(DebugMessage{ID, Category, Severity, pDescription});
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InfoQueue::AddApplicationMessage(D3D11_MESSAGE_SEVERITY Severity, LPCSTR pDescription) {
    return AddMessage(D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED, Severity, D3D11_MESSAGE_ID_STRING_FROM_APPLICATION,
                      pDescription);
}

HRESULT STDMETHODCALLTYPE InfoQueue::SetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category, BOOL bEnable) {
    if (!knownCategory(Category)) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    // Any nonzero BOOL switches the break on. Switching it off keeps an entry holding false, which
    // reads the same as no entry.
    breakOnCategory[Category] = bEnable != FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InfoQueue::SetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity, BOOL bEnable) {
    if (!knownSeverity(Severity)) return E_INVALIDARG;
    const std::lock_guard<std::mutex> guard(lock);
    breakOnSeverity[Severity] = bEnable != FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE InfoQueue::SetBreakOnID(D3D11_MESSAGE_ID ID, BOOL bEnable) {
    const std::lock_guard<std::mutex> guard(lock);
    // Identifiers have no range check, so the layer's own, which start at kLayerMessageIdStart,
    // can be set to break as well.
    breakOnId[ID] = bEnable != FALSE;
    return S_OK;
}

BOOL STDMETHODCALLTYPE InfoQueue::GetBreakOnCategory(D3D11_MESSAGE_CATEGORY Category) {
    const std::lock_guard<std::mutex> guard(lock);
    // find is used because operator[] would add an entry just by asking.
    const auto found = breakOnCategory.find(Category);
    return found != breakOnCategory.end() && found->second ? TRUE : FALSE;
}

BOOL STDMETHODCALLTYPE InfoQueue::GetBreakOnSeverity(D3D11_MESSAGE_SEVERITY Severity) {
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = breakOnSeverity.find(Severity);
    return found != breakOnSeverity.end() && found->second ? TRUE : FALSE;
}

BOOL STDMETHODCALLTYPE InfoQueue::GetBreakOnID(D3D11_MESSAGE_ID ID) {
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = breakOnId.find(ID);
    return found != breakOnId.end() && found->second ? TRUE : FALSE;
}

// Mutes printing only; messages are still stored, counted and able to break.
void STDMETHODCALLTYPE InfoQueue::SetMuteDebugOutput(BOOL bMute) { muted = bMute != FALSE; }


BOOL STDMETHODCALLTYPE InfoQueue::GetMuteDebugOutput() { return muted ? TRUE : FALSE; }

}  // namespace platform::d3d11
