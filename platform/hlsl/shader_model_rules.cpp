#include "hlsl/shader_model_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace platform::hlsl {
namespace {

// The SPIR-V instructions and enumerants the rules read.
enum : std::uint32_t {
    kOpName = 5,
    kOpEntryPoint = 15,
    kOpExecutionMode = 16,
    kOpTypeBool = 20,
    kOpTypeInt = 21,
    kOpTypeFloat = 22,
    kOpTypeVector = 23,
    kOpTypeMatrix = 24,
    kOpTypeImage = 25,
    kOpTypeArray = 28,
    kOpTypeStruct = 30,
    kOpTypePointer = 32,
    kOpConstant = 43,
    kOpVariable = 59,
    kOpDecorate = 71,
    kOpMemberDecorate = 72,
    kOpImageSampleImplicitLod = 87,
    kOpImageDrefGather = 97,
    kOpAtomicLoad = 227,
    kOpAtomicXor = 242,
    kOpDecorateString = 5632,
    kOpMemberDecorateString = 5633,

    kExecutionModeLocalSize = 17,
    kDecorationBlock = 2,
    kDecorationBufferBlock = 3,
    kDecorationRowMajor = 4,
    kDecorationArrayStride = 6,
    kDecorationMatrixStride = 7,
    kDecorationBuiltIn = 11,
    kDecorationNonWritable = 24,
    kDecorationOffset = 35,
    kDecorationHlslSemantic = 5635,
    kBuiltInPosition = 0,

    kStorageUniformConstant = 0,
    kStorageInput = 1,
    kStorageUniform = 2,
    kStorageOutput = 3,
    kStorageWorkgroup = 4,
};

struct Type {
    std::uint32_t opcode = 0;
    std::vector<std::uint32_t> operands;  // after the result id
};

struct Member {
    std::uint32_t offset = 0;
    std::uint32_t matrixStride = 0;
    bool rowMajor = false;
};

struct Decorations {
    std::optional<std::uint32_t> builtIn;
    std::string semantic;
    std::uint32_t arrayStride = 0;
    bool block = false;
    bool bufferBlock = false;
    bool nonWritable = false;
    std::map<std::uint32_t, Member> members;
    std::set<std::uint32_t> builtInMembers;
};

struct Variable {
    std::uint32_t id = 0;
    std::uint32_t pointerType = 0;
    std::uint32_t storage = 0;
};

constexpr std::uint64_t kSaturated = std::uint64_t{1} << 62;

std::uint64_t product(std::uint64_t a, std::uint64_t b) {
    return a != 0 && b > kSaturated / a ? kSaturated : std::min(a * b, kSaturated);
}

std::uint64_t sum(std::uint64_t a, std::uint64_t b) { return std::min(a + b, kSaturated); }

std::string literalString(const std::vector<std::uint32_t>& words, std::size_t from, std::size_t end) {
    std::string text;
    for (std::size_t i = from; i < end; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            const char c = static_cast<char>(words[i] >> (8 * byte));
            if (c == '\0') return text;
            text += c;
        }
    }
    return text;
}

// What the rules need of a module, read in one pass.
class Module {
public:
    explicit Module(const std::vector<std::uint32_t>& words) {
        for (std::size_t at = 5; at < words.size();) {
            const std::uint32_t count = words[at] >> 16;
            const std::uint32_t opcode = words[at] & 0xffff;
            if (count == 0 || count > words.size() - at) break;
            read(opcode, words, at, at + count);
            at += count;
        }
    }

    // The bytes a value of the type takes, packed tightly; saturates instead of overflowing.
    std::uint64_t sizeOf(std::uint32_t typeId, int depth = 0) const {
        const auto known = sizes.find(typeId);
        if (known != sizes.end()) return known->second;
        const auto found = types.find(typeId);
        if (found == types.end() || depth > 64) return 0;
        const Type& type = found->second;
        const auto operand = [&](std::size_t i) { return i < type.operands.size() ? type.operands[i] : 0; };
        std::uint64_t size = 0;
        switch (type.opcode) {
            case kOpTypeBool: size = 4; break;
            case kOpTypeInt:
            case kOpTypeFloat: size = operand(0) / 8; break;
            case kOpTypeVector:
            case kOpTypeMatrix: size = product(sizeOf(operand(0), depth + 1), operand(1)); break;
            case kOpTypeArray: size = product(sizeOf(operand(0), depth + 1), constant(operand(1))); break;
            case kOpTypeStruct:
                for (const std::uint32_t member : type.operands) size = sum(size, sizeOf(member, depth + 1));
                break;
            default: break;
        }
        sizes[typeId] = size;
        return size;
    }

