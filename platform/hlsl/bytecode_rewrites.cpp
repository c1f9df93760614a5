#include "hlsl/bytecode_rewrites.h"

#include "hlsl/part_reader.h"

namespace platform::hlsl {
namespace {

// Opcodes and operand types of the token format.
constexpr std::uint32_t kCut = 9, kEmit = 19, kEmitThenCut = 20, kImad = 35, kImul = 38, kCustomData = 53,
                        kUmul = 81, kUmad = 82, kEmitStream = 117, kCutStream = 118, kEmitThenCutStream = 119;
constexpr std::uint32_t kNullOperand = 13;
constexpr std::uint32_t kExtended = 1u << 31;
constexpr std::size_t kHeaderTokens = 2;  // the version and the length

std::uint32_t opcodeOf(std::uint32_t token) { return token & 0x7FF; }
std::uint32_t withOpcode(std::uint32_t token, std::uint32_t opcode) { return (token & ~0x7FFu) | opcode; }

// The tokens with the rewrites made, or nothing when none applies or an instruction's length
// runs past the program.
std::optional<std::vector<std::uint32_t>> rewritten(const std::vector<std::uint32_t>& tokens) {
    if (tokens.size() < kHeaderTokens) return std::nullopt;
    std::vector<std::uint32_t> out(tokens.begin(), tokens.begin() + kHeaderTokens);
    out.reserve(tokens.size() + 16);
    bool changed = false;
    for (std::size_t at = kHeaderTokens; at < tokens.size();) {
        const std::uint32_t token = tokens[at];
        std::size_t length = (token >> 24) & 0x7F;
        if (opcodeOf(token) == kCustomData) {
            if (at + 1 >= tokens.size()) return std::nullopt;
            length = tokens[at + 1];  // a block of data, its length in the next token
        }
        if (length == 0 || length > tokens.size() - at) return std::nullopt;
        const auto instruction = tokens.begin() + std::ptrdiff_t(at);
        // The operands follow the opcode's extended tokens.
        std::size_t operand = at + 1;
        for (std::uint32_t extended = token; (extended & kExtended) && operand < at + length; ++operand) {
            extended = tokens[operand];
        }
        const std::uint32_t opcode = opcodeOf(token);
        if (opcode == kEmitThenCut || opcode == kEmitThenCutStream) {
            // The emit, then the cut, of the same stream.
            const bool stream = opcode == kEmitThenCutStream;
            out.push_back(withOpcode(token, stream ? kEmitStream : kEmit));
            out.insert(out.end(), instruction + 1, instruction + std::ptrdiff_t(length));
            out.push_back(withOpcode(token, stream ? kCutStream : kCut));
            out.insert(out.end(), instruction + 1, instruction + std::ptrdiff_t(length));
            changed = true;
        } else {
            out.insert(out.end(), instruction, instruction + std::ptrdiff_t(length));
            if (opcode == kUmad) {
                out[out.size() - length] = withOpcode(token, kImad);
                changed = true;
            } else if (opcode == kUmul && operand < at + length && ((tokens[operand] >> 12) & 0xFF) == kNullOperand) {
                out[out.size() - length] = withOpcode(token, kImul);
                changed = true;
            }
        }
        at += length;
    }
    if (!changed) return std::nullopt;
    out[1] = std::uint32_t(out.size());  // the program's length in tokens
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> withTranslatableInstructions(const std::vector<dxbc::Part>& parts) {
    std::vector<dxbc::OwnedPart> owned;
    bool changed = false;
    for (const dxbc::Part& part : parts) {
        dxbc::OwnedPart copy{part.fourCc, std::vector<std::uint8_t>(part.data, part.data + part.size)};
        if ((part.fourCc == dxbc::fourCc("SHEX") || part.fourCc == dxbc::fourCc("SHDR")) && !changed) {
            const PartReader in(part);
            const std::size_t count = std::min<std::size_t>(in.u32(4), part.size / 4);
            std::vector<std::uint32_t> tokens(count);
            for (std::size_t i = 0; i < count; ++i) tokens[i] = in.u32(4 * i);
            if (const std::optional<std::vector<std::uint32_t>> rewrittenTokens = rewritten(tokens)) {
                // The program, then whatever followed it in the part.
                std::vector<std::uint8_t> bytes(rewrittenTokens->size() * 4);
                for (std::size_t i = 0; i < rewrittenTokens->size(); ++i) {
                    for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t((*rewrittenTokens)[i] >> (8 * b));
                }
                bytes.insert(bytes.end(), copy.bytes.begin() + std::ptrdiff_t(4 * count), copy.bytes.end());
                copy.bytes = std::move(bytes);
                changed = true;
            }
        }
        owned.push_back(std::move(copy));
    }
    if (!changed) return std::nullopt;
    return dxbc::build(owned);
}

}  // namespace platform::hlsl
