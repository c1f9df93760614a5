#include "hlsl/tpf/tpf_opcodes.h"
#include "hlsl/tpf/tpf_program.h"
#include "hlsl/tpf/tpf_tokens.h"

#include <cstring>

namespace platform::hlsl::tpf {
namespace {

constexpr std::uint32_t kLastOperandType = 42;
// Relative indices inside relative indices: deeper than any compiler nests them.
constexpr int kMaxRelativeDepth = 4;

// The values of the declarations that are values only; 0 for those of any number.
std::size_t expectedLiterals(std::uint32_t opcode) {
    switch (opcode) {
        case kOpDclIndexableTemp:
        case kOpDclThreadGroup: return 3;
        case kOpDclMaxOutputVertexCount:
        case kOpDclTemps:
        case kOpDclHsMaxTessFactor:
        case kOpDclHsForkPhaseInstanceCount:
        case kOpDclHsJoinPhaseInstanceCount:
        case kOpDclGsInstanceCount: return 1;
        default: return 0;
    }
}

class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t words) : data(data), words(words) {}

    Decoded run() {
        Decoded result;
        if (words < 2) return failure("the program is shorter than its version and length tokens");
        const std::uint32_t version = word(0), length = word(1);
        Program program;
        program.type = ProgramType(version >> 16);
        program.major = (version >> 4) & 0xF;
        program.minor = version & 0xF;
        if (program.type > kCompute) return failure("unknown program type " + std::to_string(version >> 16));
        if (program.major < 4 || program.major > 5 || program.minor > 1 || (version & 0xFF00) != 0) {
            return failure("unknown shader model in version token");
        }
        if (length < 2 || length > words) return failure("the length token says more than the part holds");
        end = length;
        std::size_t at = 2;
        while (at < end) {
            Instruction instruction;
            if (!readInstruction(at, instruction, program)) return failure(error + " at token " + std::to_string(at));
            program.instructions.push_back(std::move(instruction));
        }
        result.program = std::move(program);
        return result;
    }

private:
    std::uint32_t word(std::size_t at) const {
        std::uint32_t value;
        std::memcpy(&value, data + at * 4, 4);
        return value;
    }

    Decoded failure(std::string what) const {
        Decoded result;
        result.error = std::move(what);
        return result;
    }

    bool fail(const char* what) {
        error = what;
        return false;
    }

    bool readInstruction(std::size_t& at, Instruction& instruction, Program& program) {
        const std::uint32_t token = word(at);
        instruction.token = token;
        instruction.opcode = opcodeOf(token);
        const OpcodeInfo& info = opcodeInfo(instruction.opcode);
        if (!info.name) return fail("unknown opcode");
        std::size_t length = (token >> 24) & 0x7F;
        if (info.shape == Shape::CustomData) {
            if (at + 1 >= end) return fail("a custom-data block without its length");
            length = word(at + 1);
            if (length < 2 || length > end - at) return fail("a custom-data block longer than the program");
            instruction.literals.assign(length - 2, 0);
            for (std::size_t i = 0; i + 2 < length; ++i) instruction.literals[i] = word(at + 2 + i);
            at += length;
            return true;
        }
        if (length == 0 || length > end - at) return fail("an instruction's length leaves the program");
        const std::size_t instructionEnd = at + length;
        std::size_t cursor = at + 1;
        for (bool more = (token & kExtended) != 0; more;) {
            if (cursor >= instructionEnd) return fail("extended opcode tokens run past the instruction");
            const std::uint32_t extended = word(cursor++);
            if ((extended & 0x3F) == 0 || (extended & 0x3F) > 3) return fail("unknown extended opcode token");
            instruction.extended.push_back(extended & ~kExtended);
            more = (extended & kExtended) != 0;
        }
        auto literal = [&]() {
            if (cursor >= instructionEnd) return fail("a declaration ends before its values");
            instruction.literals.push_back(word(cursor++));
            return true;
        };
        auto operand = [&]() {
            Operand o;
            if (!readOperand(cursor, instructionEnd, o, program, 0)) return false;
            instruction.operands.push_back(o);
            return true;
        };
        switch (info.shape) {
            case Shape::Nothing: break;
            case Shape::Literals:
                while (cursor < instructionEnd) literal();
                break;
            case Shape::OperandLiteral:
                if (!operand() || !literal()) return false;
                break;
            case Shape::OperandLiterals2:
                if (!operand() || !literal() || !literal()) return false;
                break;
            case Shape::LiteralOperands:
                if (!literal()) return false;
                [[fallthrough]];
            case Shape::Operands:
                while (cursor < instructionEnd) {
                    if (instruction.operands.size() == 8) return fail("more operands than an instruction takes");
                    if (!operand()) return false;
                }
                break;
            case Shape::CustomData: break;
        }
        if (cursor != instructionEnd) return fail("an instruction's tokens do not fill its length");
        if (info.kind == Kind::Declaration && info.shape == Shape::Operands && instruction.operands.size() != 1) {
            return fail("a declaration of other than one register");
        }
        const std::size_t literals = expectedLiterals(instruction.opcode);
        if (info.shape == Shape::Literals && literals && instruction.literals.size() != literals) {
            return fail("a declaration with the wrong number of values");
        }
        at = instructionEnd;
        return true;
    }

