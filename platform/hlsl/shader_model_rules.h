// What fxc checks of a compiled entry point against its profile before it writes a blob: the
// thread-group size and group-shared memory of compute shaders, the size of constant buffers,
// a semantic on every input and output of the entry point, outputs that the profile's stage can
// write, what the cs_4_x profiles leave out, and the texture instruction slots of
// ps_4_0_level_9_1. The checks read the front end's SPIR-V; the messages are fxc's form,
// "name(line,col): error X....: text", located in the source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/compiler.h"
#include "hlsl/shader_stage.h"

namespace platform::hlsl {

constexpr std::uint32_t kMaxConstantBufferVectors = 4096;

// The messages of every rule the shader breaks; empty when it keeps them all.
std::string checkShaderModelRules(const std::vector<std::uint32_t>& spirv, const ShaderProfile& profile,
                                  const CompileRequest& request);

}  // namespace platform::hlsl
