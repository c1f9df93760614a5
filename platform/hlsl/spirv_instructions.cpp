#include "hlsl/spirv_instructions.h"

namespace platform::hlsl::spirv {

std::optional<std::vector<Instruction>> instructionsOf(const std::vector<std::uint32_t>& words) {
    if (words.size() < kHeaderWords || words[0] != kMagic) return std::nullopt;
    std::vector<Instruction> instructions;
    for (std::size_t at = kHeaderWords; at < words.size();) {
        const std::uint32_t count = words[at] >> 16;
        if (count == 0 || count > words.size() - at) return std::nullopt;
        instructions.push_back({at, words[at] & 0xFFFFu, count});
        at += count;
    }
    return instructions;
}

}  // namespace platform::hlsl::spirv
