// Subroutines of a shader model 4 or 5 program (label ... ret after the main program's ret,
// entered by call and callc) put in place of the calls, since libvkd3d-shader 1.2 refuses call
// and callc. A call becomes the subroutine's body; callc_z and callc_nz become the body inside
// if_z or if_nz. A body that returns early runs inside a loop whose break is the return (ret
// becomes break, retc breakc); a return from inside a loop or switch of the body also sets a
// flag (a temporary added to dcl_temps) that each enclosing loop and switch breaks on, outside
// hull shaders, whose phases each declare their own temporaries. A call made with 32 returns pending is skipped, as Direct3D skips it.
// Recursion (which Direct3D does not allow) and programs that would grow past
// kMaxRewrittenTokens are refused.
// Programs with interfaces (fcall, whose function bodies are labelled too) are left as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::hlsl {

// The most tokens a program may grow to through inlining and the rewrites of bytecode_rewrites.h.
constexpr std::size_t kMaxRewrittenTokens = std::size_t{1} << 22;

struct InlinedSubroutines {
    // The program's tokens (version and length first) with every call replaced; nothing when it
    // calls nothing or its calls cannot be replaced.
    std::optional<std::vector<std::uint32_t>> tokens;
    std::string refusal;  // why the program cannot run, when it cannot
};

InlinedSubroutines withSubroutinesInlined(const std::vector<std::uint32_t>& tokens);

}  // namespace platform::hlsl
