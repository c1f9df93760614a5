#include "hlsl/tpf/tpf_listing.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "hlsl/tpf/tpf_opcodes.h"
#include "hlsl/tpf/tpf_tokens.h"

namespace platform::hlsl::tpf {
namespace {

// Register names by operand type; empty for the types listed some other way.
const char* const kRegisterNames[] = {
    "r",     "v",      "o",    "x",    "",     "",      "s",   "t",    "cb",   "icb",  "l",   "vPrim",  "oDepth",
    "null",  "rasterizer", "oMask", "m", "fb",  "ft",    "fp",  "fi",   "fo",   "vOutputControlPointID",
    "vForkInstanceID", "vJoinInstanceID", "vicp", "vocp", "vpc", "vDomain", "this", "u", "g", "vThreadID",
    "vThreadGroupID", "vThreadIDInGroup", "vCoverage", "vThreadIDInGroupFlattened", "vGSInstanceID", "oDepthGE",
    "oDepthLE", "vCycleCounter", "oStencilRef", "vInnerCoverage",
};

const char* const kSystemValues[] = {
    "undefined", "position", "clip_distance", "cull_distance", "rendertarget_array_index", "viewport_array_index",
    "vertex_id", "primitive_id", "instance_id", "is_front_face", "sampleIndex", "finalQuadUeq0EdgeTessFactor",
    "finalQuadVeq0EdgeTessFactor", "finalQuadUeq1EdgeTessFactor", "finalQuadVeq1EdgeTessFactor",
    "finalQuadUInsideTessFactor", "finalQuadVInsideTessFactor", "finalTriUeq0EdgeTessFactor",
    "finalTriVeq0EdgeTessFactor", "finalTriWeq0EdgeTessFactor", "finalTriInsideTessFactor",
    "finalLineDetailTessFactor", "finalLineDensityTessFactor",
};

const char* const kInterpolations[] = {
    "undefined", "constant", "linear", "linear centroid", "linear noperspective", "linear noperspective centroid",
    "linear sample", "linear noperspective sample",
};

const char* const kDimensions[] = {
    "unknown", "buffer", "texture1d", "texture2d", "texture2dms", "texture3d", "texturecube", "texture1darray",
    "texture2darray", "texture2dmsarray", "texturecubearray", "raw_buffer", "structured_buffer",
};

const char* const kReturnTypes[] = {"unknown", "unorm", "snorm", "sint", "uint", "float", "mixed", "double",
                                    "continued", "unused"};

const char* const kGlobalFlags[] = {
    "refactoringAllowed", "enableDoublePrecisionFloatOps", "forceEarlyDepthStencil", "enableRawAndStructuredBuffers",
    "skipOptimization", "enableMinimumPrecision", "enable11_1DoubleExtensions", "enable11_1ShaderExtensions",
};

const char* const kSamplerModes[] = {"mode_default", "mode_comparison", "mode_mono"};
const char* const kPrimitives[] = {"undefined", "point", "line", "triangle", "unknown", "unknown", "lineadj",
                                   "triangleadj"};
const char* const kTopologies[] = {"undefined", "pointlist", "linelist", "linestrip", "trianglelist",
                                   "trianglestrip", "unknown", "unknown", "unknown", "unknown", "linelist_adj",
                                   "linestrip_adj", "trianglelist_adj", "trianglestrip_adj"};
const char* const kDomains[] = {"domain_undefined", "domain_isoline", "domain_tri", "domain_quad"};
const char* const kPartitionings[] = {"partitioning_undefined", "partitioning_integer", "partitioning_pow2",
                                      "partitioning_fractional_odd", "partitioning_fractional_even"};
const char* const kTessellatorOutputs[] = {"output_undefined", "output_point", "output_line", "output_triangle_cw",
                                           "output_triangle_ccw"};

template <std::size_t N>
const char* nameOf(const char* const (&names)[N], std::uint32_t value) {
    return value < N ? names[value] : "unknown";
}

const char kComponents[] = "xyzw";

std::uint32_t controls(const Instruction& i, std::uint32_t shift, std::uint32_t bits) {
    return (i.token >> shift) & ((1u << bits) - 1);
}

// An immediate as fxc writes it: as a float when its bits are those of a finite float that is
// neither zero nor denormal, else as a signed integer.
std::string immediateText(std::uint32_t bits) {
    const std::uint32_t exponent = (bits >> 23) & 0xFF;
    char text[64];
    if (exponent == 0 || exponent == 0xFF) {
        std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(bits));
    } else {
        float value;
        std::memcpy(&value, &bits, 4);
        std::snprintf(text, sizeof text, "%f", double(value));
    }
    return text;
}

class Printer {
public:
    explicit Printer(const Program& program) : program(program) {}

