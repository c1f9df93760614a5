#include "d3d11/gl/program_cache.h"

#include <cstdio>
#include <string>

#include "d3d11/gl/program_binary_cache.h"
#include "d3d11/gl/window_orientation.h"
#include "d3d11/pipeline/shader.h"
#include "hlsl/semantic.h"
#include "hlsl/varying_widths.h"

namespace platform::d3d11 {
namespace {

using hlsl::ShaderStage;

GLenum glStage(ShaderStage stage) {
    switch (stage) {
        case ShaderStage::Vertex: return GL_VERTEX_SHADER;
        case ShaderStage::Hull: return GL_TESS_CONTROL_SHADER;
        case ShaderStage::Domain: return GL_TESS_EVALUATION_SHADER;
        case ShaderStage::Geometry: return GL_GEOMETRY_SHADER;
        case ShaderStage::Pixel: return GL_FRAGMENT_SHADER;
        case ShaderStage::Compute: return GL_COMPUTE_SHADER;
    }
    return GL_VERTEX_SHADER;
}

// The evaluation-shader declaration of what HLSL states on the hull shader. GL's tessellation
// domain has its origin at the lower left, D3D's at the upper left, which mirrors the domain:
// a D3D clockwise output topology is counter-clockwise in GL.
std::string tessellationLayout(const hlsl::TessellationModes& modes) {
    std::string qualifiers;
    auto add = [&qualifiers](const char* qualifier) {
        qualifiers += qualifiers.empty() ? "" : ", ";
        qualifiers += qualifier;
    };
    switch (modes.partitioning) {
        case hlsl::TessellationPartitioning::Integer: add("equal_spacing"); break;
        case hlsl::TessellationPartitioning::FractionalOdd: add("fractional_odd_spacing"); break;
        case hlsl::TessellationPartitioning::FractionalEven: add("fractional_even_spacing"); break;
        case hlsl::TessellationPartitioning::None: break;
    }
    switch (modes.outputTopology) {
        case hlsl::TessellationOutputTopology::TriangleCw: add("ccw"); break;
        case hlsl::TessellationOutputTopology::TriangleCcw: add("cw"); break;
        case hlsl::TessellationOutputTopology::Point: add("point_mode"); break;
        case hlsl::TessellationOutputTopology::Line:
        case hlsl::TessellationOutputTopology::None: break;
    }
    return qualifiers.empty() ? std::string() : "layout(" + qualifiers + ") in;\n";
}

// What the stage at index meets at its two boundaries: the outputs of the stage before it and
// the inputs of the stage after it (none for a pipeline's first or last stage).
struct Neighbours {
    const std::vector<hlsl::SignatureElement>& writerOutputs;
    const std::vector<hlsl::SignatureElement>& readerInputs;
};

Neighbours neighboursOf(const std::array<const ShaderCode*, hlsl::kShaderStageCount>& stages, std::size_t index) {
    static const std::vector<hlsl::SignatureElement> kNone;
    const ShaderCode* before = nullptr;
    const ShaderCode* after = nullptr;
    for (std::size_t i = index; i-- > 0 && !before;) before = stages[i];
    for (std::size_t i = index + 1; i < stages.size() && !after; ++i) after = stages[i];
    return {before ? before->code().reflection.outputs : kNone, after ? after->code().reflection.inputs : kNone};
}

// The location macros of the stage: its inputs numbered with the outputs of the stage before
// it, its outputs with the inputs of the stage after it. Each boundary is numbered on its own, so
// a pipeline needs at no boundary more locations than the two stages there use.
std::string boundaryLocations(const hlsl::ShaderReflection& own, const Neighbours& neighbours) {
    return hlsl::boundaryLocationDefinitions(hlsl::VaryingDirection::Input, neighbours.writerOutputs, own.inputs) +
           hlsl::boundaryLocationDefinitions(hlsl::VaryingDirection::Output, own.outputs, neighbours.readerInputs);
}

// The stage's varyings as wide as their counterparts across each boundary, which GL needs to
// link them (varying_widths.h).
std::string withBoundaryWidths(const std::string& glsl, const hlsl::ShaderReflection& own, const Neighbours& neighbours) {
    return hlsl::withVaryingsWidened(
        hlsl::withVaryingsWidened(glsl, hlsl::VaryingDirection::Input, own.inputs, neighbours.writerOutputs),
        hlsl::VaryingDirection::Output, own.outputs, neighbours.readerInputs);
}

// Declarations go after #version and any #extension lines, which must come first.
std::string insertAfterDirectives(const std::string& glsl, const std::string& declarations) {
    std::size_t position = 0;
    while (position < glsl.size() && glsl[position] == '#') {
        const std::size_t end = glsl.find('\n', position);
        if (end == std::string::npos) return glsl + "\n" + declarations;
        position = end + 1;
    }
    return glsl.substr(0, position) + declarations + glsl.substr(position);
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint compileStage(ShaderStage stage, const std::string& source) {
    const GLuint shader = glCreateShader(glStage(stage));
    const char* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::fprintf(stderr, "GL rejected the %s stage:\n%s\n%s\n", hlsl::stageAbbreviation(stage),
                     infoLog(shader, false).c_str(), source.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links the stages into the program, capturing the varyings by transform
// feedback; false (reported on stderr) when GL rejects them.
bool linkFromSources(GLuint program, const std::vector<ShaderStage>& kinds, const std::vector<StageSource>& sources,
                     const std::vector<std::string>& varyings, bool retrievable) {
    std::vector<GLuint> shaders;
    bool compiled = true;
    for (std::size_t i = 0; i < sources.size() && compiled; ++i) {
        const GLuint shader = compileStage(kinds[i], sources[i].source);
        compiled = shader != 0;
        if (!compiled) break;
        glAttachShader(program, shader);
        shaders.push_back(shader);
    }
    GLint linkedOk = GL_FALSE;
    if (compiled) {
        if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        if (!varyings.empty()) {
            std::vector<const char*> names;
            for (const std::string& varying : varyings) names.push_back(varying.c_str());
            glTransformFeedbackVaryings(program, GLsizei(names.size()), names.data(), GL_INTERLEAVED_ATTRIBS);
        }
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &linkedOk);
        if (!linkedOk) std::fprintf(stderr, "GL could not link the shader stages:\n%s\n", infoLog(program, true).c_str());
    }
    for (GLuint shader : shaders) {
        glDetachShader(program, shader);
        glDeleteShader(shader);
    }
    return linkedOk == GL_TRUE;
}

// The primitive type transform feedback receives from tessellation.
GLenum tessellationOutputPrimitive(const hlsl::TessellationModes& modes) {
    if (modes.outputTopology == hlsl::TessellationOutputTopology::Point) return GL_POINTS;
    if (modes.domain == hlsl::TessellationDomain::Isoline) return GL_LINES;
    return GL_TRIANGLES;
}

std::unique_ptr<LinkedProgram> link(std::array<const ShaderCode*, hlsl::kShaderStageCount> stages) {
    // A stream-output object made from an earlier stage's code is no stage of its own.
    const ShaderCode* geometrySlot = stages[static_cast<std::size_t>(ShaderStage::Geometry)];
    const StreamOutputLayout* streamOutput = geometrySlot ? geometrySlot->streamOutput() : nullptr;
    if (geometrySlot && geometrySlot->code().stage != ShaderStage::Geometry) {
        stages[static_cast<std::size_t>(ShaderStage::Geometry)] = nullptr;
    }
    ShaderStage lastVertexStage = ShaderStage::Vertex;
    for (ShaderStage stage : {ShaderStage::Domain, ShaderStage::Geometry}) {
        if (stages[static_cast<std::size_t>(stage)]) lastVertexStage = stage;
    }

    const ShaderCode* hull = stages[static_cast<std::size_t>(ShaderStage::Hull)];

    auto linked = std::make_unique<LinkedProgram>();
    if (hull) linked->tessellationDomain = hull->code().reflection.tessellation.domain;
    std::vector<ShaderStage> kinds;
    std::vector<StageSource> sources;
    std::vector<std::string> varyings;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i]) continue;
        const hlsl::CompiledShader& code = stages[i]->code();
        const Neighbours neighbours = neighboursOf(stages, i);
        std::string declarations = boundaryLocations(code.reflection, neighbours);
        if (code.stage == ShaderStage::Domain && hull) declarations += tessellationLayout(hull->code().reflection.tessellation);
        std::string glsl = code.glsl;
        if (streamOutput && code.stage == lastVertexStage) {
            std::optional<TransformFeedbackSource> captured = transformFeedbackSource(code, *streamOutput);
            if (!captured) {
                std::fprintf(stderr, "The %s stage does not write every output the stream-output declaration names\n",
                             hlsl::stageAbbreviation(code.stage));
                return nullptr;
            }
            glsl = std::move(captured->glsl);
            varyings = std::move(captured->varyings);
            linked->streamsOut = !varyings.empty();
            if (code.stage == ShaderStage::Geometry) linked->streamOutputPrimitive = geometryOutputPrimitive(code.reflection.geometry);
            if (code.stage == ShaderStage::Domain && hull) {
                linked->streamOutputPrimitive = tessellationOutputPrimitive(hull->code().reflection.tessellation);
            }
        }
        glsl = withBoundaryWidths(glsl, code.reflection, neighbours);
        if (code.stage == lastVertexStage) glsl = withClipSpaceYNegated(glsl, code.stage);
        kinds.push_back(code.stage);
        sources.push_back({glStage(code.stage), insertAfterDirectives(glsl, declarations)});
        linked->textureSamplerPairs[i] = code.reflection.textureSamplerPairs;
        linked->storageBufferInputs[i] = code.reflection.storageBufferInputs;
        linked->unorderedAccess[i] = code.reflection.unorderedAccess;
    }

