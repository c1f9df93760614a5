#include "header_output.h"

#include <cstdio>

namespace fxc {

std::string headerText(const std::vector<std::uint8_t>& blob, const std::string& variableName,
                       const std::string& listing) {
    constexpr std::size_t kBytesPerLine = 8;
    std::string text = "#if 0\n" + listing + "#endif\n\nconst BYTE " + variableName + "[] =\n{\n";
    for (std::size_t i = 0; i < blob.size(); ++i) {
        char value[8];
        std::snprintf(value, sizeof value, "%3u", unsigned(blob[i]));
        text += (i % kBytesPerLine == 0 ? "    " : " ");
        text += value;
        if (i + 1 < blob.size()) text += ",";
        if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == blob.size()) text += "\n";
    }
    text += "};\n";
    return text;
}

}  // namespace fxc
