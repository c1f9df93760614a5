#include "hlsl/translated_spirv_repairs.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "hlsl/spirv_instructions.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t OpTypeVector = 23;
constexpr std::uint32_t OpDecorate = 71;
constexpr std::uint32_t OpConstantComposite = 44;
constexpr std::uint32_t OpConstantNull = 46;
constexpr std::uint32_t OpVectorShuffle = 79;
constexpr std::uint32_t OpCompositeExtract = 81;
constexpr std::uint32_t OpCopyObject = 83;

// Instructions whose first operand is their result's type and second their result (those the
// translator writes values with); a shuffle of a value of another kind keeps its form.
bool hasResultType(std::uint32_t opcode) {
    switch (opcode) {
        case 1:     // OpUndef
        case 12:    // OpExtInst
        case 43:    // OpConstant
        case 44:    // OpConstantComposite
        case 55:    // OpFunctionParameter
        case 57:    // OpFunctionCall
        case 61:    // OpLoad
        case 79:    // OpVectorShuffle
        case 80:    // OpCompositeConstruct
        case 81:    // OpCompositeExtract
        case 82:    // OpCompositeInsert
        case 83:    // OpCopyObject
        case 124:   // OpBitcast
        case 169:   // OpSelect
        case 245:   // OpPhi
            return true;
        default:
            // Conversions, arithmetic, and the bitwise and logical operations.
            return (opcode >= 109 && opcode <= 148) || (opcode >= 194 && opcode <= 200) ||
                   (opcode >= 164 && opcode <= 191);
    }
}

}  // namespace

std::optional<std::vector<std::uint32_t>> repairTranslatedSpirv(const std::vector<std::uint32_t>& words) {
    const std::optional<std::vector<spirv::Instruction>> instructions = spirv::instructionsOf(words);
    if (!instructions) return std::nullopt;
    std::unordered_map<std::uint32_t, std::uint32_t> vectorSize;  // vector type -> components
    std::unordered_map<std::uint32_t, std::uint32_t> typeOf;      // value -> its type
    std::unordered_set<std::uint32_t> constants;
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode == OpTypeVector && i.count == 4) vectorSize[w[1]] = w[3];
        if (hasResultType(i.opcode) && i.count >= 3) typeOf[w[2]] = w[1];
        if ((i.opcode == OpConstantComposite || i.opcode == OpConstantNull) && i.count >= 3) constants.insert(w[2]);
    }
    const auto sizeOf = [&](std::uint32_t value) -> std::uint32_t {
        const auto type = typeOf.find(value);
        if (type == typeOf.end()) return 0;
        const auto size = vectorSize.find(type->second);
        return size == vectorSize.end() ? 0 : size->second;
    };
    std::vector<std::uint32_t> out(words.begin(), words.begin() + spirv::kHeaderWords);
    out.reserve(words.size());
    std::set<std::vector<std::uint32_t>> decorations;
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode == OpDecorate && !decorations.insert(std::vector<std::uint32_t>(w, w + i.count)).second) continue;
        // OpVectorShuffle result-type result vector1 vector2 component: one component, of a
        // result that is no vector. The translator shuffles a constant vector with the value
        // whose component it means.
        if (i.opcode == OpVectorShuffle && i.count == 6 && !vectorSize.count(w[1])) {
            const std::uint32_t first = sizeOf(w[3]), second = sizeOf(w[4]), component = w[5];
            if (constants.count(w[3]) && component < second) {
                out.insert(out.end(), {5u << 16 | OpCompositeExtract, w[1], w[2], w[4], component});
                continue;
            }
            if (first > 0 && component < first) {
                out.insert(out.end(), {5u << 16 | OpCompositeExtract, w[1], w[2], w[3], component});
                continue;
            }
            if (first > 0 && second > 0 && component - first < second) {
                out.insert(out.end(), {5u << 16 | OpCompositeExtract, w[1], w[2], w[4], component - first});
                continue;
            }
        }
        // OpCompositeExtract result-type result composite 0, of a composite that is the scalar
        // itself: the value as it is.
        if (i.opcode == OpCompositeExtract && i.count == 5 && w[4] == 0 && !vectorSize.count(w[1])) {
            const auto type = typeOf.find(w[3]);
            if (type != typeOf.end() && type->second == w[1]) {
                out.insert(out.end(), {4u << 16 | OpCopyObject, w[1], w[2], w[3]});
                continue;
            }
        }
        out.insert(out.end(), w, w + i.count);
    }
    return out;
}

}  // namespace platform::hlsl
