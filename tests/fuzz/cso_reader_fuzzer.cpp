// Feeds arbitrary bytes to the compiled-shader container reader. Whatever it accepts must
// survive a write/read round trip unchanged; nothing may crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "hlsl/container.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<platform::hlsl::CompiledShader> shader = platform::hlsl::readContainer(data, size);
    if (!shader) return 0;
    const std::vector<std::uint8_t> rewritten = platform::hlsl::writeContainer(*shader);
    const std::optional<platform::hlsl::CompiledShader> reread = platform::hlsl::readContainer(rewritten.data(), rewritten.size());
    if (!reread || !(*reread == *shader)) std::abort();
    return 0;
}
