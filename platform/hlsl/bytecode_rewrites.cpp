#include "hlsl/bytecode_rewrites.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "hlsl/part_reader.h"
#include "hlsl/signature_part.h"
#include "hlsl/subroutine_inlining.h"
#include "hlsl/tpf/tpf_opcodes.h"
#include "hlsl/tpf/tpf_tokens.h"

namespace platform::hlsl {
namespace {

using tpf::Tokens;
using tpf::kHeaderTokens;
using tpf::kTestNonZero;
using tpf::kExtended;
using tpf::kTempOperand;
using tpf::kImmediate32Operand;
using tpf::kNullOperand;
using tpf::opcodeOf;
using tpf::withOpcode;
using tpf::instructionToken;

constexpr std::size_t kMaxInstructionTokens = 127;
constexpr std::uint32_t kHullProgram = 3;  // the program type in the version token's high half
// Operand types of the control-point phase a pass-through hull shader is given.
constexpr std::uint32_t kOutputOperand = 2, kOutputControlPointIdOperand = 22, kInputControlPointOperand = 25;
constexpr std::uint32_t kMaxTemps = 4096;
constexpr std::uint32_t kMaxPassedThroughRegisters = 32;  // a hull shader's input control point registers

// Where the operand starting at `at` ends, nothing when it runs past `end`.
std::optional<std::size_t> operandEnd(const Tokens& tokens, std::size_t at, std::size_t end, int depth = 0) {
    if (at >= end || depth > 4) return std::nullopt;
    const std::uint32_t token = tokens[at++];
    for (std::uint32_t extended = token; extended & kExtended;) {
        if (at >= end) return std::nullopt;
        extended = tokens[at++];
    }
    const std::uint32_t type = (token >> 12) & 0xFF;
    for (std::uint32_t i = 0; i < ((token >> 20) & 3); ++i) {
        const std::uint32_t representation = (token >> (22 + 3 * i)) & 7;
        at += representation == 0 || representation == 3 ? 1 : representation == 1 || representation == 4 ? 2 : 0;
        if (at > end) return std::nullopt;
        if (representation >= 2) {
            const std::optional<std::size_t> relativeEnd = operandEnd(tokens, at, end, depth + 1);
            if (!relativeEnd) return std::nullopt;
            at = *relativeEnd;
        }
    }
    if (type == kImmediate32Operand || type == kImmediate32Operand + 1) {
        const std::size_t components = (token & 3) == 2 ? 4 : (token & 3);
        at += components * (type == kImmediate32Operand ? 1 : 2);
        if (at > end) return std::nullopt;
    }
    return at;
}

// The components an operand written to receives: its mask, x for one of a single component,
// none for null.
std::uint32_t writeMaskOf(const Tokens& operand) {
    const std::uint32_t token = operand[0];
    if (((token >> 12) & 0xFF) == kNullOperand) return 0;
    switch (token & 3) {
        case 1: return 1;
        case 2: return ((token >> 2) & 3) == 0 ? (token >> 4) & 0xF : 0;
        default: return 0;
    }
}

// A source operand that reads its component `component` in every component: its swizzle made
// that component's, or an immediate's values that one's. Nothing for a source in mask mode.
std::optional<Tokens> componentOf(Tokens operand, std::uint32_t component) {
    std::uint32_t& token = operand[0];
    if ((token & 3) != 2) return operand;
    if (((token >> 12) & 0xFF) == kImmediate32Operand) {
        const std::uint32_t value = operand[operand.size() - 4 + component];
        std::fill(operand.end() - 4, operand.end(), value);
        return operand;
    }
    switch ((token >> 2) & 3) {
        case 1: {
            const std::uint32_t picked = (token >> (4 + 2 * component)) & 3;
            token = (token & ~(0xFFu << 4)) | (picked * 0x55) << 4;
            return operand;
        }
        case 2: return operand;
        default: return std::nullopt;
    }
}

bool isNull(const Tokens& operand) { return ((operand[0] >> 12) & 0xFF) == kNullOperand; }

Tokens tempWritten(std::uint32_t index, std::uint32_t mask) { return {2u | mask << 4 | kTempOperand << 12 | 1u << 20, index}; }
// The swizzle that reads each component of `mask` where it is written, its other components
// naming the first of the mask, as fxc writes swizzles (libvkd3d-shader 1.2 makes a mov of the
// swizzle xyzw a copy of the whole register, whatever the mask).
std::uint32_t swizzleInPlace(std::uint32_t mask) {
    std::uint32_t first = 0;
    while (first < 3 && !(mask >> first & 1)) ++first;
    std::uint32_t swizzle = 0;
    for (std::uint32_t component = 0; component < 4; ++component) {
        swizzle |= (mask >> component & 1 ? component : first) << (2 * component);
    }
    return swizzle;
}

// The register's components for an instruction writing `mask`, each read where it was written.
Tokens tempRead(std::uint32_t index, std::uint32_t mask) {
    return {2u | 1u << 2 | swizzleInPlace(mask) << 4 | kTempOperand << 12 | 1u << 20, index};
}
Tokens nullWritten() { return {kNullOperand << 12}; }
Tokens immediate(std::uint32_t value) { return {2u | kImmediate32Operand << 12, value, value, value, value}; }

// The instruction's tokens in the order its operands come, or nothing when they do not fit an
// opcode token's length.
bool append(Tokens& out, std::uint32_t opcode, std::initializer_list<const Tokens*> operands) {
    std::size_t length = 1;
    for (const Tokens* operand : operands) length += operand->size();
    if (length > kMaxInstructionTokens) return false;
    out.push_back(instructionToken(opcode, std::uint32_t(length)));
    for (const Tokens* operand : operands) out.insert(out.end(), operand->begin(), operand->end());
    return true;
}

// The temporaries of one scope of the program: the whole program, or a hull shader phase.
struct TempScope {
    std::optional<std::size_t> declaredAt;  // dcl_temps's count, as a position in the output
    std::uint32_t declared = 0;
    std::uint32_t added = 0;
    std::size_t firstCodeAt = 0;  // where code begins in the output, where a dcl_temps goes
    bool codeSeen = false;
};

class Rewriter {
public:
    // `passedThrough` holds the components of each input register of a hull shader, passed
    // through to its outputs when it has no control-point phase.
    Rewriter(const Tokens& tokens, std::vector<std::uint32_t> passedThrough) : in(tokens), passedThrough(std::move(passedThrough)) {}

