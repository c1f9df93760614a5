// Reads a shader source or an included file: only a regular file of bounded size, so a
// directory, a FIFO that never delivers or a device such as /dev/zero is an error, not a hang
// or unbounded memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform::hlsl {

constexpr std::size_t kMaxSourceFileBytes = std::size_t{64} << 20;

struct SourceFile {
    std::optional<std::string> text;
    std::string error;  // why there is no text
};

SourceFile readSourceFile(const std::string& path, std::size_t maxBytes);

}  // namespace platform::hlsl
