/*
 * Turns a row of the message catalogue into text and hands it on. emit formats the row, and
 * deliver adds the failure code, offers the message to the queue, prints it if the queue agrees,
 * then calls the observers. One mutex guards the queue and the observer list and stays held while
 * they run, so a callback must not report, register or unregister on the same layer.
 */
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
        // Ten characters and the terminator fit in the 16 bytes. The cast is there because HRESULT
        // is signed: 0x887A0004 is negative as a long but prints as 0x887A0004.
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
        return hex;
    }
    }
}

const char* severityName(D3D11_MESSAGE_SEVERITY severity) {
    switch (severity) {
    case D3D11_MESSAGE_SEVERITY_CORRUPTION: return "CORRUPTION";
    case D3D11_MESSAGE_SEVERITY_ERROR: return "ERROR";
    case D3D11_MESSAGE_SEVERITY_WARNING: return "WARNING";
    case D3D11_MESSAGE_SEVERITY_INFO: return "INFO";
    default: return "MESSAGE";
    }
}

const char* categoryName(D3D11_MESSAGE_CATEGORY category) {
    switch (category) {
    case D3D11_MESSAGE_CATEGORY_APPLICATION_DEFINED: return "APPLICATION_DEFINED";
    case D3D11_MESSAGE_CATEGORY_MISCELLANEOUS: return "MISCELLANEOUS";
    case D3D11_MESSAGE_CATEGORY_INITIALIZATION: return "INITIALIZATION";
    case D3D11_MESSAGE_CATEGORY_CLEANUP: return "CLEANUP";
    case D3D11_MESSAGE_CATEGORY_COMPILATION: return "COMPILATION";
    case D3D11_MESSAGE_CATEGORY_STATE_CREATION: return "STATE_CREATION";
    case D3D11_MESSAGE_CATEGORY_STATE_SETTING: return "STATE_SETTING";
    case D3D11_MESSAGE_CATEGORY_STATE_GETTING: return "STATE_GETTING";
    case D3D11_MESSAGE_CATEGORY_RESOURCE_MANIPULATION: return "RESOURCE_MANIPULATION";
    case D3D11_MESSAGE_CATEGORY_EXECUTION: return "EXECUTION";
    case D3D11_MESSAGE_CATEGORY_SHADER: return "SHADER";
    }
    return "MISCELLANEOUS";
}

std::string formatted(const char* format, va_list arguments) {
    va_list measuring;
    // The measuring pass uses up the list it reads, so it works on a copy and leaves the original
    // for the writing pass.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A negative length means the format failed, and the result is then an empty string.
    std::string text(std::size_t(std::max(length, 0)), '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

}  // namespace

std::string printedLine(const DebugMessage& message) {
    std::string line = std::string("D3D11 ") + severityName(message.severity) + ": " + message.text;
    // Messages without an identifier name end after their text, with no bracketed part.
    if (message.idName) {
        line += std::string(" [ ") + categoryName(message.category) + " " + severityName(message.severity) + " #" +
                std::to_string(int(message.id)) + ": " + message.idName + " ]";
    }
    return line;
}

void DebugLayer::emit(Message row, const HRESULT* code, ...) {
    const MessageInfo& info = messageInfo(row);
    va_list arguments;
    va_start(arguments, code);
    DebugMessage message{info.id, info.category, info.severity, formatted(info.format, arguments), info.idName};
    va_end(arguments);
    deliver(message, code);
}

void DebugLayer::deliver(DebugMessage& message, const HRESULT* code) {
    if (code) message.text += "; returning " + codeName(*code);
    std::lock_guard<std::mutex> hold(observersLock);
    // With no queue set, every message is printed. The queue's answer affects printing only;
    // observers are called even for messages it turned down.
    const bool printed = queue ? queue(message) : true;
    if (printed) std::fprintf(stderr, "%s\n", printedLine(message).c_str());
    for (const auto& [id, observer] : observers) observer(message);
}

void DebugLayer::setQueue(Queue taker) {
    // Waits for a delivery in progress, so once this returns the previous queue is no longer
    // called and its owner may go away.
    std::lock_guard<std::mutex> hold(observersLock);
    queue = std::move(taker);
}

int DebugLayer::addObserver(Observer observer) {
    std::lock_guard<std::mutex> hold(observersLock);
    // Numbers start at 1 and are not reused after a removal, so an old number cannot remove a
    // later observer.
    const int id = nextObserverId++;
    observers.emplace_back(id, std::move(observer));
    return id;
}

void DebugLayer::removeObserver(int id) {
    std::lock_guard<std::mutex> hold(observersLock);
    // An unknown number matches nothing and leaves the list as it was.
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    observers.end());
}

}  // namespace platform::d3d11