    bool insertedControlPointPhase() const { return controlPointPhaseInserted; }

    // The tokens with the rewrites made, or nothing when none applies or the stream cannot be
    // walked.
    std::optional<Tokens> run() {
        if (in.size() < kHeaderTokens) return std::nullopt;
        const std::size_t end = std::min<std::size_t>(in[1], in.size());
        out.assign(in.begin(), in.begin() + kHeaderTokens);
        for (std::size_t at = kHeaderTokens; at < end;) {
            const std::uint32_t token = in[at];
            const std::uint32_t opcode = opcodeOf(token);
            std::size_t length = (token >> 24) & 0x7F;
            if (opcode == tpf::kOpCustomData) {
                if (at + 1 >= end) return std::nullopt;
                length = in[at + 1];
            }
            if (length == 0 || length > end - at) return std::nullopt;
            if (opcode == tpf::kOpHsControlPointPhase || opcode == tpf::kOpHsForkPhase || opcode == tpf::kOpHsJoinPhase) {
                closeScope();
                scope = TempScope{};
                if (opcode == tpf::kOpHsControlPointPhase) controlPointPhaseSeen = true;
                if (!controlPointPhaseSeen && !passedThrough.empty()) {
                    appendPassThroughPhase();
                    controlPointPhaseSeen = controlPointPhaseInserted = changed = true;
                }
            }
            const tpf::OpcodeInfo& info = tpf::opcodeInfo(opcode);
            if (info.name && info.kind != tpf::Kind::Declaration && opcode != tpf::kOpCustomData && !scope.codeSeen) {
                scope.codeSeen = true;
                scope.firstCodeAt = out.size();
            }
            if (opcode == tpf::kOpDclInputControlPointCount) controlPointCount = (token >> 11) & 0x3F;
            if (opcode == tpf::kOpDclTemps && length == 2) {
                if (scope.added) return std::nullopt;  // temporaries were handed out already
                scope.declared = in[at + 1];
                if (scope.declared > kMaxTemps) return std::nullopt;
                scope.declaredAt = out.size() + 1;
            }
            if (isRewritten(opcode) && !operandsOf(at, length)) return std::nullopt;
            const std::size_t before = out.size();
            const std::optional<bool> rewrote = rewrite(at, length);
            if (!rewrote) return std::nullopt;
            if (*rewrote) {
                changed = true;
            } else {
                out.resize(before);
                out.insert(out.end(), in.begin() + at, in.begin() + at + length);
            }
            if (out.size() > kMaxRewrittenTokens) {
                refusal = "the program passes " + std::to_string(kMaxRewrittenTokens) + " tokens once rewritten";
                return std::nullopt;
            }
            at += length;
        }
        closeScope();
        if (!changed) return std::nullopt;
        out[1] = std::uint32_t(out.size());
        return out;
    }

private:
    static bool isRewritten(std::uint32_t opcode) {
        switch (opcode) {
            case tpf::kOpUmad: case tpf::kOpEmitThenCut: case tpf::kOpEmitThenCutStream: case tpf::kOpUaddc: case tpf::kOpUsubb:
            case tpf::kOpMov: case tpf::kOpFirstbitHi: case tpf::kOpFirstbitShi: case tpf::kOpUmul: case tpf::kOpImul: case tpf::kOpAtomicImax: case tpf::kOpAtomicImin:
            case tpf::kOpImmAtomicImax: case tpf::kOpImmAtomicImin: return true;
            default: return false;
        }
    }

