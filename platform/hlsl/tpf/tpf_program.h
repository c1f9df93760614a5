// A shader model 4 or 5 program as the SHDR and SHEX parts of a DXBC container hold it, in the
// token format: a version token, the program's length, then declarations and instructions,
// each an opcode token (its length and controls), optional extended opcode tokens, then its
// operands (a token, optional extended operand tokens, up to three indices, immediate values)
// and, for some declarations, plain tokens (counts, names, strides, return types).
//
// decode() reads every token of such a program and checks it against the part's size and the
// format's encodings before anything uses it, so a hostile part yields an error, never a read
// outside the part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::hlsl::tpf {

// Program types of the version token, as D3D11_SHADER_VERSION_TYPE numbers them.
enum ProgramType : std::uint32_t { kPixel = 0, kVertex = 1, kGeometry = 2, kHull = 3, kDomain = 4, kCompute = 5 };

enum class SelectionMode : std::uint8_t { Mask = 0, Swizzle = 1, Select1 = 2 };

struct OperandIndex {
    std::optional<std::uint64_t> immediate;
    std::optional<std::uint32_t> relative;  // the operand, in Program::relativeOperands
};

struct Operand {
    std::uint32_t type = 0;
    std::uint8_t components = 0;  // 0, 1 or 4
    SelectionMode selectionMode = SelectionMode::Mask;
    std::uint8_t selection = 0;  // the mask, the swizzle (2 bits a component) or the selected component
    std::uint8_t modifier = 0;   // 1 negate, 2 absolute value, 3 both
    std::uint8_t indexCount = 0;
    OperandIndex indices[3];
    std::uint32_t values[8] = {};  // a 32-bit immediate's components, or a 64-bit one's two words each
    std::uint8_t valueCount = 0;
};

struct Instruction {
    std::uint32_t opcode = 0;
    std::uint32_t token = 0;  // the opcode token, whose bits 11 to 23 hold the opcode's controls
    std::vector<std::uint32_t> extended;  // extended opcode tokens
    std::vector<Operand> operands;
    std::vector<std::uint32_t> literals;  // the declaration's plain tokens, or a custom-data block's contents
};

struct Program {
    ProgramType type = kVertex;
    std::uint32_t major = 0, minor = 0;
    std::vector<Instruction> instructions;
    std::vector<Operand> relativeOperands;  // the registers that indices are relative to
};

struct Decoded {
    std::optional<Program> program;
    std::string error;  // what is wrong where, when there is no program
};

// Of a SHDR or SHEX part's bytes.
Decoded decode(const std::uint8_t* data, std::size_t size);

}  // namespace platform::hlsl::tpf
