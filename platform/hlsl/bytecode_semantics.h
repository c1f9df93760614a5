// The SPIR-V translated from shader bytecode names its interface variables by register (a
// Location) or by built-in, where the front end's SPIR-V carries each variable's HLSL semantic
// as a UserSemantic decoration, which the back end reads signatures and varying locations from.
// This gives every interface variable of translated bytecode the semantic of the signature
// element in its register, so both kinds of shader link by semantic in one pipeline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/shader_stage.h"
#include "hlsl/signature_part.h"

namespace platform::hlsl {

// The signatures of the bytecode's container: ISGN, OSGN and, for hull and domain shaders, PCSG.
struct BytecodeSignatures {
    std::vector<SignatureParameter> inputs;
    std::vector<SignatureParameter> outputs;
    std::vector<SignatureParameter> patchConstants;
};

struct SemanticDecoration {
    std::vector<std::uint32_t> spirv;  // empty on failure
    std::string error;
};

// Fails when the words are not a SPIR-V module the decorations can be placed in, or a register
// variable has no signature element.
SemanticDecoration withSignatureSemantics(const std::vector<std::uint32_t>& spirv, ShaderStage stage,
                                          const BytecodeSignatures& signatures);

}  // namespace platform::hlsl
