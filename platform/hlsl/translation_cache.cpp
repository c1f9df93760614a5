#include "hlsl/translation_cache.h"

#include <spirv_cross/spirv_cross_c.h>

#include "common/build_identity.h"

namespace platform::hlsl {
namespace {

CacheBytes wordBytes(const std::vector<std::uint32_t>& spirv) {
    CacheBytes bytes(spirv.size() * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < spirv.size(); ++i) {
        for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = std::uint8_t(spirv[i] >> (8 * b));
    }
    return bytes;
}

void write(CacheWriter& out, const std::vector<SignatureElement>& elements) {
    out.add(std::uint64_t(elements.size()));
    for (const SignatureElement& e : elements) {
        out.add(e.semanticName).add(e.semanticIndex).add(e.componentCount).add(std::uint64_t(e.componentType));
        out.add(e.location).add(e.locationCount).add(std::uint64_t(e.systemValue)).add(std::uint64_t(e.perPatch));
        out.add(e.variableName);
    }
}

CacheBytes payloadOf(const CompiledShader& shader) {
    const ShaderReflection& r = shader.reflection;
    CacheWriter out;
    out.add(shader.glsl);
    write(out, r.inputs);
    write(out, r.outputs);
    out.add(std::uint64_t(r.constantBuffers.size()));
    for (const ConstantBufferInfo& buffer : r.constantBuffers) {
        out.add(buffer.name).add(buffer.slot).add(buffer.size).add(std::uint64_t(buffer.members.size()));
        for (const ConstantBufferMember& member : buffer.members) out.add(member.name).add(member.offset).add(member.size);
    }
    out.add(std::uint64_t(r.textureSamplerPairs.size()));
    for (const TextureSamplerPair& pair : r.textureSamplerPairs) {
        out.add(pair.textureSlot).add(pair.samplerSlot).add(pair.textureUnit);
    }
    const TessellationModes& t = r.tessellation;
    out.add(std::uint64_t(t.domain)).add(std::uint64_t(t.partitioning)).add(std::uint64_t(t.outputTopology));
    out.add(t.outputControlPoints);
    out.add(std::uint64_t(r.unorderedAccess.size()));
    for (const UnorderedAccessBinding& view : r.unorderedAccess) {
        out.add(view.slot).add(std::uint64_t(view.kind)).add(view.stride).add(std::uint64_t(view.counter));
        out.add(view.binding).add(view.counterBinding);
    }
    out.add(std::uint64_t(r.storageBufferInputs.size()));
    for (const StorageBufferInput& input : r.storageBufferInputs) out.add(input.textureSlot).add(input.stride).add(input.binding);
    out.add(r.threadGroup.x).add(r.threadGroup.y).add(r.threadGroup.z);
    const GeometryModes& g = r.geometry;
    out.add(std::uint64_t(g.input)).add(std::uint64_t(g.output)).add(g.maxOutputVertices).add(g.instances);
    return out.take();
}

// Reads the fields of a payload in the order payloadOf wrote them; every read fails once one
// has failed, so a damaged payload is found with one check at the end.
class PayloadReader {
public:
    explicit PayloadReader(const CacheBytes& bytes) : in(bytes) {}

