// Shader Model 4 and 5 bytecode (the SHDR or SHEX part fxc writes) -> SPIR-V through Debian's
// libvkd3d-shader. It runs in the front-end process, never in the program: the library parses
// bytes that may come from anywhere. Every register of the shader takes the SPIR-V binding the
// back end reads registers from (see RegisterBase), so the SPIR-V goes through the same
// translation to GLSL as the front end's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::hlsl {

// Translations of the shaders fxc writes take kilobytes; declarations of huge register counts
// translate to far more, which validation and the back end would spend gigabytes on: a
// translation of more words than this fails.
constexpr std::size_t kMaxTranslatedWords = std::size_t{1} << 21;

struct BytecodeTranslation {
    bool succeeded = false;
    std::vector<std::uint32_t> spirv;
    std::string log;  // the translator's messages
};

// `container` is a whole DXBC container holding the bytecode and its signatures.
BytecodeTranslation translateBytecodeToSpirv(const std::string& container);

}  // namespace platform::hlsl
