// Second half of the compiler: SPIR-V -> GLSL 4.50 through SPIRV-Cross, with the D3D registers
// turned into per-stage GL bindings, varyings given semantic location macros, and the
// reflection the runtime needs collected on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/reflection.h"

namespace platform::hlsl {

struct BackEndResult {
    std::optional<CompiledShader> shader;
    std::string error;  // set when the shader cannot be expressed in GLSL
};

BackEndResult translateToGlsl(const std::vector<std::uint32_t>& spirv, ShaderStage stage);

// The input signature of the entry point of a module as the front end wrote it before
// optimizing (FrontEndResult::declaredSpirv), described as translateToGlsl describes inputs;
// nothing when the module cannot be read.
std::optional<std::vector<SignatureElement>> declaredInputs(const std::vector<std::uint32_t>& spirv, ShaderStage stage);

}  // namespace platform::hlsl
