#include "win32/text/system_messages.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform::win32 {
namespace {

struct Message {
    DWORD code;
    const char* text;
};

const Message kMessages[] = {
#include "system_error_messages.inc"
};

const std::vector<Message>& sortedMessages() {
    static const std::vector<Message> messages = [] {
        std::vector<Message> sorted(std::begin(kMessages), std::end(kMessages));
        std::sort(sorted.begin(), sorted.end(), [](const Message& a, const Message& b) { return a.code < b.code; });
        return sorted;
    }();
    return messages;
}

const char* find(DWORD code) {
    const std::vector<Message>& messages = sortedMessages();
    const auto found = std::lower_bound(messages.begin(), messages.end(), code,
                                        [](const Message& message, DWORD wanted) { return message.code < wanted; });
    return found != messages.end() && found->code == code ? found->text : nullptr;
}

}  // namespace

const char* systemMessage(DWORD code) {
    if (const char* text = find(code)) return text;
    if (HRESULT_FACILITY(code) == FACILITY_WIN32 && (code & 0x80000000u)) return find(HRESULT_CODE(code));
    return nullptr;
}

}  // namespace platform::win32
