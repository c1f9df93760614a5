// Compiling HLSL snippets in tests.
#pragma once

#include <string>

#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl::testing {

inline CompileResult compile(ShaderStage stage, const std::string& source) {
    CompileRequest request;
    request.source = source;
    request.sourceName = "test.hlsl";
    request.stage = stage;
    return compileHlsl(request, compileToSpirvInProcess);
}

// A pixel shader that reads every member of the cbuffer declared in `declaration`, so that
// none of them is optimised away.
inline std::string pixelShaderUsing(const std::string& declaration, const std::string& expression) {
    return declaration + "\nfloat4 main() : SV_Target { return " + expression + "; }\n";
}

}  // namespace platform::hlsl::testing