    // The bytes a block spans as its offset decorations lay it out.
    std::uint64_t blockSize(std::uint32_t structId, int depth = 0) const {
        const auto known = blockSizes.find(structId);
        if (known != blockSizes.end()) return known->second;
        const auto found = types.find(structId);
        if (found == types.end() || depth > 64) return 0;
        const Decorations* decorations = decorationsOf(structId);
        std::uint64_t end = 0;
        for (std::uint32_t i = 0; i < found->second.operands.size(); ++i) {
            const Member member = decorations && decorations->members.count(i) ? decorations->members.at(i) : Member{};
            end = std::max(end, sum(member.offset, laidOutSize(found->second.operands[i], member, depth + 1)));
        }
        blockSizes[structId] = end;
        return end;
    }

    const Type* type(std::uint32_t id) const {
        const auto found = types.find(id);
        return found == types.end() ? nullptr : &found->second;
    }
    // The type a pointer type points at.
    std::uint32_t pointee(std::uint32_t pointerType) const {
        const Type* pointer = type(pointerType);
        return pointer && pointer->opcode == kOpTypePointer && pointer->operands.size() == 2 ? pointer->operands[1] : 0;
    }
    // Arrays of T count as T for what kind of object a variable is.
    std::uint32_t elementOf(std::uint32_t typeId) const {
        for (int depth = 0; depth < 64; ++depth) {
            const Type* t = type(typeId);
            if (!t || t->opcode != kOpTypeArray || t->operands.empty()) return typeId;
            typeId = t->operands[0];
        }
        return typeId;
    }
    const Decorations* decorationsOf(std::uint32_t id) const {
        const auto found = decorations.find(id);
        return found == decorations.end() ? nullptr : &found->second;
    }
    std::string nameOf(std::uint32_t id) const {
        const auto found = names.find(id);
        return found == names.end() ? std::string() : found->second;
    }

    std::vector<std::uint32_t> interface;
    std::optional<std::array<std::uint32_t, 3>> localSize;
    bool atomics = false;
    bool doubles = false;
    std::uint32_t textureInstructions = 0;
    std::vector<Variable> variables;

private:
    std::uint64_t constant(std::uint32_t id) const {
        const auto found = constants.find(id);
        return found == constants.end() ? 0 : found->second;
    }

    std::uint64_t laidOutSize(std::uint32_t typeId, const Member& member, int depth) const {
        const Type* t = type(typeId);
        if (!t || depth > 64) return 0;
        if (t->opcode == kOpTypeArray && t->operands.size() == 2) {
            const std::uint64_t length = constant(t->operands[1]);
            const Decorations* decorations = decorationsOf(typeId);
            const std::uint64_t stride = decorations ? decorations->arrayStride : 0;
            return length == 0 ? 0 : sum(product(stride, length - 1), laidOutSize(t->operands[0], member, depth + 1));
        }
        if (t->opcode == kOpTypeMatrix && t->operands.size() == 2 && member.matrixStride != 0) {
            const Type* column = type(t->operands[0]);
            const std::uint64_t rows = column && column->operands.size() == 2 ? column->operands[1] : 0;
            const std::uint64_t vectors = member.rowMajor ? rows : t->operands[1];
            return product(member.matrixStride, vectors);
        }
        if (t->opcode == kOpTypeStruct) return blockSize(typeId, depth + 1);
        return sizeOf(typeId);
    }

