// Instructions libvkd3d-shader 1.2 does not translate, rewritten before translation to ones of
// the same result that it does: umul whose high half goes to null becomes imul (the low 32 bits
// of a product are the same for signed and unsigned operands; vkd3d-shader 1.2 leaves umul out
// and reports success), umad becomes imad for the same reason (it refuses umad), and a geometry
// shader's emitThenCut and emitThenCut_stream become the emit and the cut they combine (it
// refuses both).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hlsl/dxbc_container.h"

namespace platform::hlsl {

// The container with its bytecode rewritten and its checksum made again, or nothing when no
// instruction needs it (or the token stream cannot be walked; the translator then judges it).
std::optional<std::vector<std::uint8_t>> withTranslatableInstructions(const std::vector<dxbc::Part>& parts);

}  // namespace platform::hlsl
