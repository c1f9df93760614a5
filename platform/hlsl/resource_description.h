// What the RDEF part says about a compiled shader, read from its SPIR-V: the constant buffers
// with their members' HLSL offsets, sizes, types and whether the shader reads them, and the
// samplers, textures, unordered-access views and buffers it binds, in the order Windows'
// compiler lists them (samplers, then shader resources, then unordered-access views, then
// constant buffers, each by register).
#pragma once

#include <cstdint>
#include <string>

#include "hlsl/rdef_part.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

// The shader model the container says it was compiled for, from the profile: 5.0 for "ps_5_0".
struct ShaderModel {
    std::uint32_t major = 5;
    std::uint32_t minor = 0;
};

// "vs_4_1" -> 4.1; "ps_4_0_level_9_3" -> 4.0; 5.0 for a profile without a version.
ShaderModel shaderModelFromProfile(const std::string& profile);

constexpr char kCreator[] = "Tessera HLSL Shader Compiler (glslang and SPIRV-Cross)";

// D3D11_SHADER_VERSION_TYPE of a stage.
std::uint32_t shaderVersionType(ShaderStage stage);

ResourceDefinitions describeResources(const CompiledShader& shader, ShaderModel model, std::uint32_t compileFlags);

}  // namespace platform::hlsl