    void read(std::uint32_t opcode, const std::vector<std::uint32_t>& words, std::size_t at, std::size_t end) {
        const auto word = [&](std::size_t i) { return at + i < end ? words[at + i] : 0; };
        if (opcode >= kOpAtomicLoad && opcode <= kOpAtomicXor) atomics = true;
        // The samples, fetches and gathers: each is a texture instruction of Shader Model 2.
        if (opcode >= kOpImageSampleImplicitLod && opcode <= kOpImageDrefGather) ++textureInstructions;
        if (opcode == kOpTypeFloat && word(2) == 64) doubles = true;
        switch (opcode) {
            case kOpName: names[word(1)] = literalString(words, at + 2, end); break;
            case kOpEntryPoint: {
                // Execution model, id, a literal name, then the interface ids.
                std::size_t i = at + 3;
                while (i < end && (words[i] >> 24) != 0 && (words[i] & 0xff) != 0 && ((words[i] >> 8) & 0xff) != 0 &&
                       ((words[i] >> 16) & 0xff) != 0) {
                    ++i;
                }
                for (++i; i < end; ++i) interface.push_back(words[i]);
                break;
            }
            case kOpExecutionMode:
                if (word(2) == kExecutionModeLocalSize) localSize = std::array<std::uint32_t, 3>{word(3), word(4), word(5)};
                break;
            case kOpTypeBool:
            case kOpTypeInt:
            case kOpTypeFloat:
            case kOpTypeVector:
            case kOpTypeMatrix:
            case kOpTypeImage:
            case kOpTypeArray:
            case kOpTypeStruct:
            case kOpTypePointer: {
                Type type{opcode, {}};
                for (std::size_t i = at + 2; i < end; ++i) type.operands.push_back(words[i]);
                types[word(1)] = std::move(type);
                break;
            }
            case kOpConstant: constants[word(2)] = word(3); break;
            case kOpVariable: variables.push_back({word(2), word(1), word(3)}); break;
            case kOpDecorate: decorate(decorations[word(1)], word(2), word(3)); break;
            case kOpMemberDecorate: {
                Decorations& target = decorations[word(1)];
                Member& member = target.members[word(2)];
                if (word(3) == kDecorationOffset) member.offset = word(4);
                if (word(3) == kDecorationMatrixStride) member.matrixStride = word(4);
                if (word(3) == kDecorationRowMajor) member.rowMajor = true;
                if (word(3) == kDecorationBuiltIn) target.builtInMembers.insert(word(2));
                if (word(3) == kDecorationNonWritable) target.nonWritable = true;
                break;
            }
            case kOpDecorateString:
                if (word(2) == kDecorationHlslSemantic) decorations[word(1)].semantic = literalString(words, at + 3, end);
                break;
            default: break;
        }
    }

    static void decorate(Decorations& target, std::uint32_t decoration, std::uint32_t value) {
        switch (decoration) {
            case kDecorationBuiltIn: target.builtIn = value; break;
            case kDecorationArrayStride: target.arrayStride = value; break;
            case kDecorationBlock: target.block = true; break;
            case kDecorationBufferBlock: target.bufferBlock = true; break;
            case kDecorationNonWritable: target.nonWritable = true; break;
            default: break;
        }
    }

    std::map<std::uint32_t, Type> types;
    std::map<std::uint32_t, std::uint64_t> constants;
    std::map<std::uint32_t, Decorations> decorations;
    std::map<std::uint32_t, std::string> names;
    mutable std::map<std::uint32_t, std::uint64_t> sizes;
    mutable std::map<std::uint32_t, std::uint64_t> blockSizes;
};

// Where the first match of a pattern stands in the source, as fxc's "(line,col)".
std::string locationOf(const std::string& source, const std::string& pattern) {
    std::smatch match;
    std::size_t at = 0;
    try {
        if (std::regex_search(source, match, std::regex(pattern))) at = static_cast<std::size_t>(match.position(0));
    } catch (const std::regex_error&) {
    }
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(source.begin(), source.begin() + at, '\n'));
    const std::size_t lineStart = source.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t column = at == 0 ? 1 : at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    return "(" + std::to_string(line) + "," + std::to_string(column) + ")";
}

std::string escaped(const std::string& name) { return std::regex_replace(name, std::regex(R"([^\w])"), "\\$&"); }

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string profileName(const ShaderProfile& profile) {
    return std::string(stageAbbreviation(profile.stage)) + "_" + std::to_string(profile.major) + "_" +
           std::to_string(profile.minor) + (profile.level9 ? "_level_9_x" : "");
}

// The system-value outputs a pixel shader may write.
bool pixelOutput(const std::string& semantic) {
    const std::string name = upper(semantic);
    return name.rfind("SV_TARGET", 0) == 0 || name.rfind("SV_DEPTH", 0) == 0 || name == "SV_COVERAGE" ||
           name == "SV_STENCILREF" || name.rfind("COLOR", 0) == 0 || name.rfind("DEPTH", 0) == 0;
}

class RuleCheck {
public:
    RuleCheck(const Module& module, const ShaderProfile& profile, const CompileRequest& request)
        : module(module), profile(profile), request(request) {}