    void field(std::string& text) { sound = sound && in.read(text); }
    void field(std::uint32_t& value) {
        std::uint64_t wide = 0;
        sound = sound && in.read(wide) && wide <= 0xFFFFFFFFu;
        value = std::uint32_t(wide);
    }
    void field(bool& value) {
        std::uint32_t narrow = 0;
        field(narrow);
        sound = sound && narrow <= 1;
        value = narrow != 0;
    }
    // An enumeration whose values run from 0 to `last`.
    template <typename Enum>
    void field(Enum& value, Enum last) {
        std::uint32_t narrow = 0;
        field(narrow);
        sound = sound && narrow <= std::uint32_t(last);
        value = Enum(narrow);
    }
    // A list of records; each read fails once the payload runs short, so no count allocates more
    // than the payload holds.
    template <typename Record, typename ReadRecord>
    void list(std::vector<Record>& records, ReadRecord readRecord) {
        std::uint64_t count = 0;
        sound = sound && in.read(count);
        for (std::uint64_t i = 0; sound && i < count; ++i) readRecord(records.emplace_back());
    }
    bool whole() const { return sound && in.atEnd(); }

private:
    CacheReader in;
    bool sound = true;
};

void read(PayloadReader& in, std::vector<SignatureElement>& elements) {
    in.list(elements, [&in](SignatureElement& e) {
        in.field(e.semanticName);
        in.field(e.semanticIndex);
        in.field(e.componentCount);
        in.field(e.componentType, ComponentType::Uint);
        in.field(e.location);
        in.field(e.locationCount);
        in.field(e.systemValue);
        in.field(e.perPatch);
        in.field(e.variableName);
    });
}

std::optional<CompiledShader> shaderOf(const CacheBytes& payload, const std::vector<std::uint32_t>& spirv,
                                       ShaderStage stage) {
    CompiledShader shader;
    shader.stage = stage;
    shader.spirv = spirv;
    ShaderReflection& r = shader.reflection;
    PayloadReader in(payload);
    in.field(shader.glsl);
    read(in, r.inputs);
    read(in, r.outputs);
    in.list(r.constantBuffers, [&in](ConstantBufferInfo& buffer) {
        in.field(buffer.name);
        in.field(buffer.slot);
        in.field(buffer.size);
        in.list(buffer.members, [&in](ConstantBufferMember& member) {
            in.field(member.name);
            in.field(member.offset);
            in.field(member.size);
        });
    });
    in.list(r.textureSamplerPairs, [&in](TextureSamplerPair& pair) {
        in.field(pair.textureSlot);
        in.field(pair.samplerSlot);
        in.field(pair.textureUnit);
    });
    in.field(r.tessellation.domain, TessellationDomain::Isoline);
    in.field(r.tessellation.partitioning, TessellationPartitioning::FractionalEven);
    in.field(r.tessellation.outputTopology, TessellationOutputTopology::TriangleCcw);
    in.field(r.tessellation.outputControlPoints);
    in.list(r.unorderedAccess, [&in](UnorderedAccessBinding& view) {
        in.field(view.slot);
        in.field(view.kind, UnorderedAccessKind::StorageBuffer);
        in.field(view.stride);
        in.field(view.counter);
        in.field(view.binding);
        in.field(view.counterBinding);
    });
    in.list(r.storageBufferInputs, [&in](StorageBufferInput& input) {
        in.field(input.textureSlot);
        in.field(input.stride);
        in.field(input.binding);
    });
    in.field(r.threadGroup.x);
    in.field(r.threadGroup.y);
    in.field(r.threadGroup.z);
    in.field(r.geometry.input, GeometryPrimitive::TriangleStrip);
    in.field(r.geometry.output, GeometryPrimitive::TriangleStrip);
    in.field(r.geometry.maxOutputVertices);
    in.field(r.geometry.instances);
    if (!in.whole()) return std::nullopt;
    return shader;
}

std::string translatorIdentity() {
    return "build " + buildIdentity() + "; SPIRV-Cross C API " + std::to_string(SPVC_C_API_VERSION_MAJOR) + "." +
           std::to_string(SPVC_C_API_VERSION_MINOR) + "." + std::to_string(SPVC_C_API_VERSION_PATCH);
}

CacheBytes bytecodeKey(const void* container, std::size_t size, ShaderStage stage) {
    const auto* bytes = static_cast<const std::uint8_t*>(container);
    CacheWriter key;
    key.add(translatorIdentity() + "; vkd3d-shader " TESSERA_VKD3D_SHADER_VERSION)
        .add(std::uint64_t(stage))
        .add(CacheBytes(bytes, bytes + size));
    return key.take();
}

}  // namespace

CacheBytes translationKey(const std::vector<std::uint32_t>& spirv, ShaderStage stage) {
    CacheWriter key;
    key.add(translatorIdentity())
        .add(std::uint64_t(stage))
        .add(wordBytes(spirv));
    return key.take();
}

std::optional<CompiledShader> loadTranslation(const std::vector<std::uint32_t>& spirv, ShaderStage stage) {
    const std::optional<DiskCache> cache = DiskCache::open(kTranslationCacheKind);
    if (!cache) return std::nullopt;
    const std::optional<CacheBytes> payload = cache->load(translationKey(spirv, stage));
    if (!payload) return std::nullopt;
    std::optional<CompiledShader> shader = shaderOf(*payload, spirv, stage);
    if (!shader) cache->noteUnusable();
    return shader;
}

void storeTranslation(const CompiledShader& shader) {
    if (const std::optional<DiskCache> cache = DiskCache::open(kTranslationCacheKind)) {
        cache->store(translationKey(shader.spirv, shader.stage), payloadOf(shader));
    }
}

std::optional<CompiledShader> loadBytecodeTranslation(const void* container, std::size_t size, ShaderStage stage) {
    const std::optional<DiskCache> cache = DiskCache::open(kBytecodeTranslationCacheKind);
    if (!cache) return std::nullopt;
    const std::optional<CacheBytes> payload = cache->load(bytecodeKey(container, size, stage));
    if (!payload) return std::nullopt;
    CacheReader in(*payload);
    CacheBytes words, translation;
    std::optional<CompiledShader> shader;
    if (in.read(words) && in.read(translation) && in.atEnd() && words.size() % 4 == 0) {
        std::vector<std::uint32_t> spirv(words.size() / 4);
        for (std::size_t i = 0; i < spirv.size(); ++i) {
            for (std::size_t b = 0; b < 4; ++b) spirv[i] |= std::uint32_t(words[4 * i + b]) << (8 * b);
        }
        shader = shaderOf(translation, spirv, stage);
    }
    if (!shader) cache->noteUnusable();
    return shader;
}

void storeBytecodeTranslation(const void* container, std::size_t size, const CompiledShader& shader) {
    if (const std::optional<DiskCache> cache = DiskCache::open(kBytecodeTranslationCacheKind)) {
        cache->store(bytecodeKey(container, size, shader.stage),
                     CacheWriter().add(wordBytes(shader.spirv)).add(payloadOf(shader)).take());
    }
}

}  // namespace platform::hlsl
