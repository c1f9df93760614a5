#include "hlsl/signature_part.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tuple>

#include "hlsl/part_reader.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kRecordsOffset = 8;
constexpr std::uint32_t kNoRegister = 0xFFFFFFFFu;
constexpr std::uint32_t kMaxParameters = 1024;

// D3D_NAME values the signature records carry. Render targets, depth and coverage are stored as
// undefined and told apart by their names, as Windows' compiler does.
std::uint32_t systemValueOf(const std::string& name, bool patchConstants, TessellationDomain domain,
                            std::uint32_t element) {
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"SV_POSITION", 1},     {"SV_CLIPDISTANCE", 2},   {"SV_CULLDISTANCE", 3},
        {"SV_RENDERTARGETARRAYINDEX", 4}, {"SV_VIEWPORTARRAYINDEX", 5}, {"SV_VERTEXID", 6},
        {"SV_PRIMITIVEID", 7},  {"SV_INSTANCEID", 8},     {"SV_ISFRONTFACE", 9},
        {"SV_SAMPLEINDEX", 10}};
    for (const auto& [text, value] : kNames) {
        if (name == text) return value;
    }
    if (!patchConstants) return 0;
    const bool edge = name == "SV_TESSFACTOR";
    if (!edge && name != "SV_INSIDETESSFACTOR") return 0;
    switch (domain) {
        case TessellationDomain::Quad: return edge ? 11 : 12;
        case TessellationDomain::Triangle: return edge ? 13 : 14;
        case TessellationDomain::Isoline: return element == 0 ? 16 : 15;  // density, then detail
        default: return 0;
    }
}

std::uint32_t componentTypeOf(ComponentType type) {
    switch (type) {
        case ComponentType::Uint: return 1;  // D3D_REGISTER_COMPONENT_UINT32
        case ComponentType::Int: return 2;   // D3D_REGISTER_COMPONENT_SINT32
        default: return 3;                   // D3D_REGISTER_COMPONENT_FLOAT32
    }
}

struct RecordFormat {
    std::uint32_t fourCc;
    std::uint32_t size;
    bool stream;
    bool minPrecision;
};

constexpr RecordFormat kFormats[] = {
    {dxbc::fourCc("ISGN"), 24, false, false}, {dxbc::fourCc("OSGN"), 24, false, false},
    {dxbc::fourCc("PCSG"), 24, false, false}, {dxbc::fourCc("OSG5"), 28, true, false},
    {dxbc::fourCc("ISG1"), 32, true, true},   {dxbc::fourCc("OSG1"), 32, true, true},
    {dxbc::fourCc("PSG1"), 32, true, true}};

// System values a stage reads from registers of their own rather than from its input
// signature (fxc's vOutputControlPointID, vPrim, vDomain, vThreadID...).
bool readOutsideTheSignature(const std::string& name, ShaderStage stage) {
    static const char* const kAlways[] = {"SV_OUTPUTCONTROLPOINTID", "SV_DOMAINLOCATION", "SV_GSINSTANCEID",
                                          "SV_DISPATCHTHREADID",     "SV_GROUPID",        "SV_GROUPTHREADID",
                                          "SV_GROUPINDEX",           "SV_COVERAGE"};
    for (const char* always : kAlways) {
        if (name == always) return true;
    }
    return name == "SV_PRIMITIVEID" && stage != ShaderStage::Pixel;
}

}  // namespace

std::uint32_t reportedSystemValue(const SignatureParameter& parameter) {
    if (parameter.systemValue != 0) return parameter.systemValue;
    std::string upper = parameter.semanticName;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    static const std::pair<const char*, std::uint32_t> kByName[] = {
        {"SV_TARGET", 64}, {"SV_DEPTH", 65}, {"SV_COVERAGE", 66}, {"SV_DEPTHGREATEREQUAL", 67},
        {"SV_DEPTHLESSEQUAL", 68}, {"SV_STENCILREF", 69}, {"SV_INNERCOVERAGE", 70}};
    for (const auto& [name, value] : kByName) {
        if (upper == name) return value;
    }
    return 0;
}

bool SignatureParameter::operator==(const SignatureParameter& o) const {
    return std::tie(semanticName, semanticIndex, systemValue, componentType, registerIndex, mask, readWriteMask, stream,
                    minPrecision) == std::tie(o.semanticName, o.semanticIndex, o.systemValue, o.componentType,
                                              o.registerIndex, o.mask, o.readWriteMask, o.stream, o.minPrecision);
}

