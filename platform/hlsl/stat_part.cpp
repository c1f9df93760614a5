#include "hlsl/stat_part.h"

#include <spirv_cross/spirv.hpp>

#include "hlsl/part_reader.h"

namespace platform::hlsl {
namespace {

constexpr std::size_t kSpirvHeaderWords = 5;

void countInstructions(const std::vector<std::uint32_t>& words, Statistics& s) {
    bool inFunction = false;
    for (std::size_t at = kSpirvHeaderWords; at < words.size();) {
        const std::uint32_t length = words[at] >> 16;
        const auto opcode = static_cast<spv::Op>(words[at] & 0xFFFF);
        if (length == 0) break;
        at += length;
        if (opcode == spv::OpFunction) inFunction = true;
        if (opcode == spv::OpFunctionEnd) inFunction = false;
        if (!inFunction || opcode == spv::OpFunction || opcode == spv::OpLabel || opcode == spv::OpFunctionParameter ||
            opcode == spv::OpVariable || opcode == spv::OpLine || opcode == spv::OpNoLine) {
            continue;
        }
        ++s[kStatInstructionCount];
        switch (opcode) {
            case spv::OpFAdd: case spv::OpFSub: case spv::OpFMul: case spv::OpFDiv: case spv::OpFMod:
            case spv::OpFRem: case spv::OpFNegate: case spv::OpDot: case spv::OpExtInst:
            case spv::OpVectorTimesScalar: case spv::OpMatrixTimesVector: case spv::OpVectorTimesMatrix:
            case spv::OpMatrixTimesMatrix: case spv::OpMatrixTimesScalar: case spv::OpFOrdLessThan:
            case spv::OpFOrdGreaterThan: case spv::OpFOrdLessThanEqual: case spv::OpFOrdGreaterThanEqual:
            case spv::OpFOrdEqual: case spv::OpFUnordNotEqual:
                ++s[kStatFloatInstructionCount];
                break;
            case spv::OpIAdd: case spv::OpISub: case spv::OpIMul: case spv::OpSDiv: case spv::OpSMod:
            case spv::OpSNegate: case spv::OpSLessThan: case spv::OpSGreaterThan: case spv::OpIEqual:
            case spv::OpINotEqual: case spv::OpShiftRightArithmetic:
                ++s[kStatIntInstructionCount];
                break;
            case spv::OpUDiv: case spv::OpUMod: case spv::OpULessThan: case spv::OpUGreaterThan:
            case spv::OpShiftRightLogical: case spv::OpShiftLeftLogical: case spv::OpBitwiseAnd:
            case spv::OpBitwiseOr: case spv::OpBitwiseXor:
                ++s[kStatUintInstructionCount];
                break;
            case spv::OpBranchConditional: case spv::OpSwitch: case spv::OpKill:
                ++s[kStatDynamicFlowControlCount];
                break;
            case spv::OpEndPrimitive: case spv::OpEndStreamPrimitive: ++s[kStatCutInstructionCount]; break;
            case spv::OpEmitVertex: case spv::OpEmitStreamVertex: ++s[kStatEmitInstructionCount]; break;
            case spv::OpImageSampleImplicitLod: case spv::OpImageSampleExplicitLod:
            case spv::OpImageSampleProjImplicitLod: case spv::OpImageSampleProjExplicitLod:
                ++s[kStatTextureNormalInstructions];
                break;
            case spv::OpImageFetch: case spv::OpImageRead: ++s[kStatTextureLoadInstructions]; break;
            case spv::OpImageSampleDrefImplicitLod: case spv::OpImageSampleDrefExplicitLod:
            case spv::OpImageDrefGather:
                ++s[kStatTextureCompInstructions];
                break;
            case spv::OpCopyObject: ++s[kStatMovInstructionCount]; break;
            case spv::OpSelect: ++s[kStatMovcInstructionCount]; break;
            case spv::OpConvertFToU: case spv::OpConvertFToS: case spv::OpConvertSToF: case spv::OpConvertUToF:
            case spv::OpBitcast:
                ++s[kStatConversionInstructionCount];
                break;
            case spv::OpControlBarrier: case spv::OpMemoryBarrier: ++s[kStatBarrierInstructions]; break;
            case spv::OpImageWrite: ++s[kStatTextureStoreInstructions]; break;
            default:
                if (opcode >= spv::OpAtomicLoad && opcode <= spv::OpAtomicXor) ++s[kStatInterlockedInstructions];
                break;
        }
    }
}

// D3D_PRIMITIVE of a geometry shader's input, D3D_PRIMITIVE_TOPOLOGY of its output.
std::uint32_t inputPrimitive(GeometryPrimitive p) {
    switch (p) {
        case GeometryPrimitive::Points: return 1;
        case GeometryPrimitive::Lines: return 2;
        case GeometryPrimitive::Triangles: return 3;
        case GeometryPrimitive::LinesAdjacency: return 6;
        case GeometryPrimitive::TrianglesAdjacency: return 7;
        default: return 0;
    }
}

std::uint32_t outputTopology(GeometryPrimitive p) {
    switch (p) {
        case GeometryPrimitive::Points: return 1;         // D3D_PRIMITIVE_TOPOLOGY_POINTLIST
        case GeometryPrimitive::LineStrip: return 3;      // _LINESTRIP
        case GeometryPrimitive::TriangleStrip: return 5;  // _TRIANGLESTRIP
        default: return 0;
    }
}

// D3D_TESSELLATOR_PARTITIONING and D3D_TESSELLATOR_DOMAIN.
std::uint32_t partitioning(TessellationPartitioning p) {
    switch (p) {
        case TessellationPartitioning::Integer: return 1;
        case TessellationPartitioning::FractionalOdd: return 3;
        case TessellationPartitioning::FractionalEven: return 4;
        default: return 0;
    }
}

std::uint32_t domain(TessellationDomain d) {
    switch (d) {
        case TessellationDomain::Isoline: return 1;
        case TessellationDomain::Triangle: return 2;
        case TessellationDomain::Quad: return 3;
        default: return 0;
    }
}

}  // namespace

Statistics statistics(const CompiledShader& shader) {
    Statistics s{};
    countInstructions(shader.spirv, s);
    const ShaderReflection& r = shader.reflection;
    if (shader.stage == ShaderStage::Geometry) {
        s[kStatInputPrimitive] = inputPrimitive(r.geometry.input);
        s[kStatGSOutputTopology] = outputTopology(r.geometry.output);
        s[kStatGSMaxOutputVertexCount] = r.geometry.maxOutputVertices;
        s[kStatGSInstanceCount] = r.geometry.instances;
    }
    if (shader.stage == ShaderStage::Hull) {
        // D3D_PRIMITIVE_n_CONTROL_POINT_PATCH is 8 + n - 1; the hull shader's input patch size
        // is the count of its per-vertex inputs' arrays, which SPIR-V does not keep, so the
        // output patch stands for it.
        s[kStatControlPoints] = r.tessellation.outputControlPoints;
        s[kStatHSOutputPrimitive] = static_cast<std::uint32_t>(r.tessellation.outputTopology);
        s[kStatHSPartitioning] = partitioning(r.tessellation.partitioning);
        s[kStatTessellatorDomain] = domain(r.tessellation.domain);
    }
    return s;
}

std::vector<std::uint8_t> writeStatPart(const Statistics& statistics) {
    PartWriter out;
    for (const std::uint32_t field : statistics) out.u32(field);
    return out.take();
}

std::optional<Statistics> readStatPart(const dxbc::Part& part) {
    if (part.size != 4 * kStatFieldCount && part.size != 4 * kStatSM4FieldCount) return std::nullopt;
    const PartReader in(part);
    Statistics s{};
    for (std::size_t i = 0; i < part.size / 4; ++i) s[i] = in.u32(4 * i);
    return s;
}

}  // namespace platform::hlsl
