#include "tpf_assembler.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "tpf_mnemonics.h"

namespace tpf_test {
namespace {

// Operand types of the token format.
enum OperandType : std::uint32_t {
    kTemp = 0,
    kInput = 1,
    kOutput = 2,
    kIndexableTemp = 3,
    kImmediate32 = 4,
    kSampler = 6,
    kResource = 7,
    kConstantBuffer = 8,
    kImmediateConstantBuffer = 9,
    kLabel = 10,
    kInputControlPoint = 25,
    kOutputControlPoint = 26,
    kInputPatchConstant = 27,
    kUnorderedAccessView = 30,
    kGroupShared = 31,
};

struct RegisterClass {
    std::string_view name;
    std::uint32_t type;
    std::uint32_t components;  // 0, 1 or 4
};

// Registers named by a prefix and numbered, and those named by a word alone.
constexpr RegisterClass kRegisterClasses[] = {
    {"r", kTemp, 4},
    {"v", kInput, 4},
    {"o", kOutput, 4},
    {"x", kIndexableTemp, 4},
    {"s", kSampler, 0},
    {"t", kResource, 4},
    {"cb", kConstantBuffer, 4},
    {"icb", kImmediateConstantBuffer, 4},
    {"l", kLabel, 0},
    {"m", 16, 0},
    {"vicp", kInputControlPoint, 4},
    {"vocp", kOutputControlPoint, 4},
    {"vpc", kInputPatchConstant, 4},
    {"u", kUnorderedAccessView, 4},
    {"g", kGroupShared, 4},
    {"vPrim", 11, 1},
    {"oDepth", 12, 1},
    {"null", 13, 0},
    {"rasterizer", 14, 0},
    {"oMask", 15, 1},
    {"vOutputControlPointID", 22, 1},
    {"vForkInstanceID", 23, 1},
    {"vJoinInstanceID", 24, 1},
    {"vDomain", 28, 4},
    {"vThreadID", 32, 4},
    {"vThreadGroupID", 33, 4},
    {"vThreadIDInGroup", 34, 4},
    {"vCoverage", 35, 1},
    {"vThreadIDInGroupFlattened", 36, 1},
    {"vGSInstanceID", 37, 1},
    {"oDepthGE", 38, 1},
    {"oDepthLE", 39, 1},
};

constexpr std::string_view kSystemValues[] = {
    "undefined",
    "position",
    "clip_distance",
    "cull_distance",
    "rendertarget_array_index",
    "viewport_array_index",
    "vertex_id",
    "primitive_id",
    "instance_id",
    "is_front_face",
    "sampleIndex",
    "finalQuadUeq0EdgeTessFactor",
    "finalQuadVeq0EdgeTessFactor",
    "finalQuadUeq1EdgeTessFactor",
    "finalQuadVeq1EdgeTessFactor",
    "finalQuadUInsideTessFactor",
    "finalQuadVInsideTessFactor",
    "finalTriUeq0EdgeTessFactor",
    "finalTriVeq0EdgeTessFactor",
    "finalTriWeq0EdgeTessFactor",
    "finalTriInsideTessFactor",
    "finalLineDetailTessFactor",
    "finalLineDensityTessFactor",
};

constexpr std::string_view kInterpolations[] = {
    "",       "constant", "linear", "linear centroid", "linear noperspective", "linear noperspective centroid",
    "linear sample", "linear noperspective sample",
};

constexpr std::string_view kResourceDimensions[] = {
    "unknown",     "buffer",         "texture1d",        "texture2d",        "texture2dms",  "texture3d",
    "texturecube", "texture1darray", "texture2darray",   "texture2dmsarray", "texturecubearray",
    "raw_buffer",  "structured_buffer",
};

constexpr std::string_view kReturnTypes[] = {"", "unorm", "snorm", "sint", "uint", "float", "mixed", "double",
                                             "continued", "unused"};

constexpr std::string_view kGlobalFlags[] = {
    "refactoringAllowed",     "enableDoublePrecisionFloatOps", "forceEarlyDepthStencil",
    "enableRawAndStructuredBuffers", "skipOptimization",       "enableMinimumPrecision",
    "enable11_1DoubleExtensions",    "enable11_1ShaderExtensions",
};

constexpr std::string_view kSamplerModes[] = {"mode_default", "mode_comparison", "mode_mono"};

struct NamedValue {
    std::string_view name;
    std::uint32_t value;
};

constexpr NamedValue kInputPrimitives[] = {{"point", 1}, {"line", 2}, {"triangle", 3}, {"lineadj", 6},
                                           {"triangleadj", 7}};
constexpr NamedValue kTopologies[] = {{"pointlist", 1},      {"linelist", 2},      {"linestrip", 3},
                                      {"trianglelist", 4},   {"trianglestrip", 5}, {"linelist_adj", 10},
                                      {"linestrip_adj", 11}, {"trianglelist_adj", 12}, {"trianglestrip_adj", 13}};
constexpr NamedValue kDomains[] = {{"domain_isoline", 1}, {"domain_tri", 2}, {"domain_quad", 3}};
constexpr NamedValue kPartitionings[] = {{"partitioning_integer", 1}, {"partitioning_pow2", 2},
                                         {"partitioning_fractional_odd", 3}, {"partitioning_fractional_even", 4}};
constexpr NamedValue kTessellatorOutputs[] = {{"output_point", 1}, {"output_line", 2}, {"output_triangle_cw", 3},
                                              {"output_triangle_ccw", 4}};

constexpr std::uint32_t kExtendedBit = 0x80000000u;
constexpr std::uint32_t kSaturateBit = 1u << 13;
constexpr std::uint32_t kTestNonZeroBit = 1u << 18;

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Splits at the commas outside parentheses, brackets and braces.
std::vector<std::string_view> splitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (!trim(text.substr(start)).empty() || !parts.empty()) parts.push_back(trim(text.substr(start)));
    return parts;
}

class LineAssembler {
public:
    LineAssembler(Program& program, int lineNumber) : program(program), lineNumber(lineNumber) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw AssemblyError("line " + std::to_string(lineNumber) + ": " + what);
    }

