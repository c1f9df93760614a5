// HLSL semantics and how stage interfaces link by them in GL. Varyings between stages carry a
// location macro named after their semantic instead of a number; the program cache defines
// every macro of a program from one semantic -> location table, so stages whose structs list
// their members in different orders still meet at the same locations.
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

// "LOCATION_TEXCOORD_3": the macro a varying's layout(location = ...) names.
std::string locationMacro(const std::string& semanticName, std::uint32_t semanticIndex);

// Maps every non-system semantic of the given stage interfaces to locations: sorted by
// (name, index), each taking its locationCount slots. Returns the "#define" lines to place
// after a stage's #version line.
std::string locationDefinitions(const std::vector<const std::vector<SignatureElement>*>& interfaces);

}  // namespace platform::hlsl
