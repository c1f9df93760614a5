#include "hlsl/tpf/tpf_limits.h"

#include <d3d11.h>

#include "hlsl/tpf/tpf_opcodes.h"

namespace platform::hlsl::tpf {
namespace {

constexpr std::uint32_t kInterfaceRegisters = 32;
constexpr std::uint32_t kUavSlots = D3D11_1_UAV_SLOT_COUNT;

enum OperandType : std::uint32_t {
    kInput = 1,
    kOutput = 2,
    kSampler = 6,
    kResource = 7,
    kConstantBuffer = 8,
    kInputControlPoint = 25,
    kOutputControlPoint = 26,
    kInputPatchConstant = 27,
    kUnorderedAccessView = 30,
};

std::uint64_t immediateIndex(const Operand& o, std::uint32_t which) {
    return which < o.indexCount ? o.indices[which].immediate.value_or(0) : 0;
}

// The register a declaration names is inside its file.
std::string registerError(const Operand& o) {
    const std::uint64_t first = immediateIndex(o, 0);
    switch (o.type) {
        case kInput:
        case kOutput:
        case kInputControlPoint:
        case kOutputControlPoint:
        case kInputPatchConstant:
            // The last index is the register; a leading one counts the vertices or points.
            for (std::uint32_t i = 0; i < o.indexCount; ++i) {
                if (immediateIndex(o, i) > kInterfaceRegisters) return "an interface register past the 32";
            }
            if (o.indexCount && immediateIndex(o, o.indexCount - 1) >= kInterfaceRegisters) {
                return "an interface register past the 32";
            }
            return {};
        case kConstantBuffer:
            if (first >= D3D11_COMMONSHADER_CONSTANT_BUFFER_HW_SLOT_COUNT) return "a constant buffer past slot 14";
            if (immediateIndex(o, 1) > D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT) {
                return "a constant buffer of more than 4096 vectors";
            }
            return {};
        case kResource:
            return first >= D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT ? "a resource past slot 127" : "";
        case kSampler: return first >= D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT ? "a sampler past slot 15" : "";
        case kUnorderedAccessView: return first >= kUavSlots ? "a UAV past slot 63" : "";
        default: return {};
    }
}

std::uint32_t controlField(const Instruction& i, std::uint32_t bits) { return (i.token >> 11) & ((1u << bits) - 1); }

}  // namespace

std::string declarationLimitError(const Program& program) {
    std::uint64_t temporaries = 0;
    for (const Instruction& i : program.instructions) {
        if (opcodeInfo(i.opcode).kind != Kind::Declaration) continue;
        for (const Operand& o : i.operands) {
            if (std::string error = registerError(o); !error.empty()) return error;
        }
        switch (i.opcode) {
            case kOpDclTemps: temporaries += i.literals[0]; break;
            case kOpDclIndexableTemp:
                if (i.literals[2] < 1 || i.literals[2] > 4) return "an indexable temporary of other than 1 to 4 components";
                temporaries += i.literals[1];
                break;
            case kOpCustomData:
                if (controlField(i, 21) == 3 && i.literals.size() / 4 > D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT) {
                    return "an immediate constant buffer of more than 4096 vectors";
                }
                break;
            case kOpDclMaxOutputVertexCount:
                if (i.literals[0] > D3D11_GS_MAX_OUTPUT_VERTEX_COUNT_ACROSS_INSTANCES) {
                    return "a geometry shader of more than 1024 output vertices";
                }
                break;
            case kOpDclGsInstanceCount:
                if (i.literals[0] < 1 || i.literals[0] > D3D11_GS_MAX_INSTANCE_COUNT) {
                    return "a geometry shader of other than 1 to 32 instances";
                }
                break;
            case kOpDclInputControlPointCount:
            case kOpDclOutputControlPointCount:
                if (controlField(i, 6) > D3D11_IA_PATCH_MAX_CONTROL_POINT_COUNT) return "more than 32 control points";
                break;
            case kOpDclHsForkPhaseInstanceCount:
            case kOpDclHsJoinPhaseInstanceCount:
                if (i.literals[0] > D3D11_HS_OUTPUT_PATCH_CONSTANT_REGISTER_COUNT) {
                    return "a phase of more instances than its 32 patch constants";
                }
                break;
            default: break;
        }
        if (temporaries > D3D11_COMMONSHADER_TEMP_REGISTER_COUNT) {
            return "more than 4096 temporary registers, indexable ones included";
        }
    }
    return {};
}

std::string computeLimitError(const ProgramFacts& facts) {
    const std::uint32_t* size = facts.threadGroup;
    const std::uint32_t maxima[3] = {D3D11_CS_THREAD_GROUP_MAX_X, D3D11_CS_THREAD_GROUP_MAX_Y,
                                     D3D11_CS_THREAD_GROUP_MAX_Z};
    for (int axis = 0; axis < 3; ++axis) {
        if (size[axis] < 1 || size[axis] > maxima[axis]) {
            return "thread-group size (" + std::to_string(size[0]) + ", " + std::to_string(size[1]) + ", " +
                   std::to_string(size[2]) + ") is outside (1, 1, 1) to (1024, 1024, 64)";
        }
    }
    if (std::uint64_t(size[0]) * size[1] * size[2] > D3D11_CS_THREAD_GROUP_MAX_THREADS_PER_GROUP) {
        return "a thread group of more than 1024 threads";
    }
    if (facts.groupSharedBytes > std::uint64_t(D3D11_CS_TGSM_REGISTER_COUNT) * 4) {
        return std::to_string(facts.groupSharedBytes) + " bytes of groupshared memory, more than 32768";
    }
    return {};
}

}  // namespace platform::hlsl::tpf
