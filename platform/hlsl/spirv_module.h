// The SPIR-V a compiled shader carries: checked by SPIRV-Tools' validator before anything reads
// it, since a container may come from anywhere, and listed as text for D3DDisassemble.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::hlsl {

// Empty when the module is valid SPIR-V for Vulkan 1.0 (what the front end targets); otherwise
// the validator's first complaint.
std::string spirvValidationError(const std::vector<std::uint32_t>& words);

// glslang's HLSL front end gives Interlocked* calls a value of the other signedness than the
// memory they change (an int literal added to a uint); SPIR-V requires the value's type to be
// the result's. Inserts the bitcast, so the module validates. False when it cannot be parsed.
bool matchAtomicValueTypes(std::vector<std::uint32_t>& words);

// The module with the format of every storage image that is only written (decorated
// NonReadable) left unknown: GLSL then stores in the format of the view bound to the unit (an
// R8G8B8A8_UNORM view of a RWTexture2D<float4>), as D3D converts on a typed store. An image type
// that a readable variable shares keeps its format.
std::vector<std::uint32_t> withoutWriteOnlyImageFormats(std::vector<std::uint32_t> words);

// The module without what debug information adds to it: OpSource's file and text, OpString,
// OpSourceContinued, OpLine, OpNoLine and OpModuleProcessed. Names and decorations stay, since
// reflection and linking read them. A module that cannot be walked is returned as it is.
std::vector<std::uint32_t> withoutDebugLines(const std::vector<std::uint32_t>& words);

// The module in SPIR-V assembly, one instruction a line; empty when it cannot be listed.
std::string spirvDisassembly(const std::vector<std::uint32_t>& words);

}  // namespace platform::hlsl