    bool readOperand(std::size_t& cursor, std::size_t limit, Operand& o, Program& program, int depth) {
        if (cursor >= limit) return fail("an operand runs past its instruction");
        const std::uint32_t token = word(cursor++);
        const std::uint32_t components = token & 3;
        if (components == 3) return fail("an operand of N components");
        o.components = components == 2 ? 4 : std::uint8_t(components);
        if (o.components == 4) {
            const std::uint32_t mode = (token >> 2) & 3;
            if (mode == 3) return fail("unknown component selection mode");
            o.selectionMode = SelectionMode(mode);
            o.selection = std::uint8_t(mode == 0 ? (token >> 4) & 0xF : mode == 1 ? (token >> 4) & 0xFF : (token >> 4) & 3);
        }
        o.type = (token >> 12) & 0xFF;
        if (o.type > kLastOperandType) return fail("unknown operand type");
        o.indexCount = std::uint8_t((token >> 20) & 3);
        for (bool more = (token & kExtended) != 0; more;) {
            if (cursor >= limit) return fail("extended operand tokens run past the instruction");
            const std::uint32_t extended = word(cursor++);
            if ((extended & 0x3F) == 1) o.modifier = std::uint8_t((extended >> 6) & 0xFF);
            if ((extended & 0x3F) > 1 || o.modifier > 3) return fail("unknown operand modifier");
            more = (extended & kExtended) != 0;
        }
        const bool immediate32 = o.type == 4, immediate64 = o.type == 5;
        if ((immediate32 || immediate64) && (o.indexCount != 0 || o.components == 0)) {
            return fail("an immediate with indices or without values");
        }
        for (std::uint32_t i = 0; i < o.indexCount; ++i) {
            const std::uint32_t representation = (token >> (22 + 3 * i)) & 7;
            if (representation > 4) return fail("unknown index representation");
            OperandIndex& index = o.indices[i];
            if (representation == 0 || representation == 3) {
                if (cursor >= limit) return fail("an index runs past its instruction");
                index.immediate = word(cursor++);
            } else if (representation == 1 || representation == 4) {
                if (limit - cursor < 2) return fail("an index runs past its instruction");
                index.immediate = std::uint64_t(word(cursor)) << 32 | word(cursor + 1);
                cursor += 2;
            }
            if (representation >= 2) {
                if (depth >= kMaxRelativeDepth) return fail("relative indices nest too deep");
                Operand relative;
                if (!readOperand(cursor, limit, relative, program, depth + 1)) return false;
                if (relative.type == 4 || relative.type == 5) return fail("an index relative to an immediate");
                index.relative = std::uint32_t(program.relativeOperands.size());
                program.relativeOperands.push_back(relative);
            }
        }
        if (immediate32 || immediate64) {
            o.valueCount = std::uint8_t(o.components * (immediate64 ? 2 : 1));
            if (limit - cursor < o.valueCount) return fail("an immediate runs past its instruction");
            for (std::uint32_t i = 0; i < o.valueCount; ++i) o.values[i] = word(cursor++);
        }
        return true;
    }

    const std::uint8_t* data;
    std::size_t words;
    std::size_t end = 0;
    std::string error;
};

}  // namespace

Decoded decode(const std::uint8_t* data, std::size_t size) {
    return Decoder(data, size / 4).run();
}

}  // namespace platform::hlsl::tpf