    // The operands of an instruction of operands only; false when they run past it.
    bool operandsOf(std::size_t at, std::size_t length) {
        operands.clear();
        const std::uint32_t token = in[at];
        const std::size_t end = at + length;
        std::size_t cursor = at + 1;
        for (std::uint32_t extended = token; (extended & kExtended) && cursor < end; ++cursor) extended = in[cursor];
        while (cursor < end) {
            const std::optional<std::size_t> operandEnds = operandEnd(in, cursor, end);
            if (!operandEnds) return false;
            operands.emplace_back(in.begin() + cursor, in.begin() + *operandEnds);
            cursor = *operandEnds;
        }
        return true;
    }

    // The control-point phase D3D gives a hull shader that has none: each input control point's
    // registers moved unchanged to the output control point of the same index.
    void appendPassThroughPhase() {
        out.push_back(instructionToken(tpf::kOpHsControlPointPhase, 1));
        out.insert(out.end(), {instructionToken(tpf::kOpDclInput, 2), kOutputControlPointIdOperand << 12});
        const std::uint32_t points = controlPointCount ? controlPointCount : 1;
        for (std::uint32_t reg = 0; reg < passedThrough.size(); ++reg) {
            const std::uint32_t mask = passedThrough[reg];
            if (!mask) continue;
            out.insert(out.end(), {instructionToken(tpf::kOpDclInput, 4),
                                   2u | mask << 4 | kInputControlPointOperand << 12 | 2u << 20, points, reg});
            out.insert(out.end(), {instructionToken(tpf::kOpDclOutput, 3), 2u | mask << 4 | kOutputOperand << 12 | 1u << 20, reg});
        }
        for (std::uint32_t reg = 0; reg < passedThrough.size(); ++reg) {
            const std::uint32_t mask = passedThrough[reg];
            if (!mask) continue;
            // vicp[vOutputControlPointID][reg]: a relative first index, an immediate second.
            constexpr std::uint32_t kRelative = 2;
            out.insert(out.end(), {instructionToken(tpf::kOpMov, 6), 2u | mask << 4 | kOutputOperand << 12 | 1u << 20, reg,
                                   2u | 1u << 2 | swizzleInPlace(mask) << 4 | kInputControlPointOperand << 12 | 2u << 20 |
                                       kRelative << 22,
                                   1u | kOutputControlPointIdOperand << 12, reg});
        }
        out.push_back(instructionToken(tpf::kOpRet, 1));
    }

