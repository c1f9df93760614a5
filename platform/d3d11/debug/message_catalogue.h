// Every message the debug layer reports, one row each: the name call sites use, the
// D3D11_MESSAGE_ID programs filter on (Windows' own where its debug layer checks the same rule,
// otherwise one of the layer's own above Windows' range), the category, the severity and the
// printf format of the text. Call sites name a row and pass the format's arguments; the
// arguments are checked against the format when the call site is compiled.
#pragma once

#include <d3d11.h>

#include "d3d11/debug/message_format.h"
#include "d3d11/debug/message_list.h"

namespace platform::d3d11 {

// The first of the identifiers the layer gives its own rules, well above every range Windows
// has used (D3D11_MESSAGE_ID_D3D11_5_MESSAGES_END is 3146283).
constexpr int kLayerMessageIdStart = 0x10000000;

enum class Message : int {
#define TESSERA_MESSAGE(name, id, category, severity, format) name,
    TESSERA_D3D11_MESSAGES(TESSERA_MESSAGE)
#undef TESSERA_MESSAGE
    Count
};

struct MessageInfo {
    D3D11_MESSAGE_ID id;
    D3D11_MESSAGE_CATEGORY category;
    D3D11_MESSAGE_SEVERITY severity;
    const char* format;
    // The identifier's name as a debugger shows it: Windows' without its D3D11_MESSAGE_ID_
    // prefix, or the row's own name.
    const char* idName;
};

namespace catalogue_detail {

// Rows whose identifier column reads LAYER take the next identifier of the layer's own range.
constexpr int LAYER = -1;

constexpr D3D11_MESSAGE_ID resolve(int id, Message row) {
    return D3D11_MESSAGE_ID(id == LAYER ? kLayerMessageIdStart + int(row) : id);
}

constexpr const char* nameOf(const char* idText, const char* rowName) {
    // "LAYER" names the row; "D3D11_MESSAGE_ID_X" is shown as "X".
    if (idText[0] == 'L') return rowName;
    constexpr std::size_t prefix = sizeof("D3D11_MESSAGE_ID_") - 1;
    return idText + prefix;
}

constexpr MessageInfo kRows[] = {
#define TESSERA_MESSAGE(name, id, category, severity, format)                                              \
    {resolve(id, Message::name), D3D11_MESSAGE_CATEGORY_##category, D3D11_MESSAGE_SEVERITY_##severity, format, \
     nameOf(#id, #name)},
    TESSERA_D3D11_MESSAGES(TESSERA_MESSAGE)
#undef TESSERA_MESSAGE
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == std::size_t(Message::Count));

}  // namespace catalogue_detail

constexpr const MessageInfo& messageInfo(Message message) { return catalogue_detail::kRows[int(message)]; }

// The row a call site names: `debug.report(msg::DrawWithoutProgram, "Draw")`. A tag type
// per row carries the row into the reporting template, where its format is checked.
template <Message row>
struct MessageTag {
    static constexpr Message message = row;
};

namespace msg {
#define TESSERA_MESSAGE(name, id, category, severity, format) constexpr MessageTag<Message::name> name{};
TESSERA_D3D11_MESSAGES(TESSERA_MESSAGE)
#undef TESSERA_MESSAGE
}  // namespace msg

}  // namespace platform::d3d11
