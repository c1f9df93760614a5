// The vertex attributes a vertex shader's blob asks CreateInputLayout for, read from its input
// signature (ISGN) alone, so a layout can be made from a compiled vertex shader of either kind
// or from the signature blob D3DGetInputSignatureBlob hands out. The register of each element
// is the attribute location the shader reads it from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/reflection.h"

namespace platform::hlsl {

struct VertexInput {
    std::string semanticName;
    std::uint32_t semanticIndex = 0;
    ComponentType componentType = ComponentType::Float;
    std::uint32_t location = 0;
};

// Nothing when the bytes are not a container with an input signature, or hold the code of a
// stage other than the vertex stage. System values are left out: no element feeds them.
std::optional<std::vector<VertexInput>> readVertexInputs(const void* data, std::size_t size);

}  // namespace platform::hlsl