    // Gives the scope's dcl_temps the temporaries handed out, declaring them where it has none.
    void closeScope() {
        if (!scope.added) return;
        if (scope.declaredAt) {
            out[*scope.declaredAt] = scope.declared + scope.added;
            return;
        }
        const std::size_t at = scope.codeSeen ? scope.firstCodeAt : out.size();
        out.insert(out.begin() + at, {instructionToken(tpf::kOpDclTemps, 2), scope.added});
    }

    // Appends the instruction's rewrite; false when it needs none, nothing when it cannot be
    // made.
    std::optional<bool> rewrite(std::size_t at, std::size_t length) {
        const std::uint32_t token = in[at];
        const std::uint32_t opcode = opcodeOf(token);
        switch (opcode) {
            case tpf::kOpUmad:
                // The low 32 bits of a product, and of a sum, are the same for signed and
                // unsigned operands.
                return renamed(at, length, tpf::kOpImad);
            case tpf::kOpMov:
                if (operands.size() != 2) return std::nullopt;
                return partialMove(at, length);
            case tpf::kOpEmitThenCut:
                if (!operands.empty()) return std::nullopt;
                out.push_back(instructionToken(tpf::kOpEmit, 1));
                out.push_back(instructionToken(tpf::kOpCut, 1));
                return true;
            case tpf::kOpEmitThenCutStream:
                if (operands.size() != 1) return std::nullopt;
                if (!append(out, tpf::kOpEmitStream, {&operands[0]}) || !append(out, tpf::kOpCutStream, {&operands[0]})) return std::nullopt;
                return true;
            case tpf::kOpUaddc:
            case tpf::kOpUsubb:
                if (operands.size() != 4) return std::nullopt;
                return withCarry(opcode == tpf::kOpUaddc);
            case tpf::kOpFirstbitHi:
            case tpf::kOpFirstbitShi:
                if (operands.size() != 2) return std::nullopt;
                return firstBitFromTop(opcode);
            case tpf::kOpUmul:
            case tpf::kOpImul:
                if (operands.size() != 4) return std::nullopt;
                if (isNull(operands[0])) return opcode == tpf::kOpUmul ? renamed(at, length, tpf::kOpImul) : false;
                return wideProduct(opcode == tpf::kOpImul);
            case tpf::kOpAtomicImax:
            case tpf::kOpAtomicImin:
                if (operands.size() != 3) return std::nullopt;
                return signedAtomic(opcode == tpf::kOpAtomicImax ? tpf::kOpImax : tpf::kOpImin, nullptr, 0);
            case tpf::kOpImmAtomicImax:
            case tpf::kOpImmAtomicImin:
                if (operands.size() != 4) return std::nullopt;
                return signedAtomic(opcode == tpf::kOpImmAtomicImax ? tpf::kOpImax : tpf::kOpImin, &operands[0], 1);
            default:
                return false;
        }
    }