    std::string run() {
        const bool computeFourX = profile.stage == ShaderStage::Compute && profile.major == 4;
        if (profile.stage == ShaderStage::Compute) {
            checkThreadGroup(computeFourX);
            checkGroupShared(computeFourX ? 16384 : 32768);
        }
        checkConstantBuffers();
        checkSignature();
        if (computeFourX) checkComputeFourX();
        if (profile.major == 4 && profile.stage != ShaderStage::Compute) checkNoViewsWritten();
        if (profile.level9) checkLevelNineTextureInstructions();
        return messages;
    }

private:
    void error(const std::string& code, const std::string& pattern, const std::string& text) {
        messages += request.sourceName + locationOf(request.source, pattern) + ": error " + code + ": " + text + "\n";
    }

    // ps_4_0_level_9_1, for feature levels 9.1 and 9.2, has Shader Model 2.0's 32 texture
    // instruction slots; 9.3's profile has no such limit. The instructions are counted as the
    // code holds them, so a sample in a loop counts once where fxc, which unrolls it, counts each
    // pass: what this refuses, fxc refuses too.
    void checkLevelNineTextureInstructions() {
        constexpr std::uint32_t kLevelNineOneTextureSlots = 32;
        const bool levelNineThree = request.profile.size() >= 3 && request.profile.compare(request.profile.size() - 3, 3, "9_3") == 0;
        if (profile.stage != ShaderStage::Pixel || levelNineThree) return;
        if (module.textureInstructions > kLevelNineOneTextureSlots) {
            error("X5609", R"(\b)" + escaped(request.entryPoint) + R"(\s*\()",
                  "the shader uses " + std::to_string(module.textureInstructions) +
                      " texture instruction slots; " + request.profile + " allows " +
                      std::to_string(kLevelNineOneTextureSlots));
        }
    }

    void checkThreadGroup(bool computeFourX) {
        if (!module.localSize) return;
        const auto [x, y, z] = *module.localSize;
        const std::uint64_t maxXY = computeFourX ? 768 : 1024;
        const std::uint64_t maxZ = computeFourX ? 1 : 64;
        const std::uint64_t maxThreads = computeFourX ? 768 : 1024;
        const std::uint64_t threads = std::uint64_t{x} * y * z;
        if (x == 0 || y == 0 || z == 0 || x > maxXY || y > maxXY || z > maxZ || threads > maxThreads) {
            error("X3684", R"(numthreads)",
                  "numthreads(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) +
                      ") is outside what " + profileName(profile) + " allows: each of X and Y from 1 to " +
                      std::to_string(maxXY) + ", Z from 1 to " + std::to_string(maxZ) + ", X*Y*Z at most " +
                      std::to_string(maxThreads));
        }
    }

    void checkGroupShared(std::uint64_t limit) {
        std::uint64_t total = 0;
        for (const Variable& variable : module.variables) {
            if (variable.storage == kStorageWorkgroup) total = sum(total, module.sizeOf(module.pointee(variable.pointerType)));
        }
        if (total > limit) {
            error("X3687", R"(groupshared)",
                  "the group-shared variables take " + std::to_string(total) + " bytes; " + profileName(profile) +
                      " allows " + std::to_string(limit));
        }
    }

    void checkConstantBuffers() {
        for (const Variable& variable : module.variables) {
            if (variable.storage != kStorageUniform) continue;
            const std::uint32_t block = module.elementOf(module.pointee(variable.pointerType));
            const Decorations* decorations = module.decorationsOf(block);
            if (!decorations || !decorations->block) continue;
            const std::uint64_t vectors = (module.blockSize(block) + 15) / 16;
            if (vectors > kMaxConstantBufferVectors) {
                const std::string name = module.nameOf(block);
                error("X3682", name.empty() ? R"(cbuffer)" : R"(\b)" + escaped(name) + R"(\b)",
                      "constant buffer '" + name + "' holds " + std::to_string(vectors) + " vectors; at most " +
                          std::to_string(kMaxConstantBufferVectors) + " are allowed");
            }
        }
    }

    bool hasSemantic(std::uint32_t id, const Decorations* decorations) const {
        if (decorations && (decorations->builtIn || !decorations->semantic.empty())) return true;
        // A block of built-ins (gl_PerVertex) carries them on its members.
        const std::uint32_t block = module.elementOf(module.pointee(variableType(id)));
        const Decorations* blockDecorations = module.decorationsOf(block);
        return blockDecorations && !blockDecorations->builtInMembers.empty();
    }

    std::uint32_t variableType(std::uint32_t id) const {
        for (const Variable& variable : module.variables) {
            if (variable.id == id) return variable.pointerType;
        }
        return 0;
    }

    std::uint32_t storageOf(std::uint32_t id) const {
        for (const Variable& variable : module.variables) {
            if (variable.id == id) return variable.storage;
        }
        return kStorageUniformConstant;
    }

