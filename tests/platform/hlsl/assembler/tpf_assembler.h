// An assembler of shader model 4 and 5 listings, written as fxc lists them ("vs_5_0",
// "dcl_input v0.xyzw", "mov o0.xyzw, v0.xyzw", "ret"), into the token stream of a SHDR or SHEX
// part: the version token, the length, then each declaration and instruction as its opcode
// token, extended opcode tokens, and operand tokens with their indices and immediates.
// Tests make their bytecode with it, so the words are ours, from the documented format.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tpf_test {

// Thrown on a listing the assembler cannot read; the message names the line.
class AssemblyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Program types of the version token.
enum ProgramType : std::uint32_t { kPixel = 0, kVertex = 1, kGeometry = 2, kHull = 3, kDomain = 4, kCompute = 5 };

// A register the declarations give the shader's interface, with the system value of the token
// format's name table (0 when none). oDepth, oMask and the conservative depth outputs have no
// register: their index is ~0 and their systemValue the operand type that names them.
struct DeclaredRegister {
    std::uint32_t index = 0;
    std::uint8_t mask = 0;
    std::uint32_t systemValue = 0;
};

// A resource, sampler, buffer or groupshared block the declarations bind.
struct DeclaredBinding {
    char registerClass = 0;  // 'b' constant buffer, 's', 't', 'u'
    std::uint32_t slot = 0;
    std::uint32_t dimension = 0;   // the token format's resource dimension
    std::uint32_t returnType = 0;  // of the first component
    std::uint32_t stride = 0;      // structured buffers
    std::uint32_t vectors = 0;     // constant buffers
    std::uint32_t samplerMode = 0;
};

struct Program {
    ProgramType type = kVertex;
    std::uint32_t major = 5, minor = 0;
    std::vector<std::uint32_t> tokens;  // the part's whole contents

    // What the declarations say, for the container's signatures and resource definitions.
    std::vector<DeclaredRegister> inputs, outputs;
    // A hull shader's fork and join phase outputs; a domain shader's patch constant inputs.
    std::vector<DeclaredRegister> patchConstants;
    std::vector<DeclaredBinding> bindings;
};

// Throws AssemblyError for a listing that does not assemble.
Program assemble(const std::string& listing);

}  // namespace tpf_test
