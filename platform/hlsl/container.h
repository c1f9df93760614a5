// Compiled shaders as DXBC containers (see dxbc_container.h): the parts Windows' compiler
// writes to describe a shader (RDEF resources, ISGN/OSGN/PCSG signatures, STAT) and the shader's code as
// SPIR-V in a part of the layer's own, SPRV (a format version, the stage, the module's words).
// Reading validates the container and the SPIR-V and translates the SPIR-V to GLSL, so the
// driver's compiler only ever sees GLSL the back end wrote, and every binding the runtime reads
// is one the back end derived and checked (see container.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"
#include "hlsl/reflection.h"
#include "hlsl/resource_description.h"

namespace platform::hlsl {

constexpr std::uint32_t kSpirvPartVersion = 1;

struct ContainerOptions {
    ShaderModel model;                 // from the profile compiled for
    std::uint32_t compileFlags = 0;    // D3DCOMPILE_*, recorded in RDEF
    bool stripReflection = false;      // leave out RDEF and STAT, as fxc's /Qstrip_reflect does
    bool stripDebug = false;           // leave out the debug lines of the code, as /Qstrip_debug does
};

std::vector<std::uint8_t> writeContainer(const CompiledShader& shader, const ContainerOptions& options = {});

// The layer's SPIR-V part without its code's debug lines (see withoutDebugLines); nothing for a
// part of another kind or one too short to hold its header.
std::optional<std::vector<std::uint8_t>> spirvPartWithoutDebugLines(const dxbc::Part& part);

// Nothing when the bytes are not a complete, valid container with a SPIR-V part the back end
// can translate or with shader bytecode that translates (see bytecode_container.h); `error`
// then says why.
std::optional<CompiledShader> readContainer(const void* data, std::size_t size, std::string* error = nullptr);

}  // namespace platform::hlsl
