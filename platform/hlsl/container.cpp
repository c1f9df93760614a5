#include "hlsl/container.h"

#include <cctype>
#include <string>

#include "hlsl/byte_stream.h"

namespace platform::hlsl {
namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxGlslLength = 1u << 20;
constexpr std::uint32_t kMaxSignatureElements = 64;
constexpr std::uint32_t kMaxLocationsPerElement = 64;
constexpr std::uint32_t kMaxMembers = 4096;
constexpr std::uint32_t kMaxTextureSlots = 128;
constexpr std::uint32_t kMaxSamplerSlots = 16;
constexpr std::uint32_t kMaxConstantBufferSize = 65536;

// The GLSL is handed to the driver's compiler as it stands, with the location macros of the
// semantic names placed after its first line: the container holds only what the shader compiler
// writes, GLSL 4.50 source in printable ASCII with tabs and line breaks, so nothing else ever
// reaches the driver.
constexpr char kGlslVersionLine[] = "#version 450\n";

bool isGlslText(const std::string& glsl) {
    if (glsl.compare(0, sizeof(kGlslVersionLine) - 1, kGlslVersionLine) != 0) return false;
    for (const char c : glsl) {
        const bool printable = c >= 0x20 && c <= 0x7E;
        if (!printable && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Semantic names become parts of macro names in the linked program's source: upper-case
// identifiers only.
bool isSemanticName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

void writeSignature(ByteWriter& out, const std::vector<SignatureElement>& elements) {
    out.u32(static_cast<std::uint32_t>(elements.size()));
    for (const SignatureElement& e : elements) {
        out.string(e.semanticName);
        out.u32(e.semanticIndex);
        out.u32(e.componentCount);
        out.u32(static_cast<std::uint32_t>(e.componentType));
        out.u32(e.location);
        out.u32(e.locationCount);
        out.u32((e.systemValue ? 1u : 0u) | (e.perPatch ? 2u : 0u));
    }
}

bool readSignature(ByteReader& in, std::vector<SignatureElement>& elements) {
    const std::uint32_t count = in.count(28);
    if (count > kMaxSignatureElements) return false;
    elements.resize(count);
    for (SignatureElement& e : elements) {
        e.semanticName = in.string(kMaxNameLength);
        e.semanticIndex = in.u32();
        e.componentCount = in.u32();
        const std::uint32_t type = in.u32();
        e.location = in.u32();
        e.locationCount = in.u32();
        const std::uint32_t flags = in.u32();
        if (!in.ok() || !isSemanticName(e.semanticName) || e.componentCount < 1 || e.componentCount > 4 ||
            type > static_cast<std::uint32_t>(ComponentType::Uint) || e.locationCount < 1 ||
            e.locationCount > kMaxLocationsPerElement || e.location > kMaxLocationsPerElement || flags > 3) {
            return false;
        }
        e.componentType = static_cast<ComponentType>(type);
        e.systemValue = (flags & 1u) != 0;
        e.perPatch = (flags & 2u) != 0;
    }
    return in.ok();
}

bool readConstantBuffers(ByteReader& in, std::vector<ConstantBufferInfo>& buffers) {
    const std::uint32_t count = in.count(16);
    if (count > kUniformBindingsPerStage) return false;
    buffers.resize(count);
    for (ConstantBufferInfo& buffer : buffers) {
        buffer.name = in.string(kMaxNameLength);
        buffer.slot = in.u32();
        buffer.size = in.u32();
        const std::uint32_t memberCount = in.count(12);
        if (!in.ok() || buffer.slot >= kUniformBindingsPerStage || buffer.size > kMaxConstantBufferSize ||
            buffer.size % 16 != 0 || memberCount > kMaxMembers) {
            return false;
        }
        buffer.members.resize(memberCount);
        for (ConstantBufferMember& member : buffer.members) {
            member.name = in.string(kMaxNameLength);
            member.offset = in.u32();
            member.size = in.u32();
            if (!in.ok() || member.offset > buffer.size || member.size > buffer.size - member.offset) return false;
        }
    }
    return in.ok();
}

bool readTextureSamplerPairs(ByteReader& in, ShaderStage stage, std::vector<TextureSamplerPair>& pairs) {
    const std::uint32_t count = in.count(12);
    if (count > kTextureUnitsPerStage) return false;
    pairs.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        TextureSamplerPair& pair = pairs[i];
        pair.textureSlot = in.u32();
        pair.samplerSlot = in.u32();
        pair.textureUnit = in.u32();
        if (!in.ok() || pair.textureSlot >= kMaxTextureSlots ||
            (pair.samplerSlot >= kMaxSamplerSlots && pair.samplerSlot != TextureSamplerPair::kNoSampler) ||
            pair.textureUnit != textureUnit(stage, i)) {
            return false;
        }
    }
    return in.ok();
}

bool readTessellation(ByteReader& in, TessellationModes& modes) {
    const std::uint32_t domain = in.u32();
    const std::uint32_t partitioning = in.u32();
    const std::uint32_t topology = in.u32();
    modes.outputControlPoints = in.u32();
    if (!in.ok() || domain > static_cast<std::uint32_t>(TessellationDomain::Isoline) ||
        partitioning > static_cast<std::uint32_t>(TessellationPartitioning::FractionalEven) ||
        topology > static_cast<std::uint32_t>(TessellationOutputTopology::TriangleCcw) ||
        modes.outputControlPoints > 32) {
        return false;
    }
    modes.domain = static_cast<TessellationDomain>(domain);
    modes.partitioning = static_cast<TessellationPartitioning>(partitioning);
    modes.outputTopology = static_cast<TessellationOutputTopology>(topology);
    return true;
}

// Unordered-access views: slots u0..u7 in increasing order, each on the binding its slot gives,
// a counter only on a storage buffer, and a stride only on a storage buffer.
bool readUnorderedAccess(ByteReader& in, std::vector<UnorderedAccessBinding>& views) {
    const std::uint32_t count = in.count(24);
    if (count > kUnorderedAccessSlots) return false;
    views.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        UnorderedAccessBinding& view = views[i];
        view.slot = in.u32();
        const std::uint32_t kind = in.u32();
        view.stride = in.u32();
        const std::uint32_t counter = in.u32();
        view.binding = in.u32();
        view.counterBinding = in.u32();
        if (!in.ok() || view.slot >= kUnorderedAccessSlots || (i > 0 && view.slot <= views[i - 1].slot) ||
            kind > static_cast<std::uint32_t>(UnorderedAccessKind::StorageBuffer) || counter > 1 ||
            view.binding != view.slot) {
            return false;
        }
        view.kind = static_cast<UnorderedAccessKind>(kind);
        view.counter = counter == 1;
        const bool storage = view.kind == UnorderedAccessKind::StorageBuffer;
        if (storage != (view.stride != 0) || view.stride > kMaxStructureStride || view.stride % 4 != 0 ||
            (view.counter && !storage) || view.counterBinding != (view.counter ? kCounterBindingBase + view.slot : 0)) {
            return false;
        }
    }
    return in.ok();
}

bool readStorageBufferInputs(ByteReader& in, ShaderStage stage, std::vector<StorageBufferInput>& inputs) {
    const std::uint32_t count = in.count(12);
    if (count > kStorageInputsPerStage) return false;
    inputs.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        StorageBufferInput& input = inputs[i];
        input.textureSlot = in.u32();
        input.stride = in.u32();
        input.binding = in.u32();
        if (!in.ok() || input.textureSlot >= kMaxTextureSlots || input.stride == 0 || input.stride % 4 != 0 ||
            input.stride > kMaxStructureStride || input.binding != storageInputBinding(stage, i)) {
            return false;
        }
    }
    return in.ok();
}

bool readThreadGroup(ByteReader& in, ShaderStage stage, ThreadGroupSize& group) {
    group.x = in.u32();
    group.y = in.u32();
    group.z = in.u32();
    if (!in.ok()) return false;
    if (stage != ShaderStage::Compute) return group == ThreadGroupSize{};
    return group.x >= 1 && group.y >= 1 && group.z >= 1 && group.x <= kMaxThreadsPerGroup &&
           group.y <= kMaxThreadsPerGroup && group.z <= kMaxThreadGroupZ &&
           std::uint64_t(group.x) * group.y * group.z <= kMaxThreadsPerGroup;
}

}  // namespace