    // mov to some components of a register from a source of the swizzle xyzw: the translation
    // writes every component. The swizzle's other components are made the first written's, of
    // the same meaning, which it translates as written.
    bool partialMove(std::size_t at, std::size_t length) {
        const std::uint32_t mask = writeMaskOf(operands[0]);
        const std::uint32_t source = operands[1][0];
        constexpr std::uint32_t kIdentity = 0xE4;
        if (mask == 0 || mask == 0xF || (source & 3) != 2 || ((source >> 2) & 3) != 1 || ((source >> 4) & 0xFF) != kIdentity) {
            return false;
        }
        const std::size_t head = length - operands[0].size() - operands[1].size();  // the opcode's tokens
        out.insert(out.end(), in.begin() + at, in.begin() + at + head);
        out.insert(out.end(), operands[0].begin(), operands[0].end());
        out.push_back((source & ~(0xFFu << 4)) | swizzleInPlace(mask) << 4);
        out.insert(out.end(), operands[1].begin() + 1, operands[1].end());
        return true;
    }

    bool renamed(std::size_t at, std::size_t length, std::uint32_t opcode) {
        out.insert(out.end(), in.begin() + at, in.begin() + at + length);
        out[out.size() - length] = withOpcode(in[at], opcode);
        return true;
    }

    // Temporaries no instruction of the program uses. Each rewrite's are dead once it is done,
    // so every rewrite of a scope takes them from the first.
    template <std::size_t N>
    std::optional<std::array<std::uint32_t, N>> freshTemps() {
        if (scope.declared > kMaxTemps - N) return std::nullopt;
        std::array<std::uint32_t, N> temps;
        for (std::size_t i = 0; i < N; ++i) temps[i] = scope.declared + std::uint32_t(i);
        scope.added = std::max(scope.added, std::uint32_t(N));
        return temps;
    }

    // Moves the temporaries' components to the destinations that are not null.
    bool writeBack(std::initializer_list<std::pair<const Tokens*, std::uint32_t>> results) {
        for (const auto& [destination, temp] : results) {
            if (isNull(*destination)) continue;
            const Tokens source = tempRead(temp, writeMaskOf(*destination));
            if (!append(out, tpf::kOpMov, {destination, &source})) return false;
        }
        return true;
    }

    // uaddc sum, carry, a, b and usubb difference, borrow, a, b: the result of each component
    // and 1 where it carried (a sum below an operand) or borrowed (a below b), else 0. Every
    // result goes to a temporary first, since a destination may be a source.
    std::optional<bool> withCarry(bool add) {
        const Tokens &result = operands[0], &carry = operands[1], &a = operands[2], &b = operands[3];
        const std::uint32_t mask = writeMaskOf(result) | writeMaskOf(carry);
        if (!mask) return true;
        const auto temps = freshTemps<2>();
        if (!temps) return std::nullopt;
        const auto [value, flag] = *temps;
        const Tokens valueWritten = tempWritten(value, mask), valueRead = tempRead(value, mask);
        const Tokens flagWritten = tempWritten(flag, mask), flagRead = tempRead(flag, mask), one = immediate(1);
        const bool made = add ? append(out, tpf::kOpIadd, {&valueWritten, &a, &b}) &&
                                    append(out, tpf::kOpUlt, {&flagWritten, &valueRead, &a})
                              : append(out, tpf::kOpUlt, {&flagWritten, &a, &b}) && append(out, tpf::kOpIneg, {&valueWritten, &b}) &&
                                    append(out, tpf::kOpIadd, {&valueWritten, &a, &valueRead});
        if (!made || !append(out, tpf::kOpAnd, {&flagWritten, &flagRead, &one})) return std::nullopt;
        if (!writeBack({{&result, value}, {&carry, flag}})) return std::nullopt;
        return true;
    }

