// Whole DXBC containers around assembled bytecode, as fxc writes them: RDEF with a constant
// buffer, texture, sampler or UAV per declaration, ISGN and OSGN (and PCSG for the patch
// constants of hull and domain shaders) from the declared registers, and the code as SHDR
// (shader model 4) or SHEX (shader model 5), with the runtime's checksum.
//
// The semantics of plain registers are TEXCOORD<register> (a pixel shader's outputs
// SV_Target<register>), of system values their SV_ names; a test names others where its
// input layout or the next stage needs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tpf_assembler.h"

namespace tpf_test {

struct Semantic {
    // "v<n>" for input register n (control points too), "o<n>" for an output or a hull
    // shader's patch constant, "vpc<n>" for a domain shader's patch constant.
    std::string reg;
    std::string name;
    std::uint32_t index = 0;
    std::uint32_t componentType = 0;  // D3D_REGISTER_COMPONENT_TYPE; 0 keeps the default
};

struct BlobOptions {
    std::vector<Semantic> semantics;
    bool resourceDefinitions = true;  // false leaves out RDEF
};

// The container of an assembled listing. Throws AssemblyError as assemble() does.
std::vector<std::uint8_t> assembleBlob(const std::string& listing, const BlobOptions& options = {});

// The container of a program already assembled (for tests that alter its tokens).
std::vector<std::uint8_t> containerOf(const Program& program, const BlobOptions& options = {});

}  // namespace tpf_test
