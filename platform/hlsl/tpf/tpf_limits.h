// What a shader model 4 or 5 program's declarations may ask of Direct3D 11, which the runtime
// refuses past: registers within their files (4096 temporaries and indexable temporaries
// together, 15 constant buffers of 4096 vectors, 128 resources, 16 samplers, 64 UAVs, 32
// interface registers), the geometry shader's 1024 output vertices and 32 instances, 32 control
// points and patch constants, and a compute shader's thread group and groupshared memory.
#pragma once

#include <string>

#include "hlsl/tpf/tpf_facts.h"
#include "hlsl/tpf/tpf_program.h"

namespace platform::hlsl::tpf {

// The first limit the declarations break; empty when they keep them all.
std::string declarationLimitError(const Program& program);

// What a compute program breaks of the thread-group limits (each dimension from 1 to
// (1024, 1024, 64), at most 1024 threads a group) and of 32 KB of groupshared memory.
std::string computeLimitError(const ProgramFacts& facts);

}  // namespace platform::hlsl::tpf
