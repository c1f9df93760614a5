#include "hlsl/spirv_module.h"

#include <spirv-tools/libspirv.hpp>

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

std::string spirvValidationError(const std::vector<std::uint32_t>& words) {
    std::string message;
    spvtools::SpirvTools tools(SPV_ENV_VULKAN_1_0);
    keepFirstMessage(tools, message);
    if (words.empty()) return "the module is empty";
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
