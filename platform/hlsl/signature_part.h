// The signature parts of a DXBC container: ISGN (inputs), OSGN (outputs) and PCSG (the patch
// constants a hull shader writes and a domain shader reads), and their extended forms OSG5
// (with a stream) and ISG1/OSG1/PSG1 (with a stream and a minimum precision), as Windows'
// compiler writes them: a count, the offset of the first record, fixed-size records whose
// semantic names are offsets into the part, and the names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"
#include "hlsl/reflection.h"

namespace platform::hlsl {

// One register of a signature, with the documented D3D_NAME and D3D_REGISTER_COMPONENT_TYPE
// values.
struct SignatureParameter {
    std::string semanticName;  // as written in the HLSL
    std::uint32_t semanticIndex = 0;
    std::uint32_t systemValue = 0;   // D3D_NAME
    std::uint32_t componentType = 0;  // D3D_REGISTER_COMPONENT_TYPE
    std::uint32_t registerIndex = 0;
    std::uint8_t mask = 0;           // the components the register holds
    std::uint8_t readWriteMask = 0;  // inputs: the components read; outputs: those never written
    std::uint32_t stream = 0;
    std::uint32_t minPrecision = 0;  // D3D_MIN_PRECISION

    bool operator==(const SignatureParameter&) const;
};

// The D3D_NAME reflection reports: the stored one, or for render targets, depth and coverage,
// which are stored as undefined, the one their semantic names.
std::uint32_t reportedSystemValue(const SignatureParameter& parameter);

// The registers of a stage's interface: one per location an element takes, numbered in
// declaration order from 0, except a pixel shader's render targets, which are their targets'
// numbers, a vertex shader's attributes, which are their locations, and the depth output,
// which has no register.
std::vector<SignatureParameter> signatureParameters(const std::vector<SignatureElement>& elements, ShaderStage stage,
                                                    bool input, bool patchConstants, TessellationDomain domain);

// The bytes of an ISGN, OSGN or PCSG part.
std::vector<std::uint8_t> writeSignaturePart(const std::vector<SignatureParameter>& parameters);

// Nothing when the part's records or names lie outside it. Reads every signature format above.
std::optional<std::vector<SignatureParameter>> readSignaturePart(const dxbc::Part& part);

}  // namespace platform::hlsl