    std::string operand(const Operand& o) const {
        std::string text;
        if (o.type == 4 || o.type == 5) {
            text = o.type == 4 ? "l(" : "d(";
            for (std::uint32_t i = 0; i < o.valueCount; ++i) {
                if (o.type == 4) {
                    text += (i ? ", " : "") + immediateText(o.values[i]);
                } else if (i % 2 == 0) {
                    std::uint64_t bits = std::uint64_t(o.values[i + 1]) << 32 | o.values[i];
                    double value;
                    std::memcpy(&value, &bits, 8);
                    char number[64];
                    std::snprintf(number, sizeof number, "%fl", value);
                    text += (i ? ", " : "") + std::string(number);
                }
            }
            text += ")";
        } else {
            text = o.type < std::size(kRegisterNames) ? kRegisterNames[o.type] : "unknown";
            // Vertices of a primitive and control points are listed with every index bracketed.
            const bool bracketAll = o.indexCount == 2 && (o.type == 1 || o.type == 25 || o.type == 26);
            for (std::uint32_t i = 0; i < o.indexCount; ++i) {
                const OperandIndex& index = o.indices[i];
                if (i == 0 && !bracketAll && !index.relative && index.immediate) {
                    text += std::to_string(*index.immediate);
                } else {
                    text += "[" + indexText(index) + "]";
                }
            }
            text += componentText(o);
        }
        if (o.modifier & 2) text = "|" + text + "|";
        if (o.modifier & 1) text = "-" + text;
        return text;
    }

    std::string indexText(const OperandIndex& index) const {
        if (!index.relative) return std::to_string(index.immediate.value_or(0));
        std::string text = operand(program.relativeOperands[*index.relative]);
        if (index.immediate) text += " + " + std::to_string(*index.immediate);
        return text;
    }

    static std::string componentText(const Operand& o) {
        if (o.components != 4) return "";
        std::string text = ".";
        switch (o.selectionMode) {
            case SelectionMode::Mask:
                if (o.selection == 0) return "";
                for (int c = 0; c < 4; ++c) {
                    if (o.selection & (1 << c)) text += kComponents[c];
                }
                break;
            case SelectionMode::Swizzle:
                for (int c = 0; c < 4; ++c) text += kComponents[(o.selection >> (2 * c)) & 3];
                break;
            case SelectionMode::Select1: text += kComponents[o.selection & 3]; break;
        }
        return text;
    }

    // A register as a declaration names it: without components, a constant buffer with its size.
    std::string declared(const Operand& o) const {
        Operand bare = o;
        bare.components = 0;
        return operand(bare);
    }

    std::string operands(const Instruction& i, std::size_t from = 0) const {
        std::string text;
        for (std::size_t n = from; n < i.operands.size(); ++n) text += (n > from ? ", " : "") + operand(i.operands[n]);
        return text;
    }

    static std::string returnTypes(std::uint32_t bits) {
        std::string text = "(";
        for (int c = 0; c < 4; ++c) text += std::string(c ? "," : "") + nameOf(kReturnTypes, (bits >> (4 * c)) & 0xF);
        return text + ")";
    }