    void statement(std::string_view text) {
        std::size_t nameEnd = 0;
        int depth = 0;
        while (nameEnd < text.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(text[nameEnd])))) {
            if (text[nameEnd] == '(') ++depth;
            if (text[nameEnd] == ')') --depth;
            ++nameEnd;
        }
        const std::string_view name = text.substr(0, nameEnd);
        const std::string_view rest = trim(text.substr(nameEnd));
        const Mnemonic* mnemonic = findMnemonic(name);
        if (!mnemonic) fail("unknown instruction " + std::string(name));
        std::string_view suffix = name.substr(mnemonic->name.size());
        opcode = mnemonic->opcode;
        switch (mnemonic->syntax) {
            case Syntax::Instruction: instruction(*mnemonic, suffix, rest); break;
            case Syntax::GlobalFlags: globalFlags(rest); break;
            case Syntax::ConstantBuffer: constantBuffer(rest); break;
            case Syntax::Sampler: sampler(rest); break;
            case Syntax::TypedResource: typedResource(suffix, rest); break;
            case Syntax::RawResource: rawResource(suffix, rest); break;
            case Syntax::StructuredResource: structuredResource(suffix, rest); break;
            case Syntax::RawGroupShared: groupShared(rest, false); break;
            case Syntax::StructuredGroupShared: groupShared(rest, true); break;
            case Syntax::Count: body.push_back(number(rest)); break;
            case Syntax::OpcodeCount: controls |= (number(rest) & 0x3F) << 11; break;
            case Syntax::IndexableTemp: indexableTemp(rest); break;
            case Syntax::ThreadGroup: threadGroup(rest); break;
            case Syntax::Input: declaredOperand(rest, 0); break;
            case Syntax::PixelInput: pixelInput(rest, false); break;
            case Syntax::SystemValue: systemValue(rest); break;
            case Syntax::PixelSystemValue: pixelInput(rest, true); break;
            case Syntax::InputPrimitive: inputPrimitive(rest); break;
            case Syntax::OutputTopology: controls |= named(kTopologies, rest) << 11; break;
            case Syntax::TessellatorDomain: controls |= named(kDomains, rest) << 11; break;
            case Syntax::TessellatorPartitioning: controls |= named(kPartitionings, rest) << 11; break;
            case Syntax::TessellatorOutput: controls |= named(kTessellatorOutputs, rest) << 11; break;
            case Syntax::MaxTessFactor: maxTessFactor(rest); break;
            case Syntax::IndexRange: indexRange(rest); break;
            case Syntax::ImmediateConstantBuffer: immediateConstantBuffer(rest); return;
        }
        if (mnemonic->syntax != Syntax::Instruction && !suffixDone && !suffix.empty()) {
            fail("unexpected suffix " + std::string(suffix));
        }
        emit();
    }

