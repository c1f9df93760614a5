// The assembler's table of mnemonics: each name fxc lists, its opcode in the token format, how
// many of its leading operands are destinations, and how the rest of its line is read.
#pragma once

#include <cstdint>
#include <string_view>

namespace tpf_test {

enum class Syntax : std::uint8_t {
    Instruction,  // destinations, then sources
    GlobalFlags,
    ConstantBuffer,
    Sampler,
    TypedResource,  // dcl_resource_<dimension>, dcl_uav_typed_<dimension>
    RawResource,
    StructuredResource,
    RawGroupShared,
    StructuredGroupShared,
    Count,         // one count token: dcl_temps, dcl_maxout, ...
    OpcodeCount,   // the count in the opcode token: the control point counts
    IndexableTemp,
    ThreadGroup,
    Input,          // dcl_input, dcl_output, dcl_stream: one operand
    PixelInput,     // interpolation, operand
    SystemValue,    // operand, name
    PixelSystemValue,  // interpolation, operand, name
    InputPrimitive,
    OutputTopology,
    TessellatorDomain,
    TessellatorPartitioning,
    TessellatorOutput,
    MaxTessFactor,
    IndexRange,
    ImmediateConstantBuffer,
};

struct Mnemonic {
    std::string_view name;
    std::uint32_t opcode;
    std::uint8_t destinations;
    Syntax syntax;
};

// The longest name that starts `text` and is followed by its end, '_' or '(' ; null when none.
const Mnemonic* findMnemonic(std::string_view text);

}  // namespace tpf_test