    // firstbit_hi and firstbit_shi count from the top bit; the translation gives 32 where there
    // is no bit to find, which reads as 0xFFFFFFFF.
    std::optional<bool> firstBitFromTop(std::uint32_t opcode) {
        const Tokens &result = operands[0], &source = operands[1];
        const std::uint32_t mask = writeMaskOf(result);
        if (!mask) return true;
        const auto temps = freshTemps<2>();
        if (!temps) return std::nullopt;
        const auto [count, found] = *temps;
        const Tokens countWritten = tempWritten(count, mask), countRead = tempRead(count, mask);
        const Tokens foundWritten = tempWritten(found, mask), foundRead = tempRead(found, mask);
        const Tokens bits = immediate(32), none = immediate(0xFFFFFFFFu);
        // One component at a time: the translation of several subtracts a vector from a scalar.
        for (std::uint32_t component = 0; component < 4; ++component) {
            if (!(mask >> component & 1)) continue;
            const Tokens countComponent = tempWritten(count, 1u << component);
            const std::optional<Tokens> sourceComponent = componentOf(source, component);
            if (!sourceComponent || !append(out, opcode, {&countComponent, &*sourceComponent})) return std::nullopt;
        }
        if (!append(out, tpf::kOpUlt, {&foundWritten, &countRead, &bits}) ||
            !append(out, tpf::kOpMovc, {&result, &foundRead, &countRead, &none})) {
            return std::nullopt;
        }
        return true;
    }

    // atomic_imin and atomic_imax (and their imm_ forms, which return the value the memory held
    // before): the translation compares unsigned, so the signed extreme is swapped in with
    // imm_atomic_cmp_exch, again with the value found until no other write came between.
    std::optional<bool> signedAtomic(std::uint32_t extreme, const Tokens* original, std::size_t first) {
        const Tokens &memory = operands[first], &address = operands[first + 1];
        const std::optional<Tokens> value = componentOf(operands[first + 2], 0);
        const auto temps = freshTemps<3>();
        if (!value || !temps) return std::nullopt;
        const auto [held, wanted, seen] = *temps;
        const Tokens heldWritten = tempWritten(held, 1), heldRead = tempRead(held, 1);
        const Tokens wantedWritten = tempWritten(wanted, 1), wantedRead = tempRead(wanted, 1);
        const Tokens seenWritten = tempWritten(seen, 1), seenRead = tempRead(seen, 1), zero = immediate(0);
        const bool made = append(out, tpf::kOpImmAtomicIadd, {&heldWritten, &memory, &address, &zero}) &&
                          append(out, tpf::kOpLoop, {}) &&
                          append(out, extreme, {&wantedWritten, &heldRead, &*value}) &&
                          append(out, tpf::kOpImmAtomicCmpExch, {&seenWritten, &memory, &address, &heldRead, &wantedRead}) &&
                          append(out, tpf::kOpIeq, {&wantedWritten, &seenRead, &heldRead}) &&
                          append(out, tpf::kOpBreakc | kTestNonZero, {&wantedRead}) &&
                          append(out, tpf::kOpMov, {&heldWritten, &seenRead}) &&
                          append(out, tpf::kOpEndloop, {});
        if (!made) return std::nullopt;
        if (original && !isNull(*original)) {
            const Tokens result = tempRead(held, 1);
            if (!append(out, tpf::kOpMov, {original, &result})) return std::nullopt;
        }
        return true;
    }

