// The fields of the token format's words that programs rewriting a token stream read and write:
// the opcode token's opcode, length and test bit, and the operand types they name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::hlsl::tpf {

using Tokens = std::vector<std::uint32_t>;

constexpr std::size_t kHeaderTokens = 2;  // the version and the length
constexpr std::uint32_t kOpcodeMask = 0x7FF;
constexpr std::uint32_t kTestNonZero = 1u << 18;  // the _nz form of a conditional instruction
constexpr std::uint32_t kExtended = 1u << 31;

// Operand types, bits 12-19 of an operand token.
constexpr std::uint32_t kTempOperand = 0, kImmediate32Operand = 4, kLabelOperand = 10, kNullOperand = 13;

constexpr std::uint32_t opcodeOf(std::uint32_t token) { return token & kOpcodeMask; }
constexpr std::uint32_t withOpcode(std::uint32_t token, std::uint32_t opcode) { return (token & ~kOpcodeMask) | opcode; }
// An opcode token of an instruction `length` tokens long, the opcode token included.
constexpr std::uint32_t instructionToken(std::uint32_t opcode, std::uint32_t length) { return opcode | length << 24; }

}  // namespace platform::hlsl::tpf