private:
    void emit() {
        const std::size_t length = 1 + extended.size() + body.size();
        if (length > 127) fail("the instruction is longer than an opcode token can say");
        std::uint32_t token = opcode | controls | std::uint32_t(length) << 24;
        if (!extended.empty()) token |= kExtendedBit;
        program.tokens.push_back(token);
        for (std::size_t i = 0; i < extended.size(); ++i) {
            program.tokens.push_back(extended[i] | (i + 1 < extended.size() ? kExtendedBit : 0));
        }
        program.tokens.insert(program.tokens.end(), body.begin(), body.end());
    }

    std::uint32_t number(std::string_view text) const {
        text = trim(text);
        if (text.empty()) fail("a number is missing");
        std::uint64_t value = 0;
        for (const char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c))) fail("not a number: " + std::string(text));
            value = value * 10 + std::uint64_t(c - '0');
            if (value > 0xFFFFFFFFu) fail("number out of range: " + std::string(text));
        }
        return std::uint32_t(value);
    }

    template <std::size_t N>
    std::uint32_t indexOf(const std::string_view (&names)[N], std::string_view name, const char* what) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (!names[i].empty() && names[i] == name) return std::uint32_t(i);
        }
        fail(std::string("unknown ") + what + " " + std::string(name));
    }

    template <std::size_t N>
    std::uint32_t named(const NamedValue (&values)[N], std::string_view name) const {
        for (const NamedValue& v : values) {
            if (v.name == trim(name)) return v.value;
        }
        fail("unknown mode " + std::string(name));
    }

    // One 32-bit immediate as written: a float with a point or exponent, hexadecimal bits, or
    // a signed integer.
    std::uint32_t immediate(std::string_view text) const {
        text = trim(text);
        const std::string s(text);
        if (s.empty()) fail("an immediate is missing");
        char* end = nullptr;
        if (s.find_first_of(".eE") != std::string::npos && s.rfind("0x", 0) != 0) {
            const float value = std::strtof(s.c_str(), &end);
            if (*end) fail("not a float: " + s);
            std::uint32_t bits;
            std::memcpy(&bits, &value, 4);
            return bits;
        }
        const bool negative = s[0] == '-';
        const unsigned long long magnitude = std::strtoull(s.c_str() + (negative ? 1 : 0), &end, 0);
        if (*end || magnitude > (negative ? 0x80000000ull : 0xFFFFFFFFull)) fail("not an integer: " + s);
        return negative ? std::uint32_t(0u - std::uint32_t(magnitude)) : std::uint32_t(magnitude);
    }

    struct Parsed {
        std::vector<std::uint32_t> tokens;
        std::uint32_t type = 0;
        std::vector<std::uint32_t> indices;  // immediate parts, for the declarations
        std::uint8_t mask = 0;
    };

    enum class Role { Destination, Source, Declaration };

    static std::optional<std::uint32_t> component(char c) {
        switch (c) {
            case 'x': return 0;
            case 'y': return 1;
            case 'z': return 2;
            case 'w': return 3;
            default: return std::nullopt;
        }
    }

    Parsed operand(std::string_view text, Role role) const {
        text = trim(text);
        std::uint32_t modifier = 0;
        if (!text.empty() && text.front() == '-') {
            modifier |= 1;
            text = trim(text.substr(1));
        }
        if (text.size() >= 2 && text.front() == '|' && text.back() == '|') {
            modifier |= 2;
            text = trim(text.substr(1, text.size() - 2));
        }
        Parsed out;
        if (text.substr(0, 2) == "l(" && text.back() == ')') {
            const std::vector<std::string_view> values = splitTopLevel(text.substr(2, text.size() - 3));
            if (values.size() != 1 && values.size() != 4) fail("an immediate holds 1 or 4 values");
            out.type = kImmediate32;
            out.tokens.push_back((values.size() == 1 ? 1u : 2u) | kImmediate32 << 12 | (modifier ? kExtendedBit : 0));
            if (modifier) out.tokens.push_back(1 | modifier << 6);
            for (std::string_view v : values) out.tokens.push_back(immediate(v));
            return out;
        }
        std::size_t at = 0;
        while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
        const std::string_view className = text.substr(0, at);
        const RegisterClass* registerClass = nullptr;
        for (const RegisterClass& c : kRegisterClasses) {
            if (c.name == className) registerClass = &c;
        }
        if (!registerClass) fail("unknown register " + std::string(text));
        out.type = registerClass->type;

        // Indices: a number after the name, then bracketed ones.
        struct Index {
            std::optional<std::uint32_t> immediate;
            std::vector<std::uint32_t> relative;
        };
        std::vector<Index> indices;
        const std::size_t digits = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        if (at > digits) indices.push_back({number(text.substr(digits, at - digits)), {}});
        while (at < text.size() && text[at] == '[') {
            int depth = 0;
            std::size_t close = at;
            for (; close < text.size(); ++close) {
                if (text[close] == '[') ++depth;
                if (text[close] == ']' && --depth == 0) break;
            }
            if (close == text.size()) fail("unclosed index in " + std::string(text));
            const std::string_view inside = trim(text.substr(at + 1, close - at - 1));
            Index index;
            const std::size_t plus = inside.rfind(" + ");
            if (!inside.empty() && std::isdigit(static_cast<unsigned char>(inside[0]))) {
                index.immediate = number(inside);
            } else {
                const std::string_view reg = plus == std::string_view::npos ? inside : inside.substr(0, plus);
                if (plus != std::string_view::npos) index.immediate = number(inside.substr(plus + 3));
                index.relative = operand(reg, Role::Source).tokens;
            }
            indices.push_back(std::move(index));
            at = close + 1;
        }
        if (indices.size() > 3) fail("more than three indices in " + std::string(text));

        std::string_view letters;
        if (at < text.size() && text[at] == '.') letters = text.substr(at + 1);
        else if (at != text.size()) fail("cannot read " + std::string(text));

        std::uint32_t token = registerClass->type << 12 | std::uint32_t(indices.size()) << 20;
        if (registerClass->components == 1) {
            if (!letters.empty()) fail(std::string(className) + " has one component");
            token |= 1;
        } else if ((registerClass->components == 4 || registerClass->type == kSampler) && !letters.empty()) {
            // A sampler selects the component gather4 fetches.
            token |= 2;
            std::uint32_t selection[4] = {};
            for (std::size_t i = 0; i < letters.size(); ++i) {
                const std::optional<std::uint32_t> c = i < 4 ? component(letters[i]) : std::nullopt;
                if (!c) fail("bad components ." + std::string(letters));
                selection[i] = *c;
            }
            if (role != Role::Source) {
                for (std::size_t i = 0; i < letters.size(); ++i) {
                    if (i && selection[i] <= selection[i - 1]) fail("a mask lists components in order");
                    out.mask |= std::uint8_t(1u << selection[i]);
                }
                token |= std::uint32_t(out.mask) << 4;
            } else if (letters.size() == 1) {
                token |= 2u << 2 | selection[0] << 4;
            } else if (letters.size() == 4) {
                token |= 1u << 2 | (selection[0] | selection[1] << 2 | selection[2] << 4 | selection[3] << 6) << 4;
            } else {
                fail("a source selects one component or swizzles four: ." + std::string(letters));
            }
        } else if (registerClass->components == 4 && role == Role::Declaration &&
                   registerClass->type == kConstantBuffer) {
            token |= 2 | 1u << 2 | 0xE4u << 4;  // a constant buffer is declared with swizzle xyzw
        } else if (!letters.empty()) {
            fail(std::string(className) + " has no components");
        }
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const std::uint32_t representation =
                indices[i].relative.empty() ? 0 : indices[i].immediate ? 3 : 2;
            token |= representation << (22 + 3 * i);
        }
        if (modifier) token |= kExtendedBit;
        out.tokens.push_back(token);
        if (modifier) out.tokens.push_back(1 | modifier << 6);
        for (const Index& index : indices) {
            if (index.immediate) out.tokens.push_back(*index.immediate);
            out.tokens.insert(out.tokens.end(), index.relative.begin(), index.relative.end());
            out.indices.push_back(index.immediate.value_or(0));
        }
        if (modifier && role != Role::Source) fail("only sources take modifiers");
        return out;
    }

    void append(const Parsed& parsed) { body.insert(body.end(), parsed.tokens.begin(), parsed.tokens.end()); }

    // Suffixes of an instruction's name, in the order the listing writes them.
    void instructionSuffixes(std::string_view suffix) {
        while (!suffix.empty()) {
            auto take = [&](std::string_view word) {
                if (suffix.substr(0, word.size()) != word) return false;
                const std::string_view after = suffix.substr(word.size());
                if (!after.empty() && after[0] != '_' && after[0] != '(') return false;
                suffix.remove_prefix(word.size());
                return true;
            };
            if (take("_sat")) controls |= kSaturateBit;
            else if (take("_nz")) controls |= kTestNonZeroBit;
            else if (take("_z")) {}
            else if (take("_uint")) controls |= (opcode == 61 ? 2u : 1u) << 11;
            else if (take("_rcpFloat")) controls |= 1u << 11;
            else if (opcode == 190 && take("_uglobal")) controls |= 1u << 14;
            else if (opcode == 190 && take("_ugroup")) controls |= 1u << 13;
            else if (opcode == 190 && take("_g")) controls |= 1u << 12;
            else if (opcode == 190 && take("_t")) controls |= 1u << 11;
            else if (take("_aoffimmi")) {
                const std::vector<std::string_view> offsets = parenthesised(suffix);
                if (offsets.size() != 3) fail("an offset has three coordinates");
                std::uint32_t token = 1;
                for (int i = 0; i < 3; ++i) {
                    const std::int32_t offset = std::int32_t(immediate(offsets[i]));
                    if (offset < -8 || offset > 7) fail("an immediate offset lies in [-8, 7]");
                    token |= (std::uint32_t(offset) & 0xF) << (9 + 4 * i);
                }
                extended.push_back(token);
            } else if (take("_indexable")) {
                const std::vector<std::string_view> dimension = parenthesised(suffix);
                if (dimension.empty() || dimension.size() > 2) fail("_indexable names a dimension");
                std::uint32_t token = 2 | indexOf(kResourceDimensions, dimension[0], "dimension") << 6;
                if (dimension.size() == 2) {
                    if (dimension[1].substr(0, 7) != "stride=") fail("expected stride=");
                    token |= (number(dimension[1].substr(7)) & 0xFFF) << 11;
                }
                extended.push_back(token);
                if (!suffix.empty() && suffix[0] == '(') extended.push_back(3 | returnTypes(suffix) << 6);
            } else {
                fail("unknown suffix " + std::string(suffix));
            }
        }
    }

    // The comma-separated words inside the parentheses at the start of `text`, which it then
    // moves past.
    std::vector<std::string_view> parenthesised(std::string_view& text) const {
        if (text.empty() || text[0] != '(') fail("expected (");
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos) fail("expected )");
        std::vector<std::string_view> words = splitTopLevel(text.substr(1, close - 1));
        text.remove_prefix(close + 1);
        return words;
    }

    // "(float,float,float,float)": four 4-bit return types.
    std::uint32_t returnTypes(std::string_view& text) const {
        const std::vector<std::string_view> types = parenthesised(text);
        if (types.size() != 4) fail("a return type names four components");
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= indexOf(kReturnTypes, types[i], "return type") << (4 * i);
        return bits;
    }

    void instruction(const Mnemonic& mnemonic, std::string_view suffix, std::string_view rest) {
        instructionSuffixes(suffix);
        const std::vector<std::string_view> operands = splitTopLevel(rest);
        for (std::size_t i = 0; i < operands.size(); ++i) {
            append(operand(operands[i], i < mnemonic.destinations ? Role::Destination : Role::Source));
        }
    }

    void globalFlags(std::string_view rest) {
        std::size_t start = 0;
        while (start <= rest.size()) {
            std::size_t bar = rest.find('|', start);
            if (bar == std::string_view::npos) bar = rest.size();
            controls |= 1u << (11 + indexOf(kGlobalFlags, trim(rest.substr(start, bar - start)), "flag"));
            start = bar + 1;
        }
    }

    std::vector<std::string_view> arguments(std::string_view rest, std::size_t count) const {
        std::vector<std::string_view> parts = splitTopLevel(rest);
        if (parts.size() != count) fail("expected " + std::to_string(count) + " operands");
        return parts;
    }

    void constantBuffer(std::string_view rest) {
        const std::vector<std::string_view> parts = arguments(rest, 2);
        const Parsed buffer = operand(parts[0], Role::Declaration);
        if (buffer.type != kConstantBuffer || buffer.indices.size() != 2) fail("expected cbN[size]");
        if (parts[1] == "dynamicIndexed") controls |= 1u << 11;
        else if (parts[1] != "immediateIndexed") fail("unknown access pattern");
        append(buffer);
        program.bindings.push_back({'b', buffer.indices[0], 0, 0, 0, buffer.indices[1], 0});
    }

    void sampler(std::string_view rest) {
        const std::vector<std::string_view> parts = arguments(rest, 2);
        const Parsed s = operand(parts[0], Role::Declaration);
        if (s.type != kSampler) fail("expected sN");
        const std::uint32_t mode = indexOf(kSamplerModes, parts[1], "sampler mode");
        controls |= mode << 11;
        append(s);
        program.bindings.push_back({'s', s.indices.at(0), 0, 0, 0, 0, mode});
    }

    // The register a resource declaration names, with its binding recorded.
    const Parsed& bound(const Parsed& parsed, std::uint32_t dimension, std::uint32_t returnType, std::uint32_t stride) {
        if (parsed.type != kResource && parsed.type != kUnorderedAccessView) fail("expected tN or uN");
        program.bindings.push_back(
            {parsed.type == kResource ? 't' : 'u', parsed.indices.at(0), dimension, returnType, stride, 0, 0});
        return parsed;
    }

    // "_glc" and "_opc" after a UAV's declaration: globally coherent, with a counter.
    void uavFlags(std::string_view& suffix) {
        for (;;) {
            if (suffix.substr(0, 4) == "_glc") controls |= 1u << 16;
            else if (suffix.substr(0, 4) == "_opc") controls |= 1u << 23;
            else return;
            suffix.remove_prefix(4);
        }
    }

    void typedResource(std::string_view suffix, std::string_view rest) {
        if (suffix.empty() || suffix[0] != '_') fail("the declaration names a dimension");
        suffix.remove_prefix(1);
        std::size_t end = 0;
        while (end < suffix.size() && suffix[end] != '(' && suffix[end] != '_') ++end;
        const std::uint32_t dimension = indexOf(kResourceDimensions, suffix.substr(0, end), "dimension");
        suffix.remove_prefix(end);
        controls |= dimension << 11;
        if (!suffix.empty() && suffix[0] == '(') {
            const std::vector<std::string_view> samples = parenthesised(suffix);
            if (samples.size() != 1 || (dimension != 4 && dimension != 9)) fail("only multisampled textures count samples");
            controls |= (number(samples[0]) & 0x7F) << 16;
        }
        uavFlags(suffix);
        suffixDone = true;
        if (!suffix.empty()) fail("unexpected suffix " + std::string(suffix));
        rest = trim(rest);
        const std::uint32_t types = returnTypes(rest);
        append(bound(operand(rest, Role::Declaration), dimension, types & 0xF, 0));
        body.push_back(types);
    }

    void rawResource(std::string_view suffix, std::string_view rest) {
        uavFlags(suffix);
        suffixDone = true;
        if (!suffix.empty()) fail("unexpected suffix " + std::string(suffix));
        append(bound(operand(rest, Role::Declaration), 11, 0, 0));
    }

    void structuredResource(std::string_view suffix, std::string_view rest) {
        uavFlags(suffix);
        suffixDone = true;
        if (!suffix.empty()) fail("unexpected suffix " + std::string(suffix));
        const std::vector<std::string_view> parts = arguments(rest, 2);
        const std::uint32_t stride = number(parts[1]);
        append(bound(operand(parts[0], Role::Declaration), 12, 0, stride));
        body.push_back(stride);
    }

    void groupShared(std::string_view rest, bool structured) {
        const std::vector<std::string_view> parts = arguments(rest, structured ? 3 : 2);
        const Parsed g = operand(parts[0], Role::Declaration);
        if (g.type != kGroupShared) fail("expected gN");
        append(g);
        for (std::size_t i = 1; i < parts.size(); ++i) body.push_back(number(parts[i]));
    }

    void indexableTemp(std::string_view rest) {
        const std::vector<std::string_view> parts = arguments(rest, 2);
        const std::string_view array = parts[0];
        const std::size_t open = array.find('['), close = array.find(']');
        if (array.empty() || array[0] != 'x' || open == std::string_view::npos || close == std::string_view::npos) {
            fail("expected xN[size]");
        }
        body.push_back(number(array.substr(1, open - 1)));
        body.push_back(number(array.substr(open + 1, close - open - 1)));
        body.push_back(number(parts[1]));
    }

    void threadGroup(std::string_view rest) {
        for (std::string_view size : arguments(rest, 3)) body.push_back(number(size));
    }

    // Records an input or output register of the interface.
    void declaredOperand(std::string_view text, std::uint32_t systemValue) {
        const Parsed parsed = operand(text, Role::Declaration);
        append(parsed);
        const bool isInput = opcode >= 95 && opcode <= 100;
        const bool isOutput = opcode >= 101 && opcode <= 103;
        std::uint32_t index = parsed.indices.empty() ? 0 : parsed.indices.back();
        DeclaredRegister declared{index, parsed.mask, systemValue};
        if (parsed.type == kInput || parsed.type == kInputControlPoint) {
            if (isInput) program.inputs.push_back(declared);
        } else if (parsed.type == kInputPatchConstant) {
            program.patchConstants.push_back(declared);
        } else if (parsed.type == kOutput && isOutput) {
            (inPatchConstantPhase ? program.patchConstants : program.outputs).push_back(declared);
        } else if ((parsed.type == 12 || parsed.type == 15 || parsed.type == 38 || parsed.type == 39) && isOutput) {
            program.outputs.push_back({0xFFFFFFFFu, 1, parsed.type});
        }
    }

    void systemValue(std::string_view rest) {
        const std::vector<std::string_view> parts = arguments(rest, 2);
        const std::uint32_t name = indexOf(kSystemValues, parts[1], "system value");
        declaredOperand(parts[0], name);
        body.push_back(name);
    }

    void pixelInput(std::string_view rest, bool withSystemValue) {
        const std::vector<std::string_view> parts = arguments(rest, withSystemValue ? 2 : 1);
        const std::size_t space = parts[0].rfind(' ');
        if (space == std::string_view::npos) fail("the input names its interpolation");
        controls |= indexOf(kInterpolations, trim(parts[0].substr(0, space)), "interpolation") << 11;
        const std::uint32_t name = withSystemValue ? indexOf(kSystemValues, parts[1], "system value") : 0;
        declaredOperand(parts[0].substr(space + 1), name);
        if (withSystemValue) body.push_back(name);
    }

    void inputPrimitive(std::string_view rest) {
        rest = trim(rest);
        std::uint32_t primitive = 0;
        if (rest.substr(0, 5) == "patch") {
            const std::uint32_t points = number(rest.substr(5));
            if (points < 1 || points > 32) fail("a patch has 1 to 32 points");
            primitive = 7 + points;
        } else {
            primitive = named(kInputPrimitives, rest);
        }
        controls |= primitive << 11;
    }

    void maxTessFactor(std::string_view rest) {
        rest = trim(rest);
        if (rest.substr(0, 2) != "l(" || rest.back() != ')') fail("expected l(factor)");
        body.push_back(immediate(rest.substr(2, rest.size() - 3)));
    }

    void indexRange(std::string_view rest) {
        const std::vector<std::string_view> parts = arguments(rest, 2);
        append(operand(parts[0], Role::Declaration));
        body.push_back(number(parts[1]));
    }

    // "{ { a, b, c, d }, ... }": a custom-data block of class immediate constant buffer, whose
    // second token is its whole length.
    void immediateConstantBuffer(std::string_view rest) {
        rest = trim(rest);
        if (rest.size() < 2 || rest.front() != '{' || rest.back() != '}') fail("expected { { ... }, ... }");
        std::vector<std::uint32_t> values;
        for (std::string_view vector : splitTopLevel(rest.substr(1, rest.size() - 2))) {
            if (vector.size() < 2 || vector.front() != '{' || vector.back() != '}') fail("expected { a, b, c, d }");
            const std::vector<std::string_view> components = splitTopLevel(vector.substr(1, vector.size() - 2));
            if (components.size() != 4) fail("an immediate constant buffer holds four-component vectors");
            for (std::string_view c : components) values.push_back(immediate(c));
        }
        program.tokens.push_back(53 | 3u << 11);
        program.tokens.push_back(std::uint32_t(values.size() + 2));
        program.tokens.insert(program.tokens.end(), values.begin(), values.end());
    }

