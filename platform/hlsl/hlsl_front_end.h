// First half of the compiler: HLSL -> SPIR-V through glslang, with the HLSL semantics kept as
// decorations and D3D registers encoded in the bindings (see RegisterClass).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/compiler.h"

namespace platform::hlsl {

// Register classes share one binding space in SPIR-V; each starts at its own base so the back
// end can tell a texture t2 from a sampler s2.
enum RegisterBase : std::uint32_t {
    kConstantBufferBase = 0,
    kTextureBase = 1000,
    kSamplerBase = 2000,
    kUnorderedAccessBase = 3000,
};

struct FrontEndResult {
    bool succeeded = false;
    std::vector<std::uint32_t> spirv;
    std::string log;  // glslang's raw messages ("ERROR: name:line: text")
};

FrontEndResult compileToSpirv(const CompileRequest& request);

}  // namespace platform::hlsl