    // The name with its suffixes: offsets, the resource's dimension and return type, then the
    // opcode's own controls.
    static std::string instructionName(const Instruction& i, const char* name) {
        std::string text = name;
        for (const std::uint32_t extended : i.extended) {
            const std::uint32_t type = extended & 0x3F;
            if (type == 1) {
                text += "_aoffimmi(";
                for (int c = 0; c < 3; ++c) {
                    std::int32_t offset = std::int32_t((extended >> (9 + 4 * c)) & 0xF);
                    if (offset > 7) offset -= 16;
                    text += (c ? "," : "") + std::to_string(offset);
                }
                text += ")";
            } else if (type == 2) {
                text += std::string("_indexable(") + nameOf(kDimensions, (extended >> 6) & 0x1F);
                const std::uint32_t stride = (extended >> 11) & 0xFFF;
                if (stride) text += ", stride=" + std::to_string(stride);
                text += ")";
            } else if (type == 3) {
                text += returnTypes((extended >> 6) & 0xFFFF);
            }
        }
        switch (i.opcode) {
            case kOpIf:
            case kOpBreakc:
            case kOpContinuec:
            case kOpCallc:
            case kOpRetc:
            case kOpDiscard: text += (i.token & kTestNonZero) ? "_nz" : "_z"; break;
            case kOpResinfo: {
                const std::uint32_t returnType = controls(i, 11, 2);
                text += returnType == 1 ? "_rcpFloat" : returnType == 2 ? "_uint" : "";
                break;
            }
            case kOpSampleInfo: text += (i.token & (1u << 11)) ? "_uint" : ""; break;
            case kOpSync:
                if (i.token & (1u << 14)) text += "_uglobal";
                if (i.token & (1u << 13)) text += "_ugroup";
                if (i.token & (1u << 12)) text += "_g";
                if (i.token & (1u << 11)) text += "_t";
                break;
            default: break;
        }
        if (opcodeInfo(i.opcode).kind != Kind::Declaration && (i.token & (1u << 13)) && i.opcode != kOpSync) {
            text += "_sat";
        }
        return text;
    }

    std::string declaration(const Instruction& i, const char* name) const {
        const std::string n = name;
        const auto literal = [&](std::size_t at) { return at < i.literals.size() ? i.literals[at] : 0u; };
        const auto number = [&](std::size_t at) { return std::to_string(literal(at)); };
        const std::string first = i.operands.empty() ? "" : operand(i.operands[0]);
        switch (i.opcode) {
            case kOpDclGlobalFlags: {
                std::string text;
                for (std::uint32_t bit = 0; bit < std::size(kGlobalFlags); ++bit) {
                    if (i.token & (1u << (11 + bit))) text += (text.empty() ? "" : " | ") + std::string(kGlobalFlags[bit]);
                }
                return n + " " + text;
            }
            case kOpDclConstantBuffer:
                return n + " " + declared(i.operands[0]) + ", " +
                       (controls(i, 11, 1) ? "dynamicIndexed" : "immediateIndexed");
            case kOpDclSampler:
                return n + " " + declared(i.operands[0]) + ", " + nameOf(kSamplerModes, controls(i, 11, 4));
            case kOpDclResource:
            case kOpDclUavTyped: {
                const std::uint32_t dimension = controls(i, 11, 5);
                std::string text = n + "_" + nameOf(kDimensions, dimension);
                if (i.opcode == kOpDclResource && (dimension == 4 || dimension == 9)) {
                    text += "(" + std::to_string(controls(i, 16, 7)) + ")";
                }
                if (i.opcode == kOpDclUavTyped && (i.token & (1u << 16))) text += "_glc";
                return text + " " + returnTypes(literal(0)) + " " + declared(i.operands[0]);
            }
            case kOpDclUavRaw:
            case kOpDclUavStructured: {
                std::string text = n;
                if (i.token & (1u << 16)) text += "_glc";
                if (i.token & (1u << 23)) text += "_opc";
                text += " " + declared(i.operands[0]);
                return i.opcode == kOpDclUavStructured ? text + ", " + number(0) : text;
            }
            case kOpDclResourceRaw: return n + " " + declared(i.operands[0]);
            case kOpDclResourceStructured: return n + " " + declared(i.operands[0]) + ", " + number(0);
            case kOpDclTgsmRaw: return n + " " + declared(i.operands[0]) + ", " + number(0);
            case kOpDclTgsmStructured: return n + " " + declared(i.operands[0]) + ", " + number(0) + ", " + number(1);
            case kOpDclIndexableTemp: return n + " x" + number(0) + "[" + number(1) + "], " + number(2);
            case kOpDclThreadGroup: return n + " " + number(0) + ", " + number(1) + ", " + number(2);
            case kOpDclInputSgv:
            case kOpDclInputSiv:
            case kOpDclOutputSgv:
            case kOpDclOutputSiv: return n + " " + first + ", " + nameOf(kSystemValues, literal(0));
            case kOpDclInputPs: return n + " " + nameOf(kInterpolations, controls(i, 11, 4)) + " " + first;
            case kOpDclInputPsSgv:
            case kOpDclInputPsSiv:
                return n + " " + nameOf(kInterpolations, controls(i, 11, 4)) + " " + first + ", " +
                       nameOf(kSystemValues, literal(0));
            case kOpDclInputPrimitive: {
                const std::uint32_t primitive = controls(i, 11, 6);
                if (primitive >= 8 && primitive <= 39) return n + " patch" + std::to_string(primitive - 7);
                return n + " " + nameOf(kPrimitives, primitive);
            }
            case kOpDclOutputTopology: return n + " " + nameOf(kTopologies, controls(i, 11, 7));
            case kOpDclInputControlPointCount:
            case kOpDclOutputControlPointCount: return n + " " + std::to_string(controls(i, 11, 6));
            case kOpDclTessellatorDomain: return n + " " + nameOf(kDomains, controls(i, 11, 2));
            case kOpDclTessellatorPartitioning: return n + " " + nameOf(kPartitionings, controls(i, 11, 3));
            case kOpDclTessellatorOutputPrimitive: return n + " " + nameOf(kTessellatorOutputs, controls(i, 11, 3));
            case kOpDclHsMaxTessFactor: return n + " l(" + immediateText(literal(0)) + ")";
            case kOpDclIndexRange: return n + " " + first + ", " + number(0);
            default: {
                std::string text = n;
                if (!i.operands.empty()) text += " " + operands(i);
                for (std::size_t at = 0; at < i.literals.size(); ++at) text += (at || !i.operands.empty() ? ", " : " ") + number(at);
                return text;
            }
        }
    }

