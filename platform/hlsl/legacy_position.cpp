#include "hlsl/legacy_position.h"

#include <set>
#include <string>

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kOpVariable = 59;
constexpr std::uint32_t kOpDecorate = 71;
constexpr std::uint32_t kOpDecorateString = 5632;
constexpr std::uint32_t kDecorationBuiltIn = 11;
constexpr std::uint32_t kDecorationLocation = 30;
constexpr std::uint32_t kDecorationHlslSemantic = 5635;
constexpr std::uint32_t kBuiltInPosition = 0;
constexpr std::uint32_t kStorageOutput = 3;

std::string literalString(const std::vector<std::uint32_t>& words, std::size_t from, std::size_t end) {
    std::string text;
    for (std::size_t i = from; i < end; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            const char c = static_cast<char>(words[i] >> (8 * byte));
            if (c == '\0') return text;
            text += c;
        }
    }
    return text;
}

}  // namespace

bool positionFromLegacySemantic(std::vector<std::uint32_t>& words) {
    std::set<std::uint32_t> outputs;
    std::set<std::uint32_t> named;
    bool hasPosition = false;
    for (std::size_t at = 5; at < words.size();) {
        const std::uint32_t count = words[at] >> 16;
        const std::uint32_t opcode = words[at] & 0xffff;
        if (count == 0 || count > words.size() - at) return false;
        if (opcode == kOpVariable && count >= 4 && words[at + 3] == kStorageOutput) outputs.insert(words[at + 2]);
        if (opcode == kOpDecorateString && count >= 4 && words[at + 2] == kDecorationHlslSemantic) {
            const std::string semantic = literalString(words, at + 3, at + count);
            if (semantic == "POSITION" || semantic == "POSITION0") named.insert(words[at + 1]);
        }
        if (opcode == kOpDecorate && count >= 4 && words[at + 2] == kDecorationBuiltIn &&
            words[at + 3] == kBuiltInPosition) {
            hasPosition = true;
        }
        at += count;
    }
    if (hasPosition) return true;  // the shader writes SV_Position itself
    for (std::size_t at = 5; at < words.size(); at += words[at] >> 16) {
        const std::uint32_t count = words[at] >> 16;
        if ((words[at] & 0xffff) == kOpDecorate && count == 4 && words[at + 2] == kDecorationLocation &&
            named.count(words[at + 1]) && outputs.count(words[at + 1])) {
            words[at + 2] = kDecorationBuiltIn;
            words[at + 3] = kBuiltInPosition;
            return true;
        }
    }
    return true;
}

}  // namespace platform::hlsl
