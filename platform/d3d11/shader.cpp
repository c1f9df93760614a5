#include "d3d11/shader.h"

#include <atomic>
#include <new>

#include "d3d11/program_cache.h"
#include "hlsl/container.h"

namespace platform::d3d11 {
namespace {

std::uint64_t nextShaderId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

ShaderCode::ShaderCode(Device& device, hlsl::CompiledShader code)
    : owner(device), compiled(std::move(code)), uniqueId(nextShaderId()) {}

ShaderCode::~ShaderCode() { owner.programCache().forget(uniqueId); }

// The kind in ID3D11Device::Create<Kind>Shader, by stage.
constexpr const char* kStageKinds[hlsl::kShaderStageCount] = {"Vertex", "Hull", "Domain", "Geometry", "Pixel",
                                                              "Compute"};

template <typename Interface>
HRESULT createShader(Device& device, hlsl::ShaderStage stage, const void* bytecode, SIZE_T length,
                     ID3D11ClassLinkage* classLinkage, Interface** shader) {
    if (shader) *shader = nullptr;
    // No class linkage object can exist: dynamic linkage is not offered.
    DebugLayer& debug = device.debugLayer();
    const char* kind = kStageKinds[std::uint32_t(stage)];
    if (!bytecode || length == 0) {
        return debug.fail(E_INVALIDARG, "ID3D11Device::Create%sShader: pShaderBytecode is null or empty", kind);
    }
    if (classLinkage) {
        return debug.fail(E_INVALIDARG, "ID3D11Device::Create%sShader: pClassLinkage is set; class linkage is not offered",
                          kind);
    }
    std::optional<hlsl::CompiledShader> code = hlsl::readContainer(bytecode, length);
    if (!code || code->stage != stage) {
        return debug.fail(E_INVALIDARG, "ID3D11Device::Create%sShader: the %zu bytes are not a compiled %s shader", kind,
                          size_t(length), kind);
    }
    if (!shader) return S_FALSE;
    try {
        *shader = new Shader<Interface>(device, std::move(*code));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11VertexShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11HullShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11DomainShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11GeometryShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11PixelShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11ComputeShader**);

}  // namespace platform::d3d11
