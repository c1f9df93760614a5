// Entry-point inputs that the compiled code does not read stay in its input signature, as
// Windows' compiler keeps them: in declaration order, with registers of their own and no
// components marked used. Reflection lists them and CreateInputLayout asks for them.
#pragma once

#include <vector>

#include "hlsl/reflection.h"

namespace platform::hlsl {

// The declared inputs, each as the code reads it (from `read`, the translated module's inputs)
// or marked unread. A vertex shader's unread attribute keeps its declared location unless a
// read or earlier one holds it, then takes the next free one. When `declared` lacks an input the code
// reads, the modules disagree and `read` is returned as it is.
std::vector<SignatureElement> withUnreadInputs(const std::vector<SignatureElement>& read,
                                               const std::vector<SignatureElement>& declared);

}  // namespace platform::hlsl
