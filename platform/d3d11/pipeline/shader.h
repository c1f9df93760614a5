// The six shader-stage objects. Each holds one stage's compiled container (GLSL + reflection);
// GL programs are linked per combination of stages by the ProgramCache, because the
// evaluation stage's layout and the varyings' locations depend on the other stages bound.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <memory>

#include "d3d11/device/device_child.h"
#include "d3d11/pipeline/stream_output.h"
#include "hlsl/reflection.h"

namespace platform::d3d11 {

// The stage-independent part of a shader object.
class ShaderCode {
public:
    ShaderCode(DeviceServices& device, hlsl::CompiledShader code);
    ShaderCode(const ShaderCode&) = delete;
    ShaderCode& operator=(const ShaderCode&) = delete;
    // Drops every cached program that uses this shader.
    ~ShaderCode();

    const hlsl::CompiledShader& code() const { return compiled; }
    // Unique for the device's lifetime, unlike the object's address.
    std::uint64_t id() const { return uniqueId; }
    // Geometry-shader objects made by CreateGeometryShaderWithStreamOutput: what the stream-output
    // stage writes. Their code may be a vertex or domain shader's, which only names the outputs.
    const StreamOutputLayout* streamOutput() const { return streamOutputLayout.get(); }
    void setStreamOutput(StreamOutputLayout layout) {
        streamOutputLayout = std::make_unique<StreamOutputLayout>(std::move(layout));
    }

private:
    DeviceServices& owner;
    hlsl::CompiledShader compiled;
    std::uint64_t uniqueId;
    std::unique_ptr<StreamOutputLayout> streamOutputLayout;
};

template <typename Interface>
class Shader final : public DeviceChild<Interface>, public ShaderCode {
public:
    Shader(DeviceServices& device, hlsl::CompiledShader code) : DeviceChild<Interface>(device), ShaderCode(device, std::move(code)) {}
};

using VertexShader = Shader<ID3D11VertexShader>;
using HullShader = Shader<ID3D11HullShader>;
using DomainShader = Shader<ID3D11DomainShader>;
using GeometryShader = Shader<ID3D11GeometryShader>;
using PixelShader = Shader<ID3D11PixelShader>;
using ComputeShader = Shader<ID3D11ComputeShader>;

// Every ID3D11*Shader handed out by the device is one of the Shader objects above.
template <typename Interface>
const ShaderCode* shaderCodeOf(Interface* shader) {
    return shader ? static_cast<const ShaderCode*>(static_cast<Shader<Interface>*>(shader)) : nullptr;
}

// Parses a container of the expected stage and creates its shader object: E_INVALIDARG for
// bytes that are not one, S_FALSE when only validation was asked for (null out-pointer).
template <typename Interface>
HRESULT createShader(Device& device, hlsl::ShaderStage stage, const void* bytecode, SIZE_T length,
                     ID3D11ClassLinkage* classLinkage, Interface** shader);

}  // namespace platform::d3d11
