#include "hlsl/tpf/tpf_facts.h"

#include "hlsl/tpf/tpf_opcodes.h"

namespace platform::hlsl::tpf {
namespace {

constexpr std::uint32_t kEnableDoublePrecision = 1u << 12;
constexpr std::uint32_t kInterpolationSample = 6, kInterpolationNoPerspectiveSample = 7;
constexpr std::uint32_t kNameSampleIndex = 10;

std::uint32_t controlField(const Instruction& i, std::uint32_t bits) { return (i.token >> 11) & ((1u << bits) - 1); }

// The statistic each kind of instruction adds to, or kStatFieldCount for none.
StatField statisticOf(Kind kind) {
    switch (kind) {
        case Kind::Float:
        case Kind::Double: return kStatFloatInstructionCount;
        case Kind::Int: return kStatIntInstructionCount;
        case Kind::Uint: return kStatUintInstructionCount;
        case Kind::Move: return kStatMovInstructionCount;
        case Kind::MoveConditional: return kStatMovcInstructionCount;
        case Kind::Conversion: return kStatConversionInstructionCount;
        case Kind::StaticFlow: return kStatStaticFlowControlCount;
        case Kind::DynamicFlow: return kStatDynamicFlowControlCount;
        case Kind::TextureNormal: return kStatTextureNormalInstructions;
        case Kind::TextureLoad: return kStatTextureLoadInstructions;
        case Kind::TextureComparison: return kStatTextureCompInstructions;
        case Kind::TextureBias: return kStatTextureBiasInstructions;
        case Kind::TextureGradient: return kStatTextureGradientInstructions;
        case Kind::Emit: return kStatEmitInstructionCount;
        case Kind::Cut: return kStatCutInstructionCount;
        case Kind::Barrier: return kStatBarrierInstructions;
        case Kind::Interlocked: return kStatInterlockedInstructions;
        case Kind::Store: return kStatTextureStoreInstructions;
        default: return kStatFieldCount;
    }
}

}  // namespace

ProgramFacts programFacts(const Program& program) {
    ProgramFacts facts;
    Statistics& s = facts.statistics;
    for (const Instruction& i : program.instructions) {
        const Kind kind = opcodeInfo(i.opcode).kind;
        if (kind != Kind::Declaration) {
            ++s[kStatInstructionCount];
            if (kind == Kind::Double) facts.doubles = true;
            if (kind == Kind::Bitwise) ++facts.bitwiseInstructions;
            if (kind == Kind::EmitThenCut) {
                ++s[kStatEmitInstructionCount];
                ++s[kStatCutInstructionCount];
            } else if (const StatField field = statisticOf(kind); field != kStatFieldCount) {
                ++s[field];
            }
            continue;
        }
        if (i.opcode != kOpCustomData) ++s[kStatDclCount];
        switch (i.opcode) {
            case kOpDclGlobalFlags:
                if (i.token & kEnableDoublePrecision) facts.doubles = true;
                break;
            case kOpDclTemps: s[kStatTempRegisterCount] = i.literals[0]; break;
            case kOpDclIndexableTemp: s[kStatTempArrayCount] += i.literals[1]; break;
            case kOpDclThreadGroup:
                for (int axis = 0; axis < 3; ++axis) facts.threadGroup[axis] = i.literals[axis];
                break;
            case kOpDclTgsmRaw: facts.groupSharedBytes += i.literals[0]; break;
            case kOpDclTgsmStructured: facts.groupSharedBytes += std::uint64_t(i.literals[0]) * i.literals[1]; break;
            case kOpDclInputPrimitive: s[kStatInputPrimitive] = controlField(i, 6); break;
            case kOpDclOutputTopology: s[kStatGSOutputTopology] = controlField(i, 7); break;
            case kOpDclMaxOutputVertexCount: s[kStatGSMaxOutputVertexCount] = i.literals[0]; break;
            case kOpDclGsInstanceCount: s[kStatGSInstanceCount] = i.literals[0]; break;
            case kOpDclInputControlPointCount:
                if (program.type == kDomain) s[kStatControlPoints] = controlField(i, 6);
                break;
            case kOpDclOutputControlPointCount:
                if (program.type == kHull) s[kStatControlPoints] = controlField(i, 6);
                break;
            case kOpDclTessellatorDomain: s[kStatTessellatorDomain] = controlField(i, 2); break;
            case kOpDclTessellatorPartitioning: s[kStatHSPartitioning] = controlField(i, 3); break;
            case kOpDclTessellatorOutputPrimitive: s[kStatHSOutputPrimitive] = controlField(i, 3); break;
            case kOpDclInputPs:
            case kOpDclInputPsSgv:
            case kOpDclInputPsSiv: {
                const std::uint32_t interpolation = controlField(i, 4);
                if (interpolation == kInterpolationSample || interpolation == kInterpolationNoPerspectiveSample ||
                    (!i.literals.empty() && i.literals[0] == kNameSampleIndex)) {
                    facts.sampleFrequency = true;
                }
                break;
            }
            case kOpDclInputSgv:
            case kOpDclInputSiv:
                if (program.type == kPixel && i.literals[0] == kNameSampleIndex) facts.sampleFrequency = true;
                break;
            default: break;
        }
    }
    s[kStatSampleFrequency] = facts.sampleFrequency ? 1 : 0;
    return facts;
}

}  // namespace platform::hlsl::tpf
