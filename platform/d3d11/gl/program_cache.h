// GL programs linked per combination of bound shader stages, built on first use (or loaded from
// the persistent program-binary cache) and kept until one of their shaders is released.
//
// Linking is where the stages meet: every varying's location macro is defined from one
// semantic -> location table per stage boundary, and the hull shader's partitioning, output
// topology and winding are declared on the evaluation shader, where GL wants them. A geometry
// slot holding a stream-output object made from a vertex or domain shader adds no stage: it
// only makes the last vertex-processing stage's outputs captured.
#pragma once

#include <d3d11.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "d3d11/gl/gl.h"
#include "d3d11/device/device_services.h"
#include "hlsl/reflection.h"

namespace platform::d3d11 {

class ShaderCode;

struct LinkedProgram {
    GLuint program = 0;
    // Per stage (index = hlsl::ShaderStage): the textures the stage samples and the units they
    // are bound to; empty for absent stages.
    std::array<std::vector<hlsl::TextureSamplerPair>, hlsl::kShaderStageCount> textureSamplerPairs;
    // Per stage: the structured and raw buffers it reads, and the views it writes (pixel and
    // compute stages only).
    std::array<std::vector<hlsl::StorageBufferInput>, hlsl::kShaderStageCount> storageBufferInputs;
    std::array<std::vector<hlsl::UnorderedAccessBinding>, hlsl::kShaderStageCount> unorderedAccess;
    // The hull shader's domain; None without tessellation.
    hlsl::TessellationDomain tessellationDomain = hlsl::TessellationDomain::None;
    // Linked with transform-feedback varyings from the geometry slot's stream-output declaration.
    bool streamsOut = false;
    // What the last vertex-processing stage sends to transform feedback (GL_POINTS, GL_LINES or
    // GL_TRIANGLES); 0 when the draw's topology decides.
    GLenum streamOutputPrimitive = 0;
};

class ProgramCache : public DeviceChildListener {
public:
    ProgramCache() = default;
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;
    ~ProgramCache();

    // The program for a graphics pipeline; null stages are absent from it. Null when the
    // combination cannot be drawn: no vertex shader, a hull shader without a domain shader
    // (or the reverse), or GLSL that fails to compile or link (reported once on stderr).
    const LinkedProgram* find(ID3D11VertexShader* vertex, ID3D11HullShader* hull, ID3D11DomainShader* domain,
                              ID3D11GeometryShader* geometry, ID3D11PixelShader* pixel);
    const LinkedProgram* find(ID3D11ComputeShader* compute);

    // Deletes every program that uses the shader with this id, as the shader goes.
    void shaderDeleted(std::uint64_t shaderId) override;

private:
    using Key = std::array<std::uint64_t, hlsl::kShaderStageCount>;

    const LinkedProgram* findOrLink(const std::array<const ShaderCode*, hlsl::kShaderStageCount>& stages);

    // A failed link is cached as null so that it is reported and attempted only once.
    std::map<Key, std::unique_ptr<LinkedProgram>> programs;
};

}  // namespace platform::d3d11
