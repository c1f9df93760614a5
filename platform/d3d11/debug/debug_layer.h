// The message sink of the debug layer. A device created with D3D11_CREATE_DEVICE_DEBUG reports
// every call it rejects or drops here, one line naming the call, the argument and the rule;
// the line goes to standard error and to whoever observes the sink (an info queue stores them).
// A device created without the flag owns a disabled sink, which says nothing.
#pragma once

#include <windef.h>

#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::d3d11 {

// In the order of D3D11_MESSAGE_SEVERITY, so an info queue can hand the value out as it is.
enum class DebugSeverity : int { Corruption = 0, Error = 1, Warning = 2, Info = 3, Message = 4 };

struct DebugMessage {
    DebugSeverity severity;
    std::string text;
};

class DebugLayer {
public:
    using Observer = std::function<void(const DebugMessage&)>;

    explicit DebugLayer(bool enabled) : on(enabled) {}
    DebugLayer(const DebugLayer&) = delete;
    DebugLayer& operator=(const DebugLayer&) = delete;

    bool enabled() const { return on; }

    // Formats one message as printf does; nothing happens (not even the formatting) when the
    // layer is off.
    void report(DebugSeverity severity, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void reportV(DebugSeverity severity, const char* format, va_list arguments);
    // Reports why a call fails, as an error ending in "; returning <code>", and returns the code,
    // so a rejection reads `return debug.fail(E_INVALIDARG, "...")`.
    HRESULT fail(HRESULT code, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // An observer sees every message reported from then on, after it is printed. The returned
    // number removes it again.
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    const bool on;
    std::mutex observersLock;
    std::vector<std::pair<int, Observer>> observers;
    int nextObserverId = 1;
};

}  // namespace platform::d3d11
