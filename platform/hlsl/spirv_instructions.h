// The instructions of a SPIR-V module as word ranges, for the passes that edit the SPIR-V the
// bytecode translator writes before it is validated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::hlsl::spirv {

constexpr std::size_t kHeaderWords = 5;
constexpr std::uint32_t kMagic = 0x07230203;

struct Instruction {
    std::size_t at = 0;  // word offset
    std::uint32_t opcode = 0;
    std::uint32_t count = 0;  // words, the first included
};

// Nothing unless the words start with SPIR-V's header and every instruction's length is at least
// one word and ends inside the module.
std::optional<std::vector<Instruction>> instructionsOf(const std::vector<std::uint32_t>& words);

}  // namespace platform::hlsl::spirv
