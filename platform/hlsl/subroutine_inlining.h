// Subroutines of a shader model 4 or 5 program (label ... ret after the main program's ret,
// entered by call and callc) put in place of the calls, since libvkd3d-shader 1.2 refuses call
// and callc. A call becomes the subroutine's body; callc_z and callc_nz become the body inside
// if_z or if_nz. A body that returns early runs inside a loop whose break is the return (ret
// becomes break, retc breakc), so an early return nested inside a loop or switch of the body is
// left to the translator, as are recursion (which Direct3D does not allow either), calls nested
// deeper than Direct3D's 32 and programs that would grow past kMaxInlinedTokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::hlsl {

constexpr std::size_t kMaxInlinedTokens = std::size_t{1} << 22;

// The program's tokens (version and length first) with every call replaced, or nothing when it
// calls nothing or its calls cannot be replaced.
std::optional<std::vector<std::uint32_t>> withSubroutinesInlined(const std::vector<std::uint32_t>& tokens);

}  // namespace platform::hlsl