std::vector<std::uint8_t> writeContainer(const CompiledShader& shader) {
    ByteWriter out;
    out.u32(kContainerMagic);
    out.u32(kContainerVersion);
    out.u32(static_cast<std::uint32_t>(shader.stage));
    out.u32(0);  // total size, patched below
    out.string(shader.glsl);

    const ShaderReflection& r = shader.reflection;
    writeSignature(out, r.inputs);
    writeSignature(out, r.outputs);
    out.u32(static_cast<std::uint32_t>(r.constantBuffers.size()));
    for (const ConstantBufferInfo& buffer : r.constantBuffers) {
        out.string(buffer.name);
        out.u32(buffer.slot);
        out.u32(buffer.size);
        out.u32(static_cast<std::uint32_t>(buffer.members.size()));
        for (const ConstantBufferMember& member : buffer.members) {
            out.string(member.name);
            out.u32(member.offset);
            out.u32(member.size);
        }
    }
    out.u32(static_cast<std::uint32_t>(r.textureSamplerPairs.size()));
    for (const TextureSamplerPair& pair : r.textureSamplerPairs) {
        out.u32(pair.textureSlot);
        out.u32(pair.samplerSlot);
        out.u32(pair.textureUnit);
    }
    out.u32(static_cast<std::uint32_t>(r.tessellation.domain));
    out.u32(static_cast<std::uint32_t>(r.tessellation.partitioning));
    out.u32(static_cast<std::uint32_t>(r.tessellation.outputTopology));
    out.u32(r.tessellation.outputControlPoints);
    out.u32(static_cast<std::uint32_t>(r.unorderedAccess.size()));
    for (const UnorderedAccessBinding& view : r.unorderedAccess) {
        out.u32(view.slot);
        out.u32(static_cast<std::uint32_t>(view.kind));
        out.u32(view.stride);
        out.u32(view.counter ? 1u : 0u);
        out.u32(view.binding);
        out.u32(view.counterBinding);
    }
    out.u32(static_cast<std::uint32_t>(r.storageBufferInputs.size()));
    for (const StorageBufferInput& input : r.storageBufferInputs) {
        out.u32(input.textureSlot);
        out.u32(input.stride);
        out.u32(input.binding);
    }
    out.u32(r.threadGroup.x);
    out.u32(r.threadGroup.y);
    out.u32(r.threadGroup.z);

    out.patchU32(12, static_cast<std::uint32_t>(out.size()));
    return out.take();
}

