#include "hlsl/subroutine_inlining.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "hlsl/tpf/tpf_opcodes.h"
#include "hlsl/tpf/tpf_tokens.h"

namespace platform::hlsl {
namespace {

using tpf::Tokens;
using tpf::kHeaderTokens;
using tpf::kTestNonZero;
using tpf::kImmediate32Operand;
using tpf::kLabelOperand;
using tpf::opcodeOf;
using tpf::withOpcode;
using tpf::instructionToken;

constexpr int kMaxCallDepth = 32;

constexpr std::uint32_t alone(std::uint32_t opcode) { return instructionToken(opcode, 1); }

struct Instruction {
    std::size_t at = 0;
    std::size_t length = 0;
    std::uint32_t opcode = 0;
};

struct Body {
    std::size_t first = 0, last = 0;  // instructions, the ret that ends it excluded
    bool returnsEarly = false;
    bool returnsFromLoops = false;  // from inside a loop or switch of its own
};

class Inliner {
public:
    explicit Inliner(const Tokens& tokens) : in(tokens) {}

    std::optional<Tokens> run() {
        if (in.size() < kHeaderTokens || !walk()) return std::nullopt;
        const auto any = [&](auto test) { return std::any_of(instructions.begin(), instructions.end(), test); };
        if (!any([](const Instruction& i) { return i.opcode == tpf::kOpCall || i.opcode == tpf::kOpCallc; })) return std::nullopt;
        // Interface function bodies are labelled code too, entered by fcall: such programs keep
        // their labels.
        if (any([](const Instruction& i) { return i.opcode == tpf::kOpFcall || i.opcode == tpf::kOpDclFunctionBody; })) return std::nullopt;
        std::size_t mainEnd = instructions.size();
        for (std::size_t i = 0; i < instructions.size(); ++i) {
            if (instructions[i].opcode != tpf::kOpLabel) continue;
            mainEnd = std::min(mainEnd, i);
            const std::optional<std::uint32_t> label = labelAt(instructions[i].at + 1, instructions[i].at + instructions[i].length);
            if (!label || bodies.count(*label)) return std::nullopt;
            std::size_t next = i + 1;
            while (next < instructions.size() && instructions[next].opcode != tpf::kOpLabel) ++next;
            const std::optional<Body> body = bodyOf(i + 1, next);
            if (!body) return std::nullopt;
            bodies[*label] = *body;
        }
        out.assign(in.begin(), in.begin() + kHeaderTokens);
        if (std::any_of(bodies.begin(), bodies.end(), [](const auto& b) { return b.second.returnsFromLoops; })) {
            // A return from inside a loop sets a flag each enclosing loop breaks on: a temporary
            // past the program's, outside hull shaders, whose phases each have their own.
            if (any([](const Instruction& i) { return i.opcode == tpf::kOpHsDecls; })) return std::nullopt;
            flag = 0;
            for (const Instruction& i : instructions) {
                if (i.opcode == tpf::kOpDclTemps && i.length == 2) flag = in[i.at + 1];
            }
            if (*flag == 0) out.insert(out.end(), {instructionToken(tpf::kOpDclTemps, 2), 1u});
        }
        if (!expand(0, mainEnd, 0, nullptr)) return std::nullopt;
        out[1] = std::uint32_t(out.size());
        return out;
    }

private:
    bool walk() {
        const std::size_t end = std::min<std::size_t>(in[1], in.size());
        for (std::size_t at = kHeaderTokens; at < end;) {
            const std::uint32_t opcode = opcodeOf(in[at]);
            std::size_t length = (in[at] >> 24) & 0x7F;
            if (opcode == tpf::kOpCustomData) {
                if (at + 1 >= end) return false;
                length = in[at + 1];
            }
            if (length == 0 || length > end - at) return false;
            instructions.push_back({at, length, opcode});
            at += length;
        }
        return true;
    }

    // The label of the operand at `at`, which must fill the instruction up to `end`.
    std::optional<std::uint32_t> labelAt(std::size_t at, std::size_t end) const {
        if (end != at + 2) return std::nullopt;
        const std::uint32_t token = in[at];
        // A label: no components, one immediate 32-bit index, no extended token.
        if (((token >> 12) & 0xFF) != kLabelOperand || ((token >> 20) & 3) != 1 || ((token >> 22) & 7) != 0 ||
            (token & (1u << 31))) {
            return std::nullopt;
        }
        return in[at + 1];
    }

    // The subroutine of instructions from `first`, up to its first ret outside all flow control
    // (what follows it before `last`, the next label, is never run), and whether it returns
    // before that; nothing without such a ret.
    std::optional<Body> bodyOf(std::size_t first, std::size_t last) const {
        int blocks = 0, breakable = 0;  // open if, loop and switch blocks; loops and switches among them
        bool early = false, fromLoops = false;
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t opcode = instructions[i].opcode;
            if (opcode == tpf::kOpIf || opcode == tpf::kOpLoop || opcode == tpf::kOpSwitch) ++blocks;
            if (opcode == tpf::kOpEndif || opcode == tpf::kOpEndloop || opcode == tpf::kOpEndswitch) --blocks;
            if (opcode == tpf::kOpLoop || opcode == tpf::kOpSwitch) ++breakable;
            if (opcode == tpf::kOpEndloop || opcode == tpf::kOpEndswitch) --breakable;
            if (opcode == tpf::kOpRet && blocks == 0) return Body{first, i, early, fromLoops};
            if (opcode == tpf::kOpRet || opcode == tpf::kOpRetc) {
                early = true;
                fromLoops = fromLoops || breakable != 0;
            }
        }
        return std::nullopt;
    }

