#include "d3d11/debug/debug_layer.h"

#include <algorithm>
#include <cstdio>

#include <winerror.h>

namespace platform::d3d11 {
namespace {

std::string codeName(HRESULT code) {
    switch (code) {
    case E_INVALIDARG: return "E_INVALIDARG";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case E_FAIL: return "E_FAIL";
    default: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
        return hex;
    }
    }
}

}  // namespace

void DebugLayer::report(DebugSeverity severity, const char* format, ...) {
    if (!on) return;
    va_list arguments;
    va_start(arguments, format);
    reportV(severity, format, arguments);
    va_end(arguments);
}

void DebugLayer::reportV(DebugSeverity severity, const char* format, va_list arguments) {
    if (!on) return;
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) return;
    DebugMessage message{severity, std::string(static_cast<size_t>(length), '\0')};
    std::vsnprintf(message.text.data(), message.text.size() + 1, format, arguments);

    std::fprintf(stderr, "%s\n", message.text.c_str());
    std::lock_guard<std::mutex> hold(observersLock);
    for (const auto& [id, observer] : observers) observer(message);
}

HRESULT DebugLayer::fail(HRESULT code, const char* format, ...) {
    if (!on) return code;
    const std::string withCode = std::string(format) + "; returning " + codeName(code);
    va_list arguments;
    va_start(arguments, format);
    reportV(DebugSeverity::Error, withCode.c_str(), arguments);
    va_end(arguments);
    return code;
}

int DebugLayer::addObserver(Observer observer) {
    std::lock_guard<std::mutex> hold(observersLock);
    const int id = nextObserverId++;
    observers.emplace_back(id, std::move(observer));
    return id;
}

void DebugLayer::removeObserver(int id) {
    std::lock_guard<std::mutex> hold(observersLock);
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    observers.end());
}

}  // namespace platform::d3d11
