#include "hlsl/bytecode_semantics.h"

#include <map>
#include <optional>

#include "hlsl/spirv_instructions.h"

namespace platform::hlsl {
namespace {

using spirv::Instruction;

// The instructions and values read here (from the SPIR-V registry).
enum Op : std::uint32_t {
    OpExtension = 10,
    OpCapability = 17,
    OpVariable = 59,
    OpDecorate = 71,
    OpMemberDecorate = 72,
    OpDecorationGroup = 73,
    OpGroupDecorate = 74,
    OpGroupMemberDecorate = 75,
    OpDecorateId = 332,
    OpDecorateString = 5632,
    OpMemberDecorateString = 5633,
};
enum Decoration : std::uint32_t { Patch = 15, BuiltIn = 11, Location = 30, UserSemantic = 5635 };
enum StorageClass : std::uint32_t { Input = 1, Output = 3 };

bool isAnnotation(std::uint32_t opcode) {
    switch (opcode) {
        case OpDecorate:
        case OpMemberDecorate:
        case OpDecorationGroup:
        case OpGroupDecorate:
        case OpGroupMemberDecorate:
        case OpDecorateId:
        case OpDecorateString:
        case OpMemberDecorateString: return true;
        default: return false;
    }
}

// The semantic HLSL gives the GL built-in; InvocationId is a hull shader's control point or a
// geometry shader's instance.
const char* builtInSemantic(std::uint32_t builtIn, ShaderStage stage) {
    switch (builtIn) {
        case 0: return "SV_Position";  // Position
        case 3: return "SV_ClipDistance";
        case 4: return "SV_CullDistance";
        case 7: return "SV_PrimitiveID";
        case 8: return stage == ShaderStage::Geometry ? "SV_GSInstanceID" : "SV_OutputControlPointID";
        case 9: return "SV_RenderTargetArrayIndex";  // Layer
        case 10: return "SV_ViewportArrayIndex";
        case 11: return "SV_TessFactor";  // TessLevelOuter
        case 12: return "SV_InsideTessFactor";
        case 13: return "SV_DomainLocation";  // TessCoord
        case 15: return "SV_Position";  // FragCoord
        case 17: return "SV_IsFrontFace";
        case 18: return "SV_SampleIndex";
        case 20: return "SV_Coverage";  // SampleMask
        case 22: return "SV_Depth";     // FragDepth
        case 26: return "SV_GroupID";   // WorkgroupId
        case 27: return "SV_GroupThreadID";
        case 28: return "SV_DispatchThreadID";
        case 29: return "SV_GroupIndex";
        case 42: return "SV_VertexID";  // VertexIndex
        case 43: return "SV_InstanceID";
        default: return nullptr;
    }
}

// The element of a register the variable stands for: where elements share a register, the one in
// its first components.
const SignatureParameter* elementInRegister(const std::vector<SignatureParameter>& elements, std::uint32_t reg) {
    const SignatureParameter* found = nullptr;
    for (const SignatureParameter& e : elements) {
        if (e.registerIndex != reg || e.stream != 0) continue;
        if (!found || (e.mask & -e.mask) < (found->mask & -found->mask)) found = &e;
    }
    return found;
}

// The register a located interface variable stands for. The translation places a patch constant
// after the control points on the same side of the tessellator: a hull shader's patch-constant
// outputs after its control-point outputs and a domain shader's patch-constant inputs after its
// control-point inputs, one location per element of that signature, so vpcN or a hull shader's
// patch constant oN sits at location N plus that element count.
std::optional<std::uint32_t> registerAt(std::uint32_t location, bool patch, bool input, ShaderStage stage,
                                        const BytecodeSignatures& signatures) {
    if (!patch || (stage != ShaderStage::Hull && stage != ShaderStage::Domain)) return location;
    const std::size_t controlPoints = input ? signatures.inputs.size() : signatures.outputs.size();
    if (location < controlPoints) return std::nullopt;
    return std::uint32_t(location - controlPoints);
}

void appendString(std::vector<std::uint32_t>& out, const std::string& text) {
    const std::size_t words = text.size() / 4 + 1;
    const std::size_t first = out.size();
    out.resize(first + words, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[first + i / 4] |= std::uint32_t(std::uint8_t(text[i])) << (8 * (i % 4));
    }
}

std::vector<std::uint32_t> extension(const char* name) {
    std::vector<std::uint32_t> words{0};
    appendString(words, name);
    words[0] = std::uint32_t(words.size()) << 16 | OpExtension;
    return words;
}

}  // namespace

SemanticDecoration withSignatureSemantics(const std::vector<std::uint32_t>& spirv, ShaderStage stage,
                                          const BytecodeSignatures& signatures) {
    SemanticDecoration result;
    const std::optional<std::vector<Instruction>> instructions = spirv::instructionsOf(spirv);
    if (!instructions) {
        result.error = "the translated bytecode is not a SPIR-V module";
        return result;
    }
    struct Interface {
        std::optional<std::uint32_t> location;
        std::optional<std::uint32_t> builtIn;
        bool patch = false;
        std::uint32_t storage = 0;
        bool declared = false;
        bool named = false;  // already carries its semantic
    };
    std::map<std::uint32_t, Interface> variables;
    std::size_t lastCapability = 0, lastAnnotation = 0;
    for (const Instruction& i : *instructions) {
        const std::uint32_t* operands = spirv.data() + i.at + 1;
        if (i.opcode == OpCapability) lastCapability = i.at + i.count;
        if (isAnnotation(i.opcode)) lastAnnotation = i.at + i.count;
        if (i.opcode == OpDecorate && i.count >= 3) {
            Interface& v = variables[operands[0]];
            if (operands[1] == Location && i.count >= 4) v.location = operands[2];
            if (operands[1] == BuiltIn && i.count >= 4) v.builtIn = operands[2];
            if (operands[1] == Patch) v.patch = true;
        }
        if (i.opcode == OpDecorateString && i.count >= 3 && operands[1] == UserSemantic) {
            variables[operands[0]].named = true;
        }
        if (i.opcode == OpVariable && i.count >= 4) {
            const auto v = variables.find(operands[1]);
            if (v != variables.end()) {
                v->second.storage = operands[2];
                v->second.declared = true;
            }
        }
    }
    if (lastCapability == 0 || lastAnnotation == 0) {
        result.error = "the translated bytecode has no capabilities or no decorations";
        return result;
    }
    std::vector<std::uint32_t> decorations;
    for (const auto& [id, v] : variables) {
        if (!v.declared || v.named || (v.storage != Input && v.storage != Output)) continue;
        const bool input = v.storage == Input;
        std::string semantic;
        if (v.builtIn) {
            const char* name = builtInSemantic(*v.builtIn, stage);
            if (!name) continue;
            semantic = name;
        } else if (v.location) {
            const std::vector<SignatureParameter>& elements =
                v.patch ? signatures.patchConstants : input ? signatures.inputs : signatures.outputs;
            const std::optional<std::uint32_t> reg = registerAt(*v.location, v.patch, input, stage, signatures);
            const SignatureParameter* element = reg ? elementInRegister(elements, *reg) : nullptr;
            if (!element) {
                result.error = std::string("location ") + std::to_string(*v.location) + " of an " +
                               (input ? "input" : "output") + " has no element in the shader's signature";
                return result;
            }
            semantic = element->semanticName + std::to_string(element->semanticIndex);
        } else {
            continue;
        }
        const std::size_t first = decorations.size();
        decorations.push_back(0);
        decorations.push_back(id);
        decorations.push_back(UserSemantic);
        appendString(decorations, semantic);
        decorations[first] = std::uint32_t(decorations.size() - first) << 16 | OpDecorateString;
    }
    std::vector<std::uint32_t>& out = result.spirv;
    out.reserve(spirv.size() + decorations.size() + 32);
    out.insert(out.end(), spirv.begin(), spirv.begin() + std::ptrdiff_t(lastCapability));
    for (const char* name : {"SPV_GOOGLE_decorate_string", "SPV_GOOGLE_hlsl_functionality1"}) {
        const std::vector<std::uint32_t> words = extension(name);
        out.insert(out.end(), words.begin(), words.end());
    }
    out.insert(out.end(), spirv.begin() + std::ptrdiff_t(lastCapability), spirv.begin() + std::ptrdiff_t(lastAnnotation));
    out.insert(out.end(), decorations.begin(), decorations.end());
    out.insert(out.end(), spirv.begin() + std::ptrdiff_t(lastAnnotation), spirv.end());
    return result;
}

}  // namespace platform::hlsl
