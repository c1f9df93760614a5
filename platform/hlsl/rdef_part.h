// The RDEF part of a DXBC container: the shader's constant buffers (with their variables, their
// offsets, sizes and types), the resources it binds (with bind points and counts), the compiler
// that wrote it and the shader version, in the layout Windows' compiler writes: a header, the
// buffer and binding tables, then variables, types and names that the records reach by byte
// offsets. Shader Model 5 parts carry an "RD11" extension of the header and longer variable and
// type records. All values are the documented D3D_* enumerations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"

namespace platform::hlsl {

struct TypeDescription;

struct MemberDescription {
    std::string name;
    std::uint32_t offset = 0;  // from the start of the enclosing struct
    std::vector<TypeDescription> type;  // exactly one: a type holds its members by value

    bool operator==(const MemberDescription&) const;
};

struct TypeDescription {
    std::uint16_t variableClass = 0;  // D3D_SHADER_VARIABLE_CLASS
    std::uint16_t variableType = 0;   // D3D_SHADER_VARIABLE_TYPE
    std::uint16_t rows = 0;
    std::uint16_t columns = 0;
    std::uint16_t elements = 0;       // 0 when not an array
    std::string name;                 // Shader Model 5: "float4x4", a struct's name
    std::vector<MemberDescription> members;

    bool operator==(const TypeDescription&) const;
};

struct VariableDescription {
    std::string name;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t flags = 0;  // D3D_SHADER_VARIABLE_FLAGS
    TypeDescription type;
    std::vector<std::uint8_t> defaultValue;  // empty when it has none

    bool operator==(const VariableDescription&) const;
};

struct BufferDescription {
    std::string name;
    std::uint32_t type = 0;  // D3D_CBUFFER_TYPE
    std::uint32_t size = 0;
    std::uint32_t flags = 0;
    std::vector<VariableDescription> variables;

    bool operator==(const BufferDescription&) const;
};

struct BindingDescription {
    std::string name;
    std::uint32_t type = 0;        // D3D_SHADER_INPUT_TYPE
    std::uint32_t returnType = 0;  // D3D_RESOURCE_RETURN_TYPE
    std::uint32_t dimension = 0;   // D3D_SRV_DIMENSION
    std::uint32_t numSamples = 0;  // a structured buffer's stride; ~0 for a texture that is not multisampled
    std::uint32_t bindPoint = 0;
    std::uint32_t bindCount = 0;
    std::uint32_t flags = 0;  // D3D_SHADER_INPUT_FLAGS

    bool operator==(const BindingDescription&) const;
};

struct ResourceDefinitions {
    // (program type << 16) | (major << 4) | minor, as D3D11_SHADER_DESC::Version.
    std::uint32_t version = 0;
    std::uint32_t flags = 0;  // the D3DCOMPILE_* flags it was compiled with
    std::string creator;
    std::vector<BufferDescription> buffers;
    std::vector<BindingDescription> bindings;

    bool operator==(const ResourceDefinitions&) const;
};

std::vector<std::uint8_t> writeRdefPart(const ResourceDefinitions& definitions);

// Nothing when a record, name or type lies outside the part, or types nest deeper than HLSL
// allows.
std::optional<ResourceDefinitions> readRdefPart(const dxbc::Part& part);

}  // namespace platform::hlsl