public:
    bool inPatchConstantPhase = false;

private:
    Program& program;
    int lineNumber;
    std::uint32_t opcode = 0;
    std::uint32_t controls = 0;
    std::vector<std::uint32_t> extended;
    std::vector<std::uint32_t> body;
    bool suffixDone = false;
};

struct Profile {
    std::string_view prefix;
    ProgramType type;
};

constexpr Profile kProfiles[] = {{"ps_", kPixel},  {"vs_", kVertex}, {"gs_", kGeometry},
                                 {"hs_", kHull},   {"ds_", kDomain}, {"cs_", kCompute}};

bool readProfile(std::string_view line, Program& program) {
    for (const Profile& p : kProfiles) {
        if (line.size() == 6 && line.substr(0, 3) == p.prefix && line[4] == '_' && line[3] >= '4' && line[3] <= '5' &&
            line[5] >= '0' && line[5] <= '1') {
            program.type = p.type;
            program.major = std::uint32_t(line[3] - '0');
            program.minor = std::uint32_t(line[5] - '0');
            return true;
        }
    }
    return false;
}

}  // namespace

Program assemble(const std::string& listing) {
    Program program;
    bool haveProfile = false, inPatchConstantPhase = false;
    std::string pending;  // an immediate constant buffer spread over several lines
    int lineNumber = 0, pendingLine = 0, braces = 0;
    std::size_t start = 0;
    while (start <= listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        std::string_view line(listing.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::size_t comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
        line = trim(line);
        if (line.empty()) continue;
        if (!haveProfile) {
            if (!readProfile(line, program)) throw AssemblyError("line " + std::to_string(lineNumber) + ": expected a profile such as vs_5_0");
            haveProfile = true;
            program.tokens = {program.type << 16 | program.major << 4 | program.minor, 0};
            continue;
        }
        if (pending.empty()) pendingLine = lineNumber;
        pending += std::string(line) + " ";
        for (const char c : line) braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (braces > 0) continue;
        if (line == "hs_fork_phase" || line == "hs_join_phase") inPatchConstantPhase = true;
        if (line == "hs_control_point_phase") inPatchConstantPhase = false;
        LineAssembler assembler(program, pendingLine);
        assembler.inPatchConstantPhase = inPatchConstantPhase;
        assembler.statement(trim(pending));
        pending.clear();
    }
    if (!haveProfile) throw AssemblyError("the listing names no profile");
    if (!pending.empty()) throw AssemblyError("line " + std::to_string(pendingLine) + ": unclosed braces");
    program.tokens[1] = std::uint32_t(program.tokens.size());
    return program;
}

}  // namespace tpf_test
