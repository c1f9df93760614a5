#include "hlsl/reflection.h"

#include <tuple>

namespace platform::hlsl {

bool SignatureElement::operator==(const SignatureElement& o) const {
    return std::tie(semanticName, semanticIndex, componentCount, componentType, location, locationCount, systemValue,
                    perPatch, read, variableName) ==
           std::tie(o.semanticName, o.semanticIndex, o.componentCount, o.componentType, o.location, o.locationCount,
                    o.systemValue, o.perPatch, o.read, o.variableName);
}

bool ConstantBufferMember::operator==(const ConstantBufferMember& o) const {
    return std::tie(name, offset, size) == std::tie(o.name, o.offset, o.size);
}

bool ConstantBufferInfo::operator==(const ConstantBufferInfo& o) const {
    return std::tie(name, slot, size, members) == std::tie(o.name, o.slot, o.size, o.members);
}

bool TextureSamplerPair::operator==(const TextureSamplerPair& o) const {
    return std::tie(textureSlot, samplerSlot, textureUnit) == std::tie(o.textureSlot, o.samplerSlot, o.textureUnit);
}

bool TessellationModes::operator==(const TessellationModes& o) const {
    return std::tie(domain, partitioning, outputTopology, outputControlPoints) ==
           std::tie(o.domain, o.partitioning, o.outputTopology, o.outputControlPoints);
}

bool UnorderedAccessBinding::operator==(const UnorderedAccessBinding& o) const {
    return std::tie(slot, kind, stride, counter, binding, counterBinding) ==
           std::tie(o.slot, o.kind, o.stride, o.counter, o.binding, o.counterBinding);
}

bool StorageBufferInput::operator==(const StorageBufferInput& o) const {
    return std::tie(textureSlot, stride, binding) == std::tie(o.textureSlot, o.stride, o.binding);
}

bool ThreadGroupSize::operator==(const ThreadGroupSize& o) const { return std::tie(x, y, z) == std::tie(o.x, o.y, o.z); }

bool GeometryModes::operator==(const GeometryModes& o) const {
    return std::tie(input, output, maxOutputVertices, instances) ==
           std::tie(o.input, o.output, o.maxOutputVertices, o.instances);
}

bool ShaderReflection::operator==(const ShaderReflection& o) const {
    return std::tie(inputs, outputs, constantBuffers, textureSamplerPairs, tessellation, unorderedAccess,
                    storageBufferInputs, threadGroup, geometry) ==
           std::tie(o.inputs, o.outputs, o.constantBuffers, o.textureSamplerPairs, o.tessellation, o.unorderedAccess,
                    o.storageBufferInputs, o.threadGroup, o.geometry);
}

bool CompiledShader::operator==(const CompiledShader& o) const {
    return std::tie(stage, spirv, glsl, reflection) == std::tie(o.stage, o.spirv, o.glsl, o.reflection);
}

}  // namespace platform::hlsl