std::vector<SignatureParameter> signatureParameters(const std::vector<SignatureElement>& elements, ShaderStage stage,
                                                    bool input, bool patchConstants, TessellationDomain domain) {
    std::vector<SignatureParameter> parameters;
    std::uint32_t nextRegister = 0;
    const bool renderTargets = !input && stage == ShaderStage::Pixel;
    // A vertex shader's attributes keep their locations, which CreateInputLayout binds by; its
    // system values take the registers after them.
    const bool attributes = input && stage == ShaderStage::Vertex;
    if (attributes) {
        for (const SignatureElement& element : elements) {
            if (!element.systemValue) nextRegister = std::max(nextRegister, element.location + element.locationCount);
        }
    }
    for (const SignatureElement& element : elements) {
        if (element.perPatch != patchConstants) continue;
        if (input && readOutsideTheSignature(element.semanticName, stage)) continue;
        const bool depth = element.semanticName.rfind("SV_DEPTH", 0) == 0;
        const std::uint8_t mask = std::uint8_t((1u << element.componentCount) - 1);
        const std::uint32_t base = renderTargets && element.semanticName == "SV_TARGET" ? element.semanticIndex
                                   : attributes && !element.systemValue                 ? element.location
                                                                                        : nextRegister;
        for (std::uint32_t row = 0; row < element.locationCount; ++row) {
            SignatureParameter p;
            p.semanticName = element.semanticName;
            p.semanticIndex = element.semanticIndex + row;
            p.systemValue = systemValueOf(element.semanticName, patchConstants, domain, row);
            p.componentType = componentTypeOf(element.componentType);
            p.registerIndex = depth ? kNoRegister : base + row;
            // A tessellation factor is one component of its own register.
            const bool factor = p.systemValue >= 11 && p.systemValue <= 16;
            p.mask = factor ? 1 : mask;
            p.readWriteMask = input && element.read ? p.mask : 0;
            parameters.push_back(std::move(p));
        }
        if (!depth) nextRegister = std::max(nextRegister, base + element.locationCount);
    }
    return parameters;
}

std::vector<std::uint8_t> writeSignaturePart(const std::vector<SignatureParameter>& parameters) {
    PartWriter out;
    out.u32(std::uint32_t(parameters.size()));
    out.u32(kRecordsOffset);
    std::vector<std::size_t> nameFields;
    for (const SignatureParameter& p : parameters) {
        nameFields.push_back(out.size());
        out.u32(0);
        out.u32(p.semanticIndex);
        out.u32(p.systemValue);
        out.u32(p.componentType);
        out.u32(p.registerIndex);
        out.u32(std::uint32_t(p.mask) | std::uint32_t(p.readWriteMask) << 8);
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) out.patchU32(nameFields[i], out.string(parameters[i].semanticName));
    return out.take();
}

std::optional<std::vector<SignatureParameter>> readSignaturePart(const dxbc::Part& part) {
    const RecordFormat* format = nullptr;
    for (const RecordFormat& candidate : kFormats) {
        if (candidate.fourCc == part.fourCc) format = &candidate;
    }
    if (!format) return std::nullopt;
    const PartReader in(part);
    const std::uint32_t count = in.u32(0);
    const std::uint32_t first = in.u32(4);
    if (!in.ok() || count > kMaxParameters || !in.holds(first, std::uint64_t(count) * format->size)) return std::nullopt;
    std::vector<SignatureParameter> parameters(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = first + std::uint64_t(i) * format->size;
        SignatureParameter& p = parameters[i];
        if (format->stream) {
            p.stream = in.u32(at);
            at += 4;
        }
        p.semanticName = in.string(in.u32(at));
        p.semanticIndex = in.u32(at + 4);
        p.systemValue = in.u32(at + 8);
        p.componentType = in.u32(at + 12);
        p.registerIndex = in.u32(at + 16);
        const std::uint32_t masks = in.u32(at + 20);
        p.mask = std::uint8_t(masks);
        p.readWriteMask = std::uint8_t(masks >> 8);
        if (format->minPrecision) p.minPrecision = in.u32(at + 24);
    }
    if (!in.ok()) return std::nullopt;
    return parameters;
}

}  // namespace platform::hlsl
