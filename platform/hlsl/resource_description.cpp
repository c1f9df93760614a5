#include "hlsl/resource_description.h"

#include <spirv_cross/spirv_cross.hpp>

#include <algorithm>
#include <d3dcommon.h>
#include <set>

#include "hlsl/cbuffer_layout.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/structured_layout.h"

namespace platform::hlsl {
namespace {

using spirv_cross::SPIRType;

constexpr std::uint32_t kNotMultisampled = 0xFFFFFFFFu;

std::uint16_t scalarType(const SPIRType& type) {
    switch (type.basetype) {
        case SPIRType::Boolean: return D3D_SVT_BOOL;
        case SPIRType::Int: return D3D_SVT_INT;
        case SPIRType::UInt: return D3D_SVT_UINT;
        case SPIRType::Double: return D3D_SVT_DOUBLE;
        default: return D3D_SVT_FLOAT;
    }
}

const char* scalarName(std::uint16_t type) {
    switch (type) {
        case D3D_SVT_BOOL: return "bool";
        case D3D_SVT_INT: return "int";
        case D3D_SVT_UINT: return "uint";
        case D3D_SVT_DOUBLE: return "double";
        default: return "float";
    }
}

std::uint32_t returnType(const SPIRType& sampled) {
    switch (sampled.basetype) {
        case SPIRType::Int: return D3D_RETURN_TYPE_SINT;
        case SPIRType::UInt: return D3D_RETURN_TYPE_UINT;
        case SPIRType::Double: return D3D_RETURN_TYPE_DOUBLE;
        default: return D3D_RETURN_TYPE_FLOAT;
    }
}

std::uint32_t dimensionOf(const SPIRType& image) {
    const bool arrayed = image.image.arrayed;
    switch (image.image.dim) {
        case spv::Dim1D: return arrayed ? D3D_SRV_DIMENSION_TEXTURE1DARRAY : D3D_SRV_DIMENSION_TEXTURE1D;
        case spv::Dim2D:
            if (image.image.ms) return arrayed ? D3D_SRV_DIMENSION_TEXTURE2DMSARRAY : D3D_SRV_DIMENSION_TEXTURE2DMS;
            return arrayed ? D3D_SRV_DIMENSION_TEXTURE2DARRAY : D3D_SRV_DIMENSION_TEXTURE2D;
        case spv::Dim3D: return D3D_SRV_DIMENSION_TEXTURE3D;
        case spv::DimCube: return arrayed ? D3D_SRV_DIMENSION_TEXTURECUBEARRAY : D3D_SRV_DIMENSION_TEXTURECUBE;
        case spv::DimBuffer: return D3D_SRV_DIMENSION_BUFFER;
        default: return D3D_SRV_DIMENSION_UNKNOWN;
    }
}

class Describer {
public:
    explicit Describer(const std::vector<std::uint32_t>& spirv) : compiler(spirv) {}

    ResourceDefinitions describe(ShaderStage stage) {
        ResourceDefinitions d;
        const spirv_cross::ShaderResources resources = compiler.get_shader_resources();
        std::vector<BindingDescription> samplers, views, unordered, buffers;
        for (const spirv_cross::Resource& sampler : resources.separate_samplers) {
            samplers.push_back(binding(sampler.id, D3D_SIT_SAMPLER, binding(sampler.id) - kSamplerBase));
        }
        for (const spirv_cross::Resource& image : resources.separate_images) {
            const SPIRType& type = compiler.get_type(image.type_id);
            BindingDescription b = binding(image.id, D3D_SIT_TEXTURE, binding(image.id) - kTextureBase);
            b.returnType = returnType(compiler.get_type(type.image.type));
            b.dimension = dimensionOf(type);
            b.numSamples = type.image.ms ? 0 : kNotMultisampled;
            b.flags = D3D_SIF_TEXTURE_COMPONENTS;
            views.push_back(b);
        }
        for (const spirv_cross::Resource& image : resources.storage_images) {
            const SPIRType& type = compiler.get_type(image.type_id);
            BindingDescription b = binding(image.id, D3D_SIT_UAV_RWTYPED, binding(image.id) - kUnorderedAccessBase);
            b.returnType = returnType(compiler.get_type(type.image.type));
            b.dimension = dimensionOf(type);
            b.numSamples = kNotMultisampled;
            b.flags = D3D_SIF_TEXTURE_COMPONENTS;
            unordered.push_back(b);
        }
        std::set<std::uint32_t> counters;
        for (const spirv_cross::Resource& buffer : resources.storage_buffers) {
            std::uint32_t counter = 0;
            if (compiler.buffer_get_hlsl_counter_buffer(buffer.id, counter)) counters.insert(counter);
        }
        for (const spirv_cross::Resource& buffer : resources.storage_buffers) {
            if (counters.count(buffer.id)) continue;
            describeStorageBuffer(buffer, d, views, unordered);
        }
        for (const spirv_cross::Resource& buffer : resources.uniform_buffers) {
            const std::string name = compiler.get_name(buffer.base_type_id);
            buffers.push_back(binding(buffer.id, D3D_SIT_CBUFFER, binding(buffer.id) - kConstantBufferBase));
            buffers.back().name = name;
            d.buffers.push_back(constantBuffer(buffer, name));
        }
        for (auto* list : {&samplers, &views, &unordered, &buffers}) {
            std::stable_sort(list->begin(), list->end(),
                             [](const BindingDescription& a, const BindingDescription& b) { return a.bindPoint < b.bindPoint; });
            d.bindings.insert(d.bindings.end(), list->begin(), list->end());
        }
        // Constant buffers first, by register, then the structured buffers' element layouts.
        std::stable_sort(d.buffers.begin(), d.buffers.end(), [&](const BufferDescription& a, const BufferDescription& b) {
            return (a.type == D3D_CT_CBUFFER) > (b.type == D3D_CT_CBUFFER);
        });
        (void)stage;
        return d;
    }

private:
    std::uint32_t binding(spirv_cross::ID id) const { return compiler.get_decoration(id, spv::DecorationBinding); }

