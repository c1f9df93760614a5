// The message sink of the debug layer. A device created with D3D11_CREATE_DEVICE_DEBUG reports
// every call it rejects or drops here, naming a row of the message catalogue and passing the
// row's arguments; the message goes to the device's info queue, which stores it and decides
// whether it is also written to standard error (as Windows writes it to the debugger's output),
// and to whoever else observes the sink. A device created without the flag owns a disabled sink,
// which says nothing and formats nothing.
#pragma once

#include <windef.h>

#include <atomic>
#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "d3d11/debug/message_catalogue.h"

namespace platform::d3d11 {

struct DebugMessage {
    D3D11_MESSAGE_ID id;
    D3D11_MESSAGE_CATEGORY category;
    D3D11_MESSAGE_SEVERITY severity;
    std::string text;
    // The identifier's name as the output shows it; null for a program's own messages.
    const char* idName = nullptr;
};

class DebugLayer {
public:
    using Observer = std::function<void(const DebugMessage&)>;
    // Takes each message first; returns whether it is written to standard error.
    using Queue = std::function<bool(const DebugMessage&)>;

    explicit DebugLayer(bool enabled) : on(enabled) {}
    DebugLayer(const DebugLayer&) = delete;
    DebugLayer& operator=(const DebugLayer&) = delete;

    bool enabled() const { return on; }

    // Reports the row with its arguments.
    template <Message row, typename... Args>
    void report(MessageTag<row>, Args... arguments) {
        static_assert(message_format::acceptsArguments<Args...>(messageInfo(row).format),
                      "the arguments do not match the message's format");
        if (on) emit(row, nullptr, arguments...);
    }

    // Reports why a call fails, the text ending in "; returning <code>", and returns the code,
    // so a rejection reads `return debug.fail(E_INVALIDARG, msg::CreateBufferNullDesc)`.
    template <Message row, typename... Args>
    HRESULT fail(HRESULT code, MessageTag<row>, Args... arguments) {
        static_assert(message_format::acceptsArguments<Args...>(messageInfo(row).format),
                      "the arguments do not match the message's format");
        if (on) emit(row, &code, arguments...);
        return code;
    }

    // The device's info queue, which sees every message before it is printed.
    void setQueue(Queue queue);

    // An observer sees every message reported from then on. The returned number removes it.
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    void emit(Message row, const HRESULT* code, ...);
    void deliver(DebugMessage& message, const HRESULT* code);

    const bool on;
    std::mutex observersLock;
    Queue queue;
    std::vector<std::pair<int, Observer>> observers;
    int nextObserverId = 1;
};

// One message as it is written to standard error, in the shape of Windows' debugger output:
// "D3D11 ERROR: <text> [ STATE_CREATION ERROR #69: CREATEBUFFER_INVALIDARG_RETURN ]".
std::string printedLine(const DebugMessage& message);

}  // namespace platform::d3d11
