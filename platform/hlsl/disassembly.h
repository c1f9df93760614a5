// D3DDisassemble's listing of a DXBC container: the constant buffers, bound resources and
// signatures as comments in the layout fxc lists them, then the shader's code: fxc's bytecode in
// its assembly syntax, the layer's own SPIR-V in SPIR-V assembly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"

namespace platform::hlsl {

// Nothing when a part the listing reads does not parse.
std::optional<std::string> disassemble(const std::vector<dxbc::Part>& parts, const std::string& comments);

}  // namespace platform::hlsl
