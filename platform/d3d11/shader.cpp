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

template <typename Interface>
HRESULT createShader(Device& device, hlsl::ShaderStage stage, const void* bytecode, SIZE_T length,
                     ID3D11ClassLinkage* classLinkage, Interface** shader) {
    if (shader) *shader = nullptr;
    // No class linkage object can exist: dynamic linkage is not offered.
    if (!bytecode || length == 0 || classLinkage) return E_INVALIDARG;
    std::optional<hlsl::CompiledShader> code = hlsl::readContainer(bytecode, length);
    if (!code || code->stage != stage) return E_INVALIDARG;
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