    // An immediate constant buffer's vectors one a line; other custom data is not listed.
    static std::string customData(const Instruction& i) {
        if (controls(i, 11, 21) != 3) return "";
        std::string text = "dcl_immediateConstantBuffer {";
        for (std::size_t at = 0; at + 4 <= i.literals.size(); at += 4) {
            text += at ? ",\n  { " : " { ";
            for (std::size_t c = 0; c < 4; ++c) text += (c ? ", " : "") + immediateText(i.literals[at + c]);
            text += " }";
        }
        return text + " }";
    }

    std::string run() const {
        static const char* const kProfiles[] = {"ps", "vs", "gs", "hs", "ds", "cs"};
        std::string out = std::string(kProfiles[program.type]) + "_" + std::to_string(program.major) + "_" +
                          std::to_string(program.minor) + "\n";
        int depth = 0;
        std::uint32_t slots = 0;
        for (const Instruction& i : program.instructions) {
            const OpcodeInfo& info = opcodeInfo(i.opcode);
            if (i.opcode == kOpElse || i.opcode == kOpEndif || i.opcode == kOpEndloop || i.opcode == kOpEndswitch) {
                depth = depth > 0 ? depth - 1 : 0;
            }
            std::string line;
            if (i.opcode == kOpCustomData) {
                line = customData(i);
            } else if (info.kind == Kind::Declaration) {
                line = declaration(i, info.name);
            } else {
                ++slots;
                line = instructionName(i, info.name);
                if (!i.operands.empty()) line += " " + operands(i);
            }
            // A switch's labels stand at its own level, their statements one deeper.
            const bool label = i.opcode == kOpCase || i.opcode == kOpDefault;
            const int indent = label && depth > 0 ? depth - 1 : depth;
            if (!line.empty()) out += std::string(std::size_t(indent) * 2, ' ') + line + "\n";
            if (i.opcode == kOpIf || i.opcode == kOpElse || i.opcode == kOpLoop || i.opcode == kOpSwitch) ++depth;
        }
        out += "// Approximately " + std::to_string(slots) + " instruction slots used\n";
        return out;
    }

private:
    const Program& program;
};

}  // namespace

std::string listing(const Program& program) { return Printer(program).run(); }

}  // namespace platform::hlsl::tpf
