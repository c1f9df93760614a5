// What the layer knows of each opcode of the token format: its name in listings, the shape of
// the tokens after the opcode token, and the kind of work it counts as in reflection's
// statistics.
#pragma once

#include <cstdint>

namespace platform::hlsl::tpf {

enum class Shape : std::uint8_t {
    Operands,          // operands only
    Nothing,           // the opcode token alone
    OperandLiteral,    // an operand, then one token
    OperandLiterals2,  // an operand, then two tokens
    Literals,          // tokens only
    LiteralOperands,   // one token, then operands (interface calls)
    CustomData,        // a block whose second token is its length
};

enum class Kind : std::uint8_t {
    Declaration,
    Float,
    Int,
    Uint,
    Double,
    Move,
    MoveConditional,
    Conversion,
    Bitwise,
    StaticFlow,
    DynamicFlow,
    TextureNormal,
    TextureLoad,
    TextureComparison,
    TextureBias,
    TextureGradient,
    Emit,
    Cut,
    EmitThenCut,
    Barrier,
    Interlocked,
    Store,
    Other,
};

struct OpcodeInfo {
    const char* name;  // null for an opcode the format does not define
    Shape shape;
    Kind kind;
};

constexpr std::uint32_t kOpcodeCount = 218;

// Null names for opcodes at or past kOpcodeCount as for the format's gaps.
const OpcodeInfo& opcodeInfo(std::uint32_t opcode);

// Opcodes the layer reads or writes by number.
enum Opcode : std::uint32_t {
    kOpAnd = 1,
    kOpBreak = 2,
    kOpBreakc = 3,
    kOpCall = 4,
    kOpCallc = 5,
    kOpCase = 6,
    kOpContinuec = 8,
    kOpCut = 9,
    kOpDefault = 10,
    kOpDiscard = 13,
    kOpElse = 18,
    kOpEmit = 19,
    kOpEmitThenCut = 20,
    kOpEndif = 21,
    kOpEndloop = 22,
    kOpEndswitch = 23,
    kOpIadd = 30,
    kOpIf = 31,
    kOpIeq = 32,
    kOpImad = 35,
    kOpImax = 36,
    kOpImin = 37,
    kOpImul = 38,
    kOpIneg = 40,
    kOpIshr = 42,
    kOpLabel = 44,
    kOpLoop = 48,
    kOpCustomData = 53,
    kOpMov = 54,
    kOpMovc = 55,
    kOpResinfo = 61,
    kOpRet = 62,
    kOpRetc = 63,
    kOpSwitch = 76,
    kOpUlt = 79,
    kOpUmul = 81,
    kOpUmad = 82,
    kOpUshr = 85,
    kOpDclResource = 88,
    kOpDclConstantBuffer = 89,
    kOpDclSampler = 90,
    kOpDclIndexRange = 91,
    kOpDclOutputTopology = 92,
    kOpDclInputPrimitive = 93,
    kOpDclMaxOutputVertexCount = 94,
    kOpDclInput = 95,
    kOpDclInputSgv = 96,
    kOpDclInputSiv = 97,
    kOpDclInputPs = 98,
    kOpDclInputPsSgv = 99,
    kOpDclInputPsSiv = 100,
    kOpDclOutput = 101,
    kOpDclOutputSgv = 102,
    kOpDclOutputSiv = 103,
    kOpDclTemps = 104,
    kOpDclIndexableTemp = 105,
    kOpDclGlobalFlags = 106,
    kOpSampleInfo = 111,
    kOpHsDecls = 113,
    kOpHsControlPointPhase = 114,
    kOpHsForkPhase = 115,
    kOpHsJoinPhase = 116,
    kOpEmitStream = 117,
    kOpCutStream = 118,
    kOpEmitThenCutStream = 119,
    kOpFcall = 120,
    kOpUaddc = 132,
    kOpUsubb = 133,
    kOpFirstbitHi = 135,
    kOpFirstbitShi = 137,
    kOpDclFunctionBody = 144,
    kOpDclInputControlPointCount = 147,
    kOpDclOutputControlPointCount = 148,
    kOpDclTessellatorDomain = 149,
    kOpDclTessellatorPartitioning = 150,
    kOpDclTessellatorOutputPrimitive = 151,
    kOpDclHsMaxTessFactor = 152,
    kOpDclHsForkPhaseInstanceCount = 153,
    kOpDclHsJoinPhaseInstanceCount = 154,
    kOpDclThreadGroup = 155,
    kOpDclUavTyped = 156,
    kOpDclUavRaw = 157,
    kOpDclUavStructured = 158,
    kOpDclTgsmRaw = 159,
    kOpDclTgsmStructured = 160,
    kOpDclResourceRaw = 161,
    kOpDclResourceStructured = 162,
    kOpAtomicImax = 174,
    kOpAtomicImin = 175,
    kOpImmAtomicIadd = 180,
    kOpImmAtomicCmpExch = 185,
    kOpImmAtomicImax = 186,
    kOpImmAtomicImin = 187,
    kOpSync = 190,
    kOpDclGsInstanceCount = 206,
};

}  // namespace platform::hlsl::tpf
