// fxc's /Fh output: a C++ header holding the compiled shader as `const BYTE <name>[] = {...};`,
// after the listing in an #if 0 block, so a program includes it and hands the array to
// Create*Shader as on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fxc {

std::string headerText(const std::vector<std::uint8_t>& blob, const std::string& variableName,
                       const std::string& listing);

}  // namespace fxc
