// Containers of Shader Model 4.0, 4.1 and 5.0 bytecode as fxc writes them (an SHDR or SHEX part
// beside RDEF and the signatures): the bytecode is translated to SPIR-V in a front-end process
// (see bytecode_translator.h), its interface variables take the semantics of the signatures
// (bytecode_semantics.h), and the SPIR-V, once validated, goes through the same back end as the
// front end's. The reflection the runtime binds by comes from that SPIR-V with the constant
// buffers named and laid out as RDEF describes them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

// Whether the container's code is bytecode rather than the layer's own SPIR-V part.
bool holdsBytecode(const std::vector<dxbc::Part>& parts);

// The stage the bytecode's version token names; nothing for an unknown program type or a
// version other than 4.0, 4.1 and 5.0.
std::optional<ShaderStage> bytecodeStage(const std::vector<dxbc::Part>& parts);

// `parts` are those of the container `data`, `size` (dxbc::parse), `stage` its bytecodeStage.
// Nothing, with `error` set, when the bytecode cannot be translated.
std::optional<CompiledShader> readBytecode(const std::vector<dxbc::Part>& parts, const void* data, std::size_t size,
                                           ShaderStage stage, std::string& error);

}  // namespace platform::hlsl
