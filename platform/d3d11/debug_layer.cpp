#include "d3d11/debug_layer.h"

#include <algorithm>
#include <cstdio>

namespace platform::d3d11 {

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
