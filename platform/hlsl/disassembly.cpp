#include "hlsl/disassembly.h"

#include <d3dcommon.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "hlsl/part_reader.h"
#include "hlsl/rdef_part.h"
#include "hlsl/signature_part.h"
#include "hlsl/spirv_module.h"
#include "hlsl/tpf/tpf_listing.h"

namespace platform::hlsl {
namespace {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(line, sizeof line, pattern, arguments);
    va_end(arguments);
    return line;
}

const char* const kProfilePrefixes[] = {"ps", "vs", "gs", "hs", "ds", "cs"};

std::string typeName(const TypeDescription& type) {
    if (!type.name.empty()) return type.name;
    return type.variableClass == D3D_SVC_STRUCT ? "struct" : "float";
}

void listMembers(const TypeDescription& type, const std::string& indent, std::string& out) {
    for (const MemberDescription& member : type.members) {
        const TypeDescription& t = member.type.at(0);
        std::string name = member.name + (t.elements ? "[" + std::to_string(t.elements) + "]" : "");
        out += "// " + indent + typeName(t) + " " + name + ";";
        out += format("%*s// Offset: %4u\n", int(std::max<std::size_t>(1, 40 - indent.size() - typeName(t).size() - name.size())),
                      "", member.offset);
    }
}

void listBuffers(const ResourceDefinitions& d, std::string& out) {
    if (d.buffers.empty()) return;
    out += "//\n// Buffer Definitions: \n//\n";
    for (const BufferDescription& buffer : d.buffers) {
        out += "// " + std::string(buffer.type == D3D_CT_RESOURCE_BIND_INFO ? "Resource bind info for " : "cbuffer ") +
               buffer.name + "\n// {\n//\n";
        for (const VariableDescription& v : buffer.variables) {
            const std::string declaration =
                typeName(v.type) + " " + v.name + (v.type.elements ? "[" + std::to_string(v.type.elements) + "]" : "") + ";";
            out += format("//   %-38s // Offset: %4u Size: %5u%s\n", declaration.c_str(), v.offset, v.size,
                          (v.flags & D3D_SVF_USED) ? "" : " [unused]");
            listMembers(v.type, "     ", out);
        }
        out += "//\n// }\n//\n";
    }
}

const char* bindingType(std::uint32_t type) {
    static const char* const kNames[] = {"cbuffer", "tbuffer", "texture", "sampler", "UAV", "texture",
                                         "UAV",     "texture", "UAV",     "UAV",     "UAV", "UAV"};
    return type < 12 ? kNames[type] : "unknown";
}

char registerClass(std::uint32_t type) {
    switch (type) {
        case D3D_SIT_CBUFFER: return 'b';
        case D3D_SIT_SAMPLER: return 's';
        case D3D_SIT_TBUFFER:
        case D3D_SIT_TEXTURE:
        case D3D_SIT_STRUCTURED:
        case D3D_SIT_BYTEADDRESS: return 't';
        default: return 'u';
    }
}

const char* dimensionName(std::uint32_t dimension) {
    static const char* const kNames[] = {"NA", "buf", "1d", "1darray", "2d", "2darray", "2dMS", "2dMSarray",
                                         "3d", "cube", "cubearray", "buf"};
    return dimension < 12 ? kNames[dimension] : "NA";
}

void listBindings(const ResourceDefinitions& d, std::string& out) {
    if (d.bindings.empty()) return;
    out += "//\n// Resource Bindings:\n//\n";
    out += "// Name                                 Type  Format         Dim      HLSL Bind  Count\n";
    out += "// ------------------------------ ---------- ------- ----------- -------------- ------\n";
    for (const BindingDescription& b : d.bindings) {
        const std::string bind = registerClass(b.type) + std::to_string(b.bindPoint);
        out += format("// %-30s %10s %7s %11s %14s %6u\n", b.name.c_str(), bindingType(b.type), "NA",
                      dimensionName(b.dimension), bind.c_str(), b.bindCount);
    }
    out += "//\n";
}

std::string maskText(std::uint8_t mask) {
    std::string text;
    for (int i = 0; i < 4; ++i) text += (mask & (1 << i)) ? "xyzw"[i] : ' ';
    return text;
}

// fxc's short names of the system values.
const char* systemValueName(std::uint32_t value) {
    static const char* const kNames[] = {"NONE",    "POS",     "CLIPDST", "CULLDST",  "RTINDEX", "VPINDEX",
                                         "VERTID",  "PRIMID",  "INSTID",  "FFACE",    "SAMPLE",  "QUADEDGE",
                                         "QUADINT", "TRIEDGE", "TRIINT",  "LINEDET",  "LINEDEN"};
    if (value < std::size(kNames)) return kNames[value];
    switch (value) {
        case 64: return "TARGET";
        case 65: return "DEPTH";
        case 66: return "COVERAGE";
        default: return "UNKNOWN";
    }
}

void listSignature(const char* title, const std::vector<SignatureParameter>& parameters, std::string& out) {
    out += format("//\n// %s:\n//\n", title);
    out += "// Name                 Index   Mask Register SysValue  Format   Used\n";
    out += "// -------------------- ----- ------ -------- -------- ------- ------\n";
    static const char* const kFormats[] = {"unknown", "uint", "int", "float"};
    for (const SignatureParameter& p : parameters) {
        const std::string registerText = p.registerIndex == 0xFFFFFFFFu ? "N/A" : std::to_string(p.registerIndex);
        out += format("// %-20s %5u   %s %8s %8s %7s   %s\n", p.semanticName.c_str(), p.semanticIndex,
                      maskText(p.mask).c_str(), registerText.c_str(), systemValueName(reportedSystemValue(p)),
                      p.componentType < 4 ? kFormats[p.componentType] : "unknown", maskText(p.readWriteMask).c_str());
    }
}

bool listSignaturePart(const std::vector<dxbc::Part>& parts, const char* code, const char* title, std::string& out) {
    char fourCc[5] = {};
    std::memcpy(fourCc, code, 4);
    const dxbc::Part* part = dxbc::find(parts, dxbc::fourCc(fourCc));
    if (!part) return true;
    const std::optional<std::vector<SignatureParameter>> parameters = readSignaturePart(*part);
    if (!parameters) return false;
    listSignature(title, *parameters, out);
    return true;
}

}  // namespace