    BindingDescription binding(spirv_cross::ID id, std::uint32_t type, std::uint32_t point) const {
        BindingDescription b;
        b.name = compiler.get_name(id);
        b.type = type;
        b.bindPoint = point;
        const SPIRType& declared = compiler.get_type_from_variable(id);
        b.bindCount = declared.array.empty() ? 1 : std::max(1u, declared.array.back());
        return b;
    }

    // Structured and byte-address buffers: a binding, and for a structured one the layout of its
    // element as a buffer of type D3D_CT_RESOURCE_BIND_INFO with one variable, "$Element".
    void describeStorageBuffer(const spirv_cross::Resource& buffer, ResourceDefinitions& d,
                               std::vector<BindingDescription>& views, std::vector<BindingDescription>& unordered) {
        const SPIRType& block = compiler.get_type(buffer.base_type_id);
        const bool readOnly = binding(buffer.id) < kUnorderedAccessBase;
        std::uint32_t counter = 0;
        const bool counted = compiler.buffer_get_hlsl_counter_buffer(buffer.id, counter);
        const StructuredLayout layout = checkStructuredLayout(compiler, block, compiler.get_name(buffer.base_type_id));
        // glslang gives a byte-address buffer's block a uint array of its own kind of name.
        const bool byteAddress = compiler.get_name(buffer.base_type_id).find("ByteAddressBuffer") != std::string::npos;
        std::uint32_t type = readOnly ? (byteAddress ? D3D_SIT_BYTEADDRESS : D3D_SIT_STRUCTURED)
                                      : (byteAddress ? D3D_SIT_UAV_RWBYTEADDRESS
                                                     : counted ? D3D_SIT_UAV_RWSTRUCTURED_WITH_COUNTER
                                                               : D3D_SIT_UAV_RWSTRUCTURED);
        BindingDescription b = binding(buffer.id, type, binding(buffer.id) - (readOnly ? kTextureBase : kUnorderedAccessBase));
        b.returnType = D3D_RETURN_TYPE_MIXED;
        b.dimension = byteAddress ? D3D_SRV_DIMENSION_BUFFEREX : D3D_SRV_DIMENSION_BUFFER;
        b.numSamples = byteAddress ? 0 : layout.stride;
        (readOnly ? views : unordered).push_back(b);
        if (byteAddress || block.member_types.empty()) return;
        BufferDescription element;
        element.name = b.name;
        element.type = D3D_CT_RESOURCE_BIND_INFO;
        element.size = layout.stride;
        VariableDescription variable;
        variable.name = "$Element";
        variable.size = layout.stride;
        variable.flags = D3D_SVF_USED;
        const SPIRType& runtimeArray = compiler.get_type(block.member_types[0]);
        variable.type = typeOf(compiler.get_type(runtimeArray.parent_type), false);
        element.variables.push_back(std::move(variable));
        d.buffers.push_back(std::move(element));
    }

