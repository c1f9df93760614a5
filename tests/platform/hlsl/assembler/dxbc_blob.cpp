#include "dxbc_blob.h"

#include <d3dcommon.h>

#include <algorithm>
#include <cstring>

#include "hlsl/dxbc_container.h"
#include "hlsl/rdef_part.h"
#include "hlsl/signature_part.h"

namespace tpf_test {
namespace {

using platform::hlsl::BindingDescription;
using platform::hlsl::BufferDescription;
using platform::hlsl::ResourceDefinitions;
using platform::hlsl::SignatureParameter;
using platform::hlsl::VariableDescription;

struct SystemValueName {
    const char* semantic;
    std::uint32_t d3dName;  // D3D_NAME
    std::uint32_t index;
    std::uint32_t componentType;
};

// The signature entry of each of the token format's system values, by its number there.
constexpr SystemValueName kSystemValueNames[] = {
    {"", 0, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_Position", D3D_NAME_POSITION, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_ClipDistance", D3D_NAME_CLIP_DISTANCE, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_CullDistance", D3D_NAME_CULL_DISTANCE, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_RenderTargetArrayIndex", D3D_NAME_RENDER_TARGET_ARRAY_INDEX, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_ViewportArrayIndex", D3D_NAME_VIEWPORT_ARRAY_INDEX, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_VertexID", D3D_NAME_VERTEX_ID, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_PrimitiveID", D3D_NAME_PRIMITIVE_ID, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_InstanceID", D3D_NAME_INSTANCE_ID, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_IsFrontFace", D3D_NAME_IS_FRONT_FACE, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_SampleIndex", D3D_NAME_SAMPLE_INDEX, 0, D3D_REGISTER_COMPONENT_UINT32},
    {"SV_TessFactor", D3D_NAME_FINAL_QUAD_EDGE_TESSFACTOR, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_QUAD_EDGE_TESSFACTOR, 1, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_QUAD_EDGE_TESSFACTOR, 2, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_QUAD_EDGE_TESSFACTOR, 3, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_InsideTessFactor", D3D_NAME_FINAL_QUAD_INSIDE_TESSFACTOR, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_InsideTessFactor", D3D_NAME_FINAL_QUAD_INSIDE_TESSFACTOR, 1, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, 1, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, 2, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_InsideTessFactor", D3D_NAME_FINAL_TRI_INSIDE_TESSFACTOR, 0, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_LINE_DETAIL_TESSFACTOR, 1, D3D_REGISTER_COMPONENT_FLOAT32},
    {"SV_TessFactor", D3D_NAME_FINAL_LINE_DENSITY_TESSFACTOR, 0, D3D_REGISTER_COMPONENT_FLOAT32},
};

constexpr std::uint32_t kDepthOutput = 12, kCoverageOutput = 15;

// The D3D_SRV_DIMENSION of each of the token format's resource dimensions.
constexpr std::uint32_t kViewDimensions[] = {
    D3D_SRV_DIMENSION_UNKNOWN,          D3D_SRV_DIMENSION_BUFFER,        D3D_SRV_DIMENSION_TEXTURE1D,
    D3D_SRV_DIMENSION_TEXTURE2D,        D3D_SRV_DIMENSION_TEXTURE2DMS,   D3D_SRV_DIMENSION_TEXTURE3D,
    D3D_SRV_DIMENSION_TEXTURECUBE,      D3D_SRV_DIMENSION_TEXTURE1DARRAY, D3D_SRV_DIMENSION_TEXTURE2DARRAY,
    D3D_SRV_DIMENSION_TEXTURE2DMSARRAY, D3D_SRV_DIMENSION_TEXTURECUBEARRAY, D3D_SRV_DIMENSION_BUFFEREX,
    D3D_SRV_DIMENSION_BUFFER,
};

std::vector<SignatureParameter> signature(const std::vector<DeclaredRegister>& registers, const char* prefix,
                                          bool pixelOutputs, bool input, const BlobOptions& options) {
    std::vector<SignatureParameter> parameters;
    for (const DeclaredRegister& r : registers) {
        SignatureParameter p;
        p.registerIndex = r.index;
        p.mask = r.mask;
        p.readWriteMask = input ? r.mask : 0;
        if (r.index == 0xFFFFFFFFu) {
            p.semanticName = r.systemValue == kDepthOutput      ? "SV_Depth"
                             : r.systemValue == kCoverageOutput ? "SV_Coverage"
                                                                : "SV_DepthGreaterEqual";
            if (r.systemValue == 39) p.semanticName = "SV_DepthLessEqual";
            p.componentType = r.systemValue == kCoverageOutput ? D3D_REGISTER_COMPONENT_UINT32
                                                               : D3D_REGISTER_COMPONENT_FLOAT32;
            p.readWriteMask = input ? 1 : 0xE;
        } else if (r.systemValue != 0 && r.systemValue < std::size(kSystemValueNames)) {
            const SystemValueName& name = kSystemValueNames[r.systemValue];
            p.semanticName = name.semantic;
            p.semanticIndex = name.index;
            p.systemValue = name.d3dName;
            p.componentType = name.componentType;
        } else if (pixelOutputs) {
            p.semanticName = "SV_Target";
            p.semanticIndex = r.index;
            p.componentType = D3D_REGISTER_COMPONENT_FLOAT32;
        } else {
            p.semanticName = "TEXCOORD";
            p.semanticIndex = r.index;
            p.componentType = D3D_REGISTER_COMPONENT_FLOAT32;
        }
        for (const Semantic& s : options.semantics) {
            if (s.reg == prefix + std::to_string(r.index)) {
                p.semanticName = s.name;
                p.semanticIndex = s.index;
                if (s.componentType) p.componentType = s.componentType;
            }
        }
        parameters.push_back(std::move(p));
    }
    std::stable_sort(parameters.begin(), parameters.end(), [](const SignatureParameter& a, const SignatureParameter& b) {
        return a.registerIndex < b.registerIndex;
    });
    return parameters;
}

ResourceDefinitions resourceDefinitions(const Program& program) {
    ResourceDefinitions d;
    d.version = std::uint32_t(program.type) << 16 | program.major << 4 | program.minor;
    d.creator = "Tessera test assembler";
    for (const DeclaredBinding& b : program.bindings) {
        BindingDescription binding;
        binding.name = (b.registerClass == 'b' ? std::string("cb") : std::string(1, b.registerClass)) +
                       std::to_string(b.slot);
        binding.bindPoint = b.slot;
        binding.bindCount = 1;
        binding.numSamples = 0;
        switch (b.registerClass) {
            case 'b': {
                binding.type = D3D_SIT_CBUFFER;
                BufferDescription buffer;
                buffer.name = binding.name;
                buffer.type = D3D_CT_CBUFFER;
                buffer.size = b.vectors * 16;
                VariableDescription values;
                values.name = binding.name + "_values";
                values.size = buffer.size;
                values.flags = D3D_SVF_USED;
                values.type.variableClass = D3D_SVC_VECTOR;
                values.type.variableType = D3D_SVT_FLOAT;
                values.type.rows = 1;
                values.type.columns = 4;
                values.type.elements = std::uint16_t(b.vectors > 1 ? b.vectors : 0);
                values.type.name = "float4";
                buffer.variables.push_back(std::move(values));
                d.buffers.push_back(std::move(buffer));
                break;
            }
            case 's':
                binding.type = D3D_SIT_SAMPLER;
                binding.flags = b.samplerMode == 1 ? D3D_SIF_COMPARISON_SAMPLER : 0;
                break;
            default: {
                const bool uav = b.registerClass == 'u';
                binding.dimension = b.dimension < std::size(kViewDimensions) ? kViewDimensions[b.dimension] : 0;
                if (b.dimension == 11) {
                    binding.type = uav ? D3D_SIT_UAV_RWBYTEADDRESS : D3D_SIT_BYTEADDRESS;
                    binding.returnType = D3D_RETURN_TYPE_MIXED;
                } else if (b.dimension == 12) {
                    binding.type = uav ? D3D_SIT_UAV_RWSTRUCTURED : D3D_SIT_STRUCTURED;
                    binding.returnType = D3D_RETURN_TYPE_MIXED;
                    binding.numSamples = b.stride;
                } else {
                    binding.type = uav ? D3D_SIT_UAV_RWTYPED : D3D_SIT_TEXTURE;
                    binding.returnType = b.returnType;
                    binding.numSamples = 0xFFFFFFFFu;
                    binding.flags = D3D_SIF_TEXTURE_COMPONENTS;
                }
            }
        }
        d.bindings.push_back(std::move(binding));
    }
    return d;
}

std::vector<std::uint8_t> bytesOf(const std::vector<std::uint32_t>& tokens) {
    std::vector<std::uint8_t> bytes(tokens.size() * 4);
    std::memcpy(bytes.data(), tokens.data(), bytes.size());
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> containerOf(const Program& program, const BlobOptions& options) {
    namespace dxbc = platform::hlsl::dxbc;
    using platform::hlsl::writeSignaturePart;
    std::vector<dxbc::OwnedPart> parts;
    if (options.resourceDefinitions) {
        parts.push_back({dxbc::fourCc("RDEF"), platform::hlsl::writeRdefPart(resourceDefinitions(program))});
    }
    const bool patchStages = program.type == kHull || program.type == kDomain;
    parts.push_back({dxbc::fourCc("ISGN"), writeSignaturePart(signature(program.inputs, "v", false, true, options))});
    parts.push_back({dxbc::fourCc("OSGN"),
                     writeSignaturePart(signature(program.outputs, "o", program.type == kPixel, false, options))});
    if (patchStages) {
        parts.push_back({dxbc::fourCc("PCSG"),
                         writeSignaturePart(signature(program.patchConstants, program.type == kHull ? "o" : "vpc", false,
                                                      program.type == kDomain, options))});
    }
    parts.push_back({dxbc::fourCc(program.major >= 5 ? "SHEX" : "SHDR"), bytesOf(program.tokens)});
    return dxbc::build(parts);
}

std::vector<std::uint8_t> assembleBlob(const std::string& listing, const BlobOptions& options) {
    return containerOf(assemble(listing), options);
}

}  // namespace tpf_test