std::optional<std::string> disassemble(const std::vector<dxbc::Part>& parts, const std::string& comments) {
    std::string out;
    if (!comments.empty()) out += comments + "\n";
    std::optional<ResourceDefinitions> definitions;
    if (const dxbc::Part* rdef = dxbc::find(parts, dxbc::fourCc("RDEF"))) {
        definitions = readRdefPart(*rdef);
        if (!definitions) return std::nullopt;
        out += "//\n// Generated by " + definitions->creator + "\n";
        listBuffers(*definitions, out);
        listBindings(*definitions, out);
    }
    if (!listSignaturePart(parts, "ISGN", "Input signature", out) ||
        !listSignaturePart(parts, "OSGN", "Output signature", out) ||
        !listSignaturePart(parts, "PCSG", "Patch Constant signature", out)) {
        return std::nullopt;
    }
    out += "//\n";
    const dxbc::Part* bytecode = dxbc::find(parts, dxbc::fourCc("SHEX"));
    if (!bytecode) bytecode = dxbc::find(parts, dxbc::fourCc("SHDR"));
    if (bytecode) {
        const tpf::Decoded decoded = tpf::decode(bytecode->data, bytecode->size);
        if (!decoded.program) return std::nullopt;
        return out + tpf::listing(*decoded.program);
    }
    if (definitions) {
        const std::uint32_t type = definitions->version >> 16;
        out += format("%s_%u_%u\n", type < 6 ? kProfilePrefixes[type] : "xs", (definitions->version >> 4) & 0xF,
                      definitions->version & 0xF);
    }
    if (const dxbc::Part* code = dxbc::find(parts, dxbc::fourCc("SPRV")); code && code->size >= 8) {
        std::vector<std::uint32_t> words((code->size - 8) / 4);
        std::memcpy(words.data(), code->data + 8, words.size() * 4);
        const std::string listing = spirvDisassembly(words);
        if (listing.empty()) return std::nullopt;
        out += listing;
    } else {
        out += "// The container holds no code this listing can show.\n";
    }
    return out;
}

}  // namespace platform::hlsl