    // umul and imul high, low, a, b with the high half used: the 64-bit product of each
    // component from the operands' 16-bit halves, no partial sum of which leaves 32 bits:
    //   middle = ah * bl + (al * bl >> 16)
    //   high   = ah * bh + (middle >> 16) + ((al * bh + (middle & 0xFFFF)) >> 16)
    // A signed product's high half is the unsigned one less b where a is negative and less a
    // where b is.
    std::optional<bool> wideProduct(bool signedOperands) {
        const Tokens &high = operands[0], &low = operands[1], &a = operands[2], &b = operands[3];
        const std::uint32_t mask = writeMaskOf(high) | writeMaskOf(low);
        if (!mask) return true;
        const auto temps = freshTemps<6>();
        if (!temps) return std::nullopt;
        Tokens w[6], r[6];
        for (std::size_t i = 0; i < 6; ++i) {
            w[i] = tempWritten((*temps)[i], mask);
            r[i] = tempRead((*temps)[i], mask);
        }
        const Tokens halfMask = immediate(0xFFFF), half = immediate(16), sign = immediate(31), none = nullWritten();
        const bool made =
            append(out, tpf::kOpAnd, {&w[0], &a, &halfMask}) &&          // al
            append(out, tpf::kOpUshr, {&w[1], &a, &half}) &&             // ah
            append(out, tpf::kOpAnd, {&w[2], &b, &halfMask}) &&          // bl
            append(out, tpf::kOpUshr, {&w[3], &b, &half}) &&             // bh
            append(out, tpf::kOpImul, {&none, &w[4], &r[0], &r[2]}) &&   // al * bl
            append(out, tpf::kOpUshr, {&w[4], &r[4], &half}) &&          //
            append(out, tpf::kOpImul, {&none, &w[5], &r[1], &r[2]}) &&   // ah * bl
            append(out, tpf::kOpIadd, {&w[4], &r[4], &r[5]}) &&          // middle
            append(out, tpf::kOpImul, {&none, &w[5], &r[0], &r[3]}) &&   // al * bh
            append(out, tpf::kOpAnd, {&w[0], &r[4], &halfMask}) &&       //
            append(out, tpf::kOpIadd, {&w[5], &r[5], &r[0]}) &&          //
            append(out, tpf::kOpUshr, {&w[4], &r[4], &half}) &&          //
            append(out, tpf::kOpUshr, {&w[5], &r[5], &half}) &&          //
            append(out, tpf::kOpImul, {&none, &w[1], &r[1], &r[3]}) &&   // ah * bh
            append(out, tpf::kOpIadd, {&w[1], &r[1], &r[4]}) &&          //
            append(out, tpf::kOpIadd, {&w[1], &r[1], &r[5]});            // the unsigned high half
        if (!made) return std::nullopt;
        if (signedOperands) {
            const bool corrected = append(out, tpf::kOpIshr, {&w[2], &a, &sign}) && append(out, tpf::kOpAnd, {&w[2], &r[2], &b}) &&
                                   append(out, tpf::kOpIneg, {&w[2], &r[2]}) && append(out, tpf::kOpIadd, {&w[1], &r[1], &r[2]}) &&
                                   append(out, tpf::kOpIshr, {&w[3], &b, &sign}) && append(out, tpf::kOpAnd, {&w[3], &r[3], &a}) &&
                                   append(out, tpf::kOpIneg, {&w[3], &r[3]}) && append(out, tpf::kOpIadd, {&w[1], &r[1], &r[3]});
            if (!corrected) return std::nullopt;
        }
        if (!isNull(low) && !append(out, tpf::kOpImul, {&none, &w[0], &a, &b})) return std::nullopt;
        if (!writeBack({{&high, (*temps)[1]}, {&low, (*temps)[0]}})) return std::nullopt;
        return true;
    }

public:
    std::string refusal;  // why the program cannot run, when it cannot

private:
    const Tokens& in;
    const std::vector<std::uint32_t> passedThrough;
    std::uint32_t controlPointCount = 0;
    bool controlPointPhaseSeen = false;
    bool controlPointPhaseInserted = false;
    Tokens out;
    std::vector<Tokens> operands;
    TempScope scope;
    bool changed = false;
};

// The components of each input register a hull shader's input signature lists, for a
// control-point phase that passes them through; nothing for other programs and for a signature that
// cannot be read.
std::vector<std::uint32_t> passedThroughRegisters(const std::vector<dxbc::Part>& parts, std::uint32_t version) {
    if (version >> 16 != kHullProgram) return {};
    const dxbc::Part* inputs = dxbc::find(parts, dxbc::fourCc("ISGN"));
    const std::optional<std::vector<SignatureParameter>> elements = inputs ? readSignaturePart(*inputs) : std::nullopt;
    if (!elements) return {};
    std::vector<std::uint32_t> masks;
    for (const SignatureParameter& element : *elements) {
        if (element.registerIndex >= kMaxPassedThroughRegisters || element.stream != 0) return {};
        if (masks.size() <= element.registerIndex) masks.resize(element.registerIndex + 1, 0);
        masks[element.registerIndex] |= element.mask & 0xF;
    }
    return masks;
}

// The output signature of a hull shader whose inputs are passed through, where it lists none:
// its input signature's elements, every component written.
std::vector<std::uint8_t> passedThroughSignature(const std::vector<dxbc::Part>& parts) {
    std::vector<SignatureParameter> elements = *readSignaturePart(*dxbc::find(parts, dxbc::fourCc("ISGN")));
    for (SignatureParameter& element : elements) element.readWriteMask = 0;
    return writeSignaturePart(elements);
}

}  // namespace

TranslatableBytecode withTranslatableInstructions(const std::vector<dxbc::Part>& parts) {
    TranslatableBytecode result;
    std::vector<dxbc::OwnedPart> owned;
    bool changed = false;
    bool passedThrough = false;
    for (const dxbc::Part& part : parts) {
        dxbc::OwnedPart copy{part.fourCc, std::vector<std::uint8_t>(part.data, part.data + part.size)};
        if ((part.fourCc == dxbc::fourCc("SHEX") || part.fourCc == dxbc::fourCc("SHDR")) && !changed &&
            part.size >= 4 * kHeaderTokens) {
            const PartReader in(part);
            const std::size_t count = std::min<std::size_t>(in.u32(4), part.size / 4);
            std::vector<std::uint32_t> tokens(count);
            for (std::size_t i = 0; i < count; ++i) tokens[i] = in.u32(4 * i);
            InlinedSubroutines inlined = withSubroutinesInlined(tokens);
            if (!inlined.refusal.empty()) {
                result.refusal = std::move(inlined.refusal);
                return result;
            }
            Rewriter rewriter(inlined.tokens ? *inlined.tokens : tokens, passedThroughRegisters(parts, tokens[0]));
            std::optional<Tokens> rewritten = rewriter.run();
            if (!rewriter.refusal.empty()) {
                result.refusal = std::move(rewriter.refusal);
                return result;
            }
            passedThrough = rewritten && rewriter.insertedControlPointPhase();
            if (!rewritten) rewritten = std::move(inlined.tokens);
            if (rewritten) {
                // The part's bytes past the program, if any, stay after it.
                std::vector<std::uint8_t> bytes(4 * rewritten->size());
                for (std::size_t i = 0; i < rewritten->size(); ++i) {
                    for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t((*rewritten)[i] >> (8 * b));
                }
                bytes.insert(bytes.end(), copy.bytes.begin() + 4 * count, copy.bytes.end());
                copy.bytes = std::move(bytes);
                changed = true;
            }
        }
        owned.push_back(std::move(copy));
    }
    if (passedThrough) {
        const dxbc::Part* listed = dxbc::find(parts, dxbc::fourCc("OSGN"));
        const std::optional<std::vector<SignatureParameter>> written = listed ? readSignaturePart(*listed) : std::nullopt;
        const auto outputs = std::find_if(owned.begin(), owned.end(), [](const dxbc::OwnedPart& part) { return part.fourCc == dxbc::fourCc("OSGN"); });
        if (outputs == owned.end()) {
            owned.push_back({dxbc::fourCc("OSGN"), passedThroughSignature(parts)});
        } else if (written && written->empty()) {
            outputs->bytes = passedThroughSignature(parts);
        }
    }
    if (changed) result.container = dxbc::build(owned);
    return result;
}

}  // namespace platform::hlsl
