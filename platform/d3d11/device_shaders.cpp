// The device's shader and input-layout creation calls.
#include "d3d11/device.h"
#include "d3d11/input_layout.h"
#include "d3d11/shader.h"

namespace platform::d3d11 {

using hlsl::ShaderStage;

HRESULT STDMETHODCALLTYPE Device::CreateVertexShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                     ID3D11ClassLinkage* pClassLinkage,
                                                     ID3D11VertexShader** ppVertexShader) {
    return createShader(*this, ShaderStage::Vertex, pShaderBytecode, BytecodeLength, pClassLinkage, ppVertexShader);
}

HRESULT STDMETHODCALLTYPE Device::CreateHullShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                   ID3D11ClassLinkage* pClassLinkage, ID3D11HullShader** ppHullShader) {
    return createShader(*this, ShaderStage::Hull, pShaderBytecode, BytecodeLength, pClassLinkage, ppHullShader);
}

HRESULT STDMETHODCALLTYPE Device::CreateDomainShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                     ID3D11ClassLinkage* pClassLinkage,
                                                     ID3D11DomainShader** ppDomainShader) {
    return createShader(*this, ShaderStage::Domain, pShaderBytecode, BytecodeLength, pClassLinkage, ppDomainShader);
}

HRESULT STDMETHODCALLTYPE Device::CreateGeometryShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                       ID3D11ClassLinkage* pClassLinkage,
                                                       ID3D11GeometryShader** ppGeometryShader) {
    return createShader(*this, ShaderStage::Geometry, pShaderBytecode, BytecodeLength, pClassLinkage, ppGeometryShader);
}

HRESULT STDMETHODCALLTYPE Device::CreatePixelShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                    ID3D11ClassLinkage* pClassLinkage,
                                                    ID3D11PixelShader** ppPixelShader) {
    return createShader(*this, ShaderStage::Pixel, pShaderBytecode, BytecodeLength, pClassLinkage, ppPixelShader);
}

HRESULT STDMETHODCALLTYPE Device::CreateComputeShader(const void* pShaderBytecode, SIZE_T BytecodeLength,
                                                      ID3D11ClassLinkage* pClassLinkage,
                                                      ID3D11ComputeShader** ppComputeShader) {
    return createShader(*this, ShaderStage::Compute, pShaderBytecode, BytecodeLength, pClassLinkage, ppComputeShader);
}

HRESULT STDMETHODCALLTYPE Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* pInputElementDescs, UINT NumElements,
                                                    const void* pShaderBytecodeWithInputSignature,
                                                    SIZE_T BytecodeLength, ID3D11InputLayout** ppInputLayout) {
    return createInputLayout(*this, pInputElementDescs, NumElements, pShaderBytecodeWithInputSignature, BytecodeLength,
                             ppInputLayout);
}

}  // namespace platform::d3d11