std::optional<CompiledShader> readContainer(const void* data, std::size_t size) {
    if (!data || size < kHeaderSize) return std::nullopt;
    ByteReader in(static_cast<const std::uint8_t*>(data), size);
    const std::uint32_t magic = in.u32();
    const std::uint32_t version = in.u32();
    const std::uint32_t stage = in.u32();
    const std::uint32_t totalSize = in.u32();
    if (magic != kContainerMagic || version != kContainerVersion || stage >= kShaderStageCount || totalSize != size) {
        return std::nullopt;
    }

    CompiledShader shader;
    shader.stage = static_cast<ShaderStage>(stage);
    shader.glsl = in.string(kMaxGlslLength);
    if (!in.ok() || !isGlslText(shader.glsl)) return std::nullopt;
    ShaderReflection& r = shader.reflection;
    if (!readSignature(in, r.inputs) || !readSignature(in, r.outputs) || !readConstantBuffers(in, r.constantBuffers) ||
        !readTextureSamplerPairs(in, shader.stage, r.textureSamplerPairs) || !readTessellation(in, r.tessellation) ||
        !readUnorderedAccess(in, r.unorderedAccess) ||
        !readStorageBufferInputs(in, shader.stage, r.storageBufferInputs) ||
        !readThreadGroup(in, shader.stage, r.threadGroup) || !in.atEnd()) {
        return std::nullopt;
    }
    // Only a hull shader declares tessellation modes.
    if (shader.stage != ShaderStage::Hull && !(r.tessellation == TessellationModes{})) return std::nullopt;
    // Direct3D offers unordered access to the pixel and compute stages only.
    if (shader.stage != ShaderStage::Pixel && shader.stage != ShaderStage::Compute && !r.unorderedAccess.empty()) {
        return std::nullopt;
    }
    return shader;
}

}  // namespace platform::hlsl
