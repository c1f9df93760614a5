// Reads one of the scene's compiled shader programs from the working directory, where the
// build writes them.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/container.h"

namespace shader_programs {

inline std::optional<platform::hlsl::CompiledShader> readCompiledProgram(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return std::nullopt;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return platform::hlsl::readContainer(bytes.data(), bytes.size());
}

}  // namespace shader_programs