    BufferDescription constantBuffer(const spirv_cross::Resource& buffer, const std::string& name) {
        const SPIRType& block = compiler.get_type(buffer.base_type_id);
        const ConstantBufferLayout layout = checkConstantBufferLayout(compiler, block, name);
        std::set<std::uint32_t> used;
        for (const spirv_cross::BufferRange& range : compiler.get_active_buffer_ranges(buffer.id)) used.insert(range.index);
        BufferDescription description;
        description.name = name;
        description.type = D3D_CT_CBUFFER;
        description.size = layout.size;
        for (std::uint32_t i = 0; i < block.member_types.size() && i < layout.members.size(); ++i) {
            VariableDescription variable;
            variable.name = layout.members[i].name;
            variable.offset = layout.members[i].offset;
            variable.size = layout.members[i].size;
            variable.flags = used.count(i) ? D3D_SVF_USED : 0;
            const bool rowMajor = compiler.has_member_decoration(block.self, i, spv::DecorationRowMajor);
            variable.type = typeOf(compiler.get_type(block.member_types[i]), rowMajor);
            description.variables.push_back(std::move(variable));
        }
        return description;
    }

    // glslang turns HLSL's default column-major matrices into SPIR-V row-major ones with rows
    // and columns exchanged, so an HLSL floatRxC is a SPIR-V matrix of R columns of C rows
    // decorated RowMajor; without the decoration it was declared row_major.
    TypeDescription typeOf(const SPIRType& type, bool spirvRowMajor) {
        TypeDescription t;
        if (!type.array.empty()) {
            t = typeOf(compiler.get_type(type.parent_type), spirvRowMajor);
            t.elements = std::uint16_t(type.array.back());
            return t;
        }
        if (type.basetype == SPIRType::Struct) {
            t.variableClass = D3D_SVC_STRUCT;
            t.variableType = D3D_SVT_VOID;
            t.rows = 1;
            t.name = compiler.get_name(type.self);
            std::uint32_t components = 0;
            for (std::uint32_t i = 0; i < type.member_types.size(); ++i) {
                MemberDescription member;
                member.name = compiler.get_member_name(type.self, i);
                member.offset = compiler.type_struct_member_offset(type, i);
                const bool rowMajor = compiler.has_member_decoration(type.self, i, spv::DecorationRowMajor);
                member.type.push_back(typeOf(compiler.get_type(type.member_types[i]), rowMajor));
                const TypeDescription& m = member.type[0];
                components += std::uint32_t(m.rows) * m.columns * std::max<std::uint32_t>(1, m.elements);
                t.members.push_back(std::move(member));
            }
            t.columns = std::uint16_t(components);
            return t;
        }
        t.variableType = scalarType(type);
        const std::string scalar = scalarName(t.variableType);
        if (type.columns > 1) {
            t.variableClass = spirvRowMajor ? D3D_SVC_MATRIX_COLUMNS : D3D_SVC_MATRIX_ROWS;
            t.rows = std::uint16_t(spirvRowMajor ? type.columns : type.vecsize);
            t.columns = std::uint16_t(spirvRowMajor ? type.vecsize : type.columns);
            t.name = scalar + std::to_string(t.rows) + "x" + std::to_string(t.columns);
        } else {
            t.variableClass = type.vecsize > 1 ? D3D_SVC_VECTOR : D3D_SVC_SCALAR;
            t.rows = 1;
            t.columns = std::uint16_t(type.vecsize);
            t.name = type.vecsize > 1 ? scalar + std::to_string(type.vecsize) : scalar;
        }
        return t;
    }

    spirv_cross::Compiler compiler;
};

}  // namespace

ShaderModel shaderModelFromProfile(const std::string& profile) {
    const std::size_t underscore = profile.find('_');
    if (underscore == std::string::npos || profile.size() < underscore + 4) return {};
    const char major = profile[underscore + 1], minor = profile[underscore + 3];
    if (major < '0' || major > '9' || profile[underscore + 2] != '_' || minor < '0' || minor > '9') return {};
    return {std::uint32_t(major - '0'), std::uint32_t(minor - '0')};
}

std::uint32_t shaderVersionType(ShaderStage stage) {
    static constexpr std::uint32_t kTypes[kShaderStageCount] = {1, 3, 4, 2, 0, 5};  // D3D11_SHVER_*
    return kTypes[static_cast<std::uint32_t>(stage)];
}

ResourceDefinitions describeResources(const CompiledShader& shader, ShaderModel model, std::uint32_t compileFlags) {
    ResourceDefinitions d = Describer(shader.spirv).describe(shader.stage);
    d.version = shaderVersionType(shader.stage) << 16 | model.major << 4 | model.minor;
    d.flags = compileFlags;
    d.creator = kCreator;
    return d;
}

}  // namespace platform::hlsl
