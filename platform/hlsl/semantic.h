// HLSL semantics and how stage interfaces link by them in GL. Varyings between stages carry a
// location macro named after their direction and semantic instead of a number; the program
// cache defines the macros of each stage boundary (the outputs of one stage with the inputs of
// the next) from one semantic -> location table, so stages whose structs list their members in
// different orders still meet at the same locations, and a pipeline whose boundaries use
// different semantics needs no more locations at any boundary than that boundary's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/reflection.h"

namespace platform::hlsl {

struct Semantic {
    std::string name;  // upper case: HLSL semantics are case-insensitive
    std::uint32_t index = 0;
};

// "TEXCOORD3" -> {"TEXCOORD", 3}; "SV_Target" -> {"SV_TARGET", 0}.
Semantic parseSemantic(const std::string& text);

// Whether a varying is a stage's input or its output: one stage may read and write the same
// semantic, at locations of two different boundaries.
enum class VaryingDirection { Input, Output };

// "LOCATION_IN_TEXCOORD_3", "LOCATION_OUT_TEXCOORD_3": the macro a varying's
// layout(location = ...) names.
std::string locationMacro(VaryingDirection direction, const std::string& semanticName, std::uint32_t semanticIndex);

// Numbers one stage boundary: every non-system semantic of the upstream stage's outputs and the
// downstream stage's inputs, sorted by (name, index), each taking its locationCount slots.
// Returns the "#define" lines of the direction's macros (Output for the upstream stage, Input
// for the downstream one) to place after a stage's #version line. A pipeline's first or last
// stage passes no elements for the missing side.
std::string boundaryLocationDefinitions(VaryingDirection direction, const std::vector<SignatureElement>& upstreamOutputs,
                                        const std::vector<SignatureElement>& downstreamInputs);

}  // namespace platform::hlsl