    void checkSignature() {
        const std::string entry = R"(\b)" + escaped(request.entryPoint) + R"(\s*\()";
        for (const std::uint32_t id : module.interface) {
            const std::uint32_t storage = storageOf(id);
            if (storage != kStorageInput && storage != kStorageOutput) continue;
            const Decorations* decorations = module.decorationsOf(id);
            std::string name = module.nameOf(id);
            if (!hasSemantic(id, decorations)) {
                if (storage == kStorageInput) {
                    error("X3502", entry, "'" + request.entryPoint + "': input parameter '" + name + "' missing semantics");
                } else {
                    error("X3503", entry, "'" + request.entryPoint + "': function return value missing semantics");
                }
                continue;
            }
            if (storage == kStorageOutput) checkOutputSemantic(entry, decorations);
        }
    }

    void checkOutputSemantic(const std::string& entry, const Decorations* decorations) {
        if (!decorations) return;
        const std::string semantic = decorations->semantic;
        const bool position = decorations->builtIn == kBuiltInPosition || upper(semantic) == "SV_POSITION";
        bool valid = true;
        if (profile.stage == ShaderStage::Pixel) {
            valid = !position && (semantic.empty() || pixelOutput(semantic));
        } else {
            const std::string name = upper(semantic);
            valid = name.rfind("SV_TARGET", 0) != 0 && name.rfind("SV_DEPTH", 0) != 0 && name != "SV_COVERAGE";
        }
        if (!valid) {
            error("X4502", entry, "invalid " + profileName(profile) + " output semantic '" +
                                      (semantic.empty() ? std::string("SV_Position") : semantic) + "'");
        }
    }

    // Unordered-access views are written only by compute shaders in Shader Model 4.
    void checkNoViewsWritten() {
        if (writableViews().total > 0) {
            error("X3676", R"(RW\w+)", "unordered-access views are not available in " + profileName(profile));
        }
    }

    struct Views {
        unsigned total = 0;
        bool typed = false;
    };

    Views writableViews() const {
        Views views;
        for (const Variable& variable : module.variables) {
            const std::uint32_t pointee = module.elementOf(module.pointee(variable.pointerType));
            const Type* type = module.type(pointee);
            const bool image = variable.storage == kStorageUniformConstant && type && type->opcode == kOpTypeImage &&
                               type->operands.size() > 5 && type->operands[5] == 2;
            const Decorations* decorations = module.decorationsOf(pointee);
            const bool buffer = variable.storage == kStorageUniform && decorations && decorations->bufferBlock &&
                                !decorations->nonWritable;
            views.total += image || buffer;
            views.typed = views.typed || image;
        }
        return views;
    }

    // cs_4_0 and cs_4_1 write one unordered-access view, a raw or structured buffer, and have
    // neither atomic operations nor double precision.
    void checkComputeFourX() {
        if (module.atomics) {
            error("X3677", R"(Interlocked\w+)", "atomic operations are not available in " + profileName(profile));
        }
        if (module.doubles) error("X3678", R"(\bdouble)", "doubles are not available in " + profileName(profile));
        checkComputeFourXViews();
    }

    void checkComputeFourXViews() {
        unsigned writable = 0;
        for (const Variable& variable : module.variables) {
            const std::uint32_t pointee = module.elementOf(module.pointee(variable.pointerType));
            const Type* type = module.type(pointee);
            if (variable.storage == kStorageUniformConstant && type && type->opcode == kOpTypeImage &&
                type->operands.size() > 5 && type->operands[5] == 2) {
                error("X3676", R"(RWTexture|RWBuffer)",
                      "typed unordered-access views are not available in " + profileName(profile));
                return;
            }
            const Decorations* decorations = module.decorationsOf(pointee);
            if (variable.storage == kStorageUniform && decorations && decorations->bufferBlock &&
                !decorations->nonWritable) {
                ++writable;
            }
        }
        if (writable > 1) {
            error("X3675", R"(RW\w*Buffer)",
                  profileName(profile) + " allows one unordered-access view; the shader writes " +
                      std::to_string(writable));
        }
    }

    const Module& module;
    const ShaderProfile& profile;
    const CompileRequest& request;
    std::string messages;
};

}  // namespace

std::string checkShaderModelRules(const std::vector<std::uint32_t>& spirv, const ShaderProfile& profile,
                                  const CompileRequest& request) {
    const Module module(spirv);
    return RuleCheck(module, profile, request).run();
}

}  // namespace platform::hlsl
