#include "hlsl/spirv_module.h"

#include <spirv-tools/libspirv.hpp>

#include <map>
#include <set>
#include <unordered_map>

namespace platform::hlsl {
namespace {

void keepFirstMessage(spvtools::SpirvTools& tools, std::string& firstMessage) {
    tools.SetMessageConsumer([&firstMessage](spv_message_level_t, const char*, const spv_position_t&,
                                             const char* message) {
        if (firstMessage.empty() && message) firstMessage = message;
    });
}

// The SPIR-V opcodes (from the unified grammar) this file rewrites.
enum : std::uint16_t {
    kOpBitcast = 124,
    kOpAtomicExchange = 229,
    kOpAtomicCompareExchange = 230,
    kOpAtomicIAdd = 234,
    kOpAtomicXor = 242,
};
constexpr std::size_t kBoundWord = 3;

struct ParsedModule {
    std::unordered_map<std::uint32_t, std::uint32_t> typeOf;  // result id -> type id
    // Per instruction: its first word and length.
    std::vector<std::pair<std::size_t, std::uint16_t>> instructions;
    const std::uint32_t* base = nullptr;
};

bool parseModule(const std::vector<std::uint32_t>& words, ParsedModule& module) {
    spv_context context = spvContextCreate(SPV_ENV_VULKAN_1_0);
    module.base = words.data();
    const spv_result_t result = spvBinaryParse(
        context, &module, words.data(), words.size(), nullptr,
        [](void* user, const spv_parsed_instruction_t* instruction) {
            auto& m = *static_cast<ParsedModule*>(user);
            if (instruction->result_id && instruction->type_id) m.typeOf[instruction->result_id] = instruction->type_id;
            m.instructions.emplace_back(std::size_t(instruction->words - m.base), instruction->num_words);
            return SPV_SUCCESS;
        },
        nullptr);
    spvContextDestroy(context);
    return result == SPV_SUCCESS;
}

bool changesAValue(std::uint16_t opcode) {
    return opcode == kOpAtomicExchange || opcode == kOpAtomicCompareExchange ||
           (opcode >= kOpAtomicIAdd && opcode <= kOpAtomicXor);
}

}  // namespace

bool matchAtomicValueTypes(std::vector<std::uint32_t>& words) {
    ParsedModule module;
    if (words.size() <= kBoundWord || !parseModule(words, module)) return false;
    std::vector<std::uint32_t> out(words.begin(), words.begin() + std::ptrdiff_t(module.instructions.empty() ? words.size() : module.instructions[0].first));
    std::uint32_t bound = words[kBoundWord];
    for (const auto& [first, length] : module.instructions) {
        std::vector<std::uint32_t> instruction(words.begin() + std::ptrdiff_t(first),
                                               words.begin() + std::ptrdiff_t(first + length));
        const std::uint16_t opcode = std::uint16_t(instruction[0] & 0xFFFF);
        if (changesAValue(opcode)) {
            // Result type, result, pointer, scope, semantics (two for a compare-exchange), then
            // the value and, for a compare-exchange, the comparator.
            const std::uint32_t resultType = instruction[1];
            const std::size_t firstValue = opcode == kOpAtomicCompareExchange ? 7 : 6;
            for (std::size_t operand = firstValue; operand < instruction.size(); ++operand) {
                const auto type = module.typeOf.find(instruction[operand]);
                if (type == module.typeOf.end() || type->second == resultType) continue;
                const std::uint32_t cast = bound++;
                out.insert(out.end(), {4u << 16 | kOpBitcast, resultType, cast, instruction[operand]});
                instruction[operand] = cast;
            }
        }
        out.insert(out.end(), instruction.begin(), instruction.end());
    }
    out[kBoundWord] = bound;
    words = std::move(out);
    return true;
}

std::vector<std::uint32_t> withoutWriteOnlyImageFormats(std::vector<std::uint32_t> words) {
    constexpr std::uint32_t kOpTypeImage = 25, kOpTypeArray = 28, kOpTypeRuntimeArray = 29, kOpTypePointer = 32;
    constexpr std::uint32_t kOpVariable = 59, kOpDecorate = 71, kDecorationNonReadable = 25;
    constexpr std::size_t kFormatWord = 8;
    std::set<std::uint32_t> writeOnly;
    std::map<std::uint32_t, std::uint32_t> elementOf;  // pointer or array type -> what it holds
    std::map<std::uint32_t, std::size_t> imageTypeAt;  // image type -> its instruction's first word
    std::vector<std::pair<std::uint32_t, std::uint32_t>> variables;  // variable, its pointer type
    for (std::size_t at = 5; at < words.size();) {
        const std::uint32_t length = words[at] >> 16, opcode = words[at] & 0xFFFF;
        if (length == 0 || at + length > words.size()) return words;
        const auto operand = [&](std::size_t i) { return i < length ? words[at + i] : 0u; };
        if (opcode == kOpDecorate && operand(2) == kDecorationNonReadable) writeOnly.insert(operand(1));
        if (opcode == kOpTypePointer) elementOf[operand(1)] = operand(3);
        if (opcode == kOpTypeArray || opcode == kOpTypeRuntimeArray) elementOf[operand(1)] = operand(2);
        if (opcode == kOpTypeImage && length > kFormatWord) imageTypeAt[operand(1)] = at;
        if (opcode == kOpVariable) variables.emplace_back(operand(2), operand(1));
        at += length;
    }
    std::map<std::uint32_t, bool> onlyWritten;  // image type -> whether every variable of it is write-only
    for (const auto& [variable, pointer] : variables) {
        std::uint32_t type = pointer;
        for (int depth = 0; depth < 8 && elementOf.count(type); ++depth) type = elementOf[type];
        if (!imageTypeAt.count(type)) continue;
        const bool written = writeOnly.count(variable) != 0;
        const auto known = onlyWritten.find(type);
        onlyWritten[type] = known == onlyWritten.end() ? written : known->second && written;
    }
    for (const auto& [type, written] : onlyWritten) {
        if (written) words[imageTypeAt[type] + kFormatWord] = 0;  // ImageFormatUnknown
    }
    return words;
}

std::vector<std::uint32_t> withoutDebugLines(const std::vector<std::uint32_t>& words) {
    constexpr std::uint32_t kOpSourceContinued = 2, kOpSource = 3, kOpString = 7, kOpLine = 8, kOpNoLine = 317,
                            kOpModuleProcessed = 330;
    constexpr std::size_t kHeaderWords = 5, kSourceWordsKept = 3;  // the opcode, the language, its version
    if (words.size() < kHeaderWords) return words;
    std::vector<std::uint32_t> kept(words.begin(), words.begin() + kHeaderWords);
    for (std::size_t at = kHeaderWords; at < words.size();) {
        const std::uint32_t length = words[at] >> 16, opcode = words[at] & 0xFFFF;
        if (length == 0 || length > words.size() - at) return words;
        if (opcode == kOpSource && length > kSourceWordsKept) {
            kept.push_back(kSourceWordsKept << 16 | kOpSource);
            kept.insert(kept.end(), words.begin() + std::ptrdiff_t(at + 1), words.begin() + std::ptrdiff_t(at + kSourceWordsKept));
        } else if (opcode != kOpSourceContinued && opcode != kOpString && opcode != kOpLine && opcode != kOpNoLine &&
                   opcode != kOpModuleProcessed) {
            kept.insert(kept.end(), words.begin() + std::ptrdiff_t(at), words.begin() + std::ptrdiff_t(at + length));
        }
        at += length;
    }
    return kept;
}

std::string spirvValidationError(const std::vector<std::uint32_t>& words) {
    std::string message;
    spvtools::SpirvTools tools(SPV_ENV_VULKAN_1_0);
    keepFirstMessage(tools, message);
    if (words.empty()) return "the module is empty";
    // The validator allocates for every ID the bound allows: a bound no instruction stream of this
    // length can use is refused before it costs that memory.
    if (words.size() > kBoundWord && words[kBoundWord] > words.size()) return "the module's ID bound exceeds its size";
    spvtools::ValidatorOptions options;
    if (tools.Validate(words.data(), words.size(), options)) return {};
    return message.empty() ? "the module is not valid SPIR-V" : message;
}

std::string spirvDisassembly(const std::vector<std::uint32_t>& words) {
    std::string message;
    spvtools::SpirvTools tools(SPV_ENV_VULKAN_1_0);
    keepFirstMessage(tools, message);
    std::string text;
    if (!tools.Disassemble(words, &text, SPV_BINARY_TO_TEXT_OPTION_FRIENDLY_NAMES | SPV_BINARY_TO_TEXT_OPTION_INDENT)) {
        return {};
    }
    return text;
}

}  // namespace platform::hlsl