    const std::optional<ProgramBinaryCache> cache = ProgramBinaryCache::open();
    const CacheBytes key = cache ? cache->keyOf(sources) : CacheBytes();
    GLuint program = glCreateProgram();
    if (cache && cache->load(program, key)) {
        linked->program = program;
        return linked;
    }
    if (cache) {
        // Without a usable binary the program is built from source in a fresh object.
        glDeleteProgram(program);
        program = glCreateProgram();
    }
    if (!linkFromSources(program, kinds, sources, varyings, cache.has_value())) {
        glDeleteProgram(program);
        return nullptr;
    }
    if (cache) cache->store(program, key);
    linked->program = program;
    return linked;
}

}  // namespace

ProgramCache::~ProgramCache() {
    for (const auto& [key, program] : programs) {
        if (program) glDeleteProgram(program->program);
    }
}

const LinkedProgram* ProgramCache::find(ID3D11VertexShader* vertex, ID3D11HullShader* hull, ID3D11DomainShader* domain,
                                        ID3D11GeometryShader* geometry, ID3D11PixelShader* pixel) {
    if (!vertex || (hull == nullptr) != (domain == nullptr)) return nullptr;
    return findOrLink({shaderCodeOf(vertex), shaderCodeOf(hull), shaderCodeOf(domain), shaderCodeOf(geometry),
                       shaderCodeOf(pixel), nullptr});
}

const LinkedProgram* ProgramCache::find(ID3D11ComputeShader* compute) {
    if (!compute) return nullptr;
    return findOrLink({nullptr, nullptr, nullptr, nullptr, nullptr, shaderCodeOf(compute)});
}

const LinkedProgram* ProgramCache::findOrLink(const std::array<const ShaderCode*, hlsl::kShaderStageCount>& stages) {
    Key key{};
    for (std::size_t i = 0; i < stages.size(); ++i) key[i] = stages[i] ? stages[i]->id() : 0;
    auto found = programs.find(key);
    if (found == programs.end()) found = programs.emplace(key, link(stages)).first;
    return found->second.get();
}

void ProgramCache::shaderDeleted(std::uint64_t shaderId) {
    for (auto entry = programs.begin(); entry != programs.end();) {
        bool uses = false;
        for (std::uint64_t id : entry->first) uses = uses || id == shaderId;
        if (!uses) {
            ++entry;
            continue;
        }
        if (entry->second) glDeleteProgram(entry->second->program);
        entry = programs.erase(entry);
    }
}

}  // namespace platform::d3d11