    // Copies instructions [first, last) with their calls replaced. In the body of a subroutine
    // that returns early, ret and retc become the break out of the loop it runs in, and from
    // inside its own loops and switches the flag's setting and a break out of each.
    bool expand(std::size_t first, std::size_t last, int depth, const Body* returning) {
        int breakable = 0;
        for (std::size_t i = first; i < last; ++i) {
            const Instruction& instruction = instructions[i];
            const auto tokens = in.begin() + std::ptrdiff_t(instruction.at);
            const std::size_t end = instruction.at + instruction.length;
            if (instruction.opcode == tpf::kOpCall) {
                const std::optional<std::uint32_t> label = labelAt(instruction.at + 1, end);
                if (!label || !inlined(*label, depth)) return false;
            } else if (instruction.opcode == tpf::kOpCallc) {
                if (instruction.length < 4) return false;
                const std::optional<std::uint32_t> label = labelAt(end - 2, end);
                if (!label) return false;
                // if_z or if_nz of the same condition.
                out.push_back(instructionToken(tpf::kOpIf, std::uint32_t(instruction.length - 2)) | (in[instruction.at] & kTestNonZero));
                out.insert(out.end(), tokens + 1, tokens + std::ptrdiff_t(instruction.length - 2));
                if (!inlined(*label, depth)) return false;
                out.push_back(alone(tpf::kOpEndif));
            } else if (returning && instruction.opcode == tpf::kOpRet && breakable == 0) {
                out.push_back(alone(tpf::kOpBreak));
            } else if (returning && instruction.opcode == tpf::kOpRetc && breakable == 0) {
                out.push_back(withOpcode(in[instruction.at], tpf::kOpBreakc));
                out.insert(out.end(), tokens + 1, tokens + std::ptrdiff_t(instruction.length));
            } else if (returning && instruction.opcode == tpf::kOpRet) {
                setFlag(0xFFFFFFFFu);
                out.push_back(alone(tpf::kOpBreak));
            } else if (returning && instruction.opcode == tpf::kOpRetc) {
                out.push_back(withOpcode(in[instruction.at], tpf::kOpIf));
                out.insert(out.end(), tokens + 1, tokens + std::ptrdiff_t(instruction.length));
                setFlag(0xFFFFFFFFu);
                out.insert(out.end(), {alone(tpf::kOpBreak), alone(tpf::kOpEndif)});
            } else if (flag && instruction.opcode == tpf::kOpDclTemps && instruction.length == 2) {
                out.insert(out.end(), {in[instruction.at], *flag + 1});
            } else {
                out.insert(out.end(), tokens, tokens + std::ptrdiff_t(instruction.length));
            }
            if (instruction.opcode == tpf::kOpLoop || instruction.opcode == tpf::kOpSwitch) ++breakable;
            if (instruction.opcode == tpf::kOpEndloop || instruction.opcode == tpf::kOpEndswitch) {
                --breakable;
                if (returning && returning->returnsFromLoops) breakOnFlag();
            }
            if (out.size() > kMaxRewrittenTokens) {
                refusal = "the program passes " + std::to_string(kMaxRewrittenTokens) + " tokens with its subroutines inlined";
                return false;
            }
        }
        return true;
    }

    bool inlined(std::uint32_t label, int depth) {
        const auto body = bodies.find(label);
        if (body == bodies.end()) return false;
        if (active.count(label)) {
            refusal = "subroutine l" + std::to_string(label) + " calls itself";
            return false;
        }
        // With 32 returns pending, a call is skipped over.
        if (depth >= kMaxCallDepth) return true;
        active.insert(label);
        const bool early = body->second.returnsEarly;
        if (body->second.returnsFromLoops) setFlag(0);
        if (early) out.push_back(alone(tpf::kOpLoop));
        if (!expand(body->second.first, body->second.last, depth + 1, early ? &body->second : nullptr)) return false;
        // The loop runs once: a conditional break of a true condition closes it, which the
        // translator gives a block to continue from, as it does not an unconditional one.
        if (early) out.insert(out.end(), {instructionToken(tpf::kOpBreakc, 3) | kTestNonZero, 1u | kImmediate32Operand << 12, 0xFFFFFFFFu,
                                          alone(tpf::kOpEndloop)});
        // Cleared again, so that the loops of a caller do not break on it.
        if (body->second.returnsFromLoops) setFlag(0);
        active.erase(label);
        return true;
    }

    // mov flag.x, l(value)
    void setFlag(std::uint32_t value) {
        out.insert(out.end(), {instructionToken(tpf::kOpMov, 5), 2u | 1u << 4 | 1u << 20, *flag, 1u | kImmediate32Operand << 12, value});
    }

    // breakc_nz flag.x
    void breakOnFlag() { out.insert(out.end(), {instructionToken(tpf::kOpBreakc, 3) | kTestNonZero, 2u | 2u << 2 | 1u << 20, *flag}); }

    const Tokens& in;
    std::optional<std::uint32_t> flag;  // the temporary a return from inside a loop sets
    std::vector<Instruction> instructions;
    std::unordered_map<std::uint32_t, Body> bodies;
    std::unordered_set<std::uint32_t> active;  // the subroutines being inlined, to find recursion
    Tokens out;

public:
    std::string refusal;
};

}  // namespace

InlinedSubroutines withSubroutinesInlined(const std::vector<std::uint32_t>& tokens) {
    Inliner inliner(tokens);
    InlinedSubroutines result;
    result.tokens = inliner.run();
    result.refusal = std::move(inliner.refusal);
    if (!result.refusal.empty()) result.tokens.reset();
    return result;
}

}  // namespace platform::hlsl
