// What reflection reads from a shader model 4 or 5 program's declarations and instructions:
// the thread-group size, groupshared memory, sample-frequency inputs and double precision, and
// the statistics a STAT part would hold (instruction counts by kind, the geometry shader's
// primitives, vertex and instance counts, the tessellator's domain, partitioning, output
// primitive and control points), for containers that carry no STAT part.
#pragma once

#include <cstdint>

#include "hlsl/stat_part.h"
#include "hlsl/tpf/tpf_program.h"

namespace platform::hlsl::tpf {

struct ProgramFacts {
    std::uint32_t threadGroup[3] = {0, 0, 0};
    std::uint64_t groupSharedBytes = 0;
    bool sampleFrequency = false;
    bool doubles = false;
    std::uint32_t bitwiseInstructions = 0;  // which no STAT field counts
    Statistics statistics{};
};

ProgramFacts programFacts(const Program& program);

}  // namespace platform::hlsl::tpf
