#include "shader_objects.h"

#include <cstring>

ID3D11Buffer* createConstantBuffer(ID3D11Device* device, UINT byteWidth) {
    D3D11_BUFFER_DESC description;
    std::memset(&description, 0, sizeof(description));
    description.Usage = D3D11_USAGE_DYNAMIC;
    description.ByteWidth = byteWidth;
    description.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    description.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    description.MiscFlags = 0;
    description.StructureByteStride = 0;
    ID3D11Buffer* buffer = nullptr;
    device->CreateBuffer(&description, nullptr, &buffer);
    return buffer;
}

void writeConstantBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* contents, std::size_t size) {
    if (!buffer) return;
    D3D11_MAPPED_SUBRESOURCE mapped;
    std::memset(&mapped, 0, sizeof(mapped));
    if (FAILED(context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)) || !mapped.pData) return;
    std::memcpy(mapped.pData, contents, size);
    context->Unmap(buffer, 0);
}

D3D11_SAMPLER_DESC samplerDescription(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address) {
    D3D11_SAMPLER_DESC samplerDesc;
    std::memset(&samplerDesc, 0, sizeof(samplerDesc));
    samplerDesc.Filter = filter;
    samplerDesc.AddressU = address;
    samplerDesc.AddressV = address;
    samplerDesc.AddressW = address;
    samplerDesc.MipLODBias = 0.0f;
    samplerDesc.MaxAnisotropy = 1;
    samplerDesc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
    samplerDesc.MinLOD = 0.0f;
    samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
    return samplerDesc;
}

D3D11_SAMPLER_DESC shadowSamplerDescription(D3D11_SAMPLER_DESC samplerDesc) {
    samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    samplerDesc.AddressU = D3D11_TEXTURE_ADDRESS_BORDER;
    samplerDesc.AddressV = D3D11_TEXTURE_ADDRESS_BORDER;
    samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_BORDER;
    for (float& channel : samplerDesc.BorderColor) channel = 1.0f;
    return samplerDesc;
}

ID3D11SamplerState* createSampler(ID3D11Device* device, const D3D11_SAMPLER_DESC& description) {
    ID3D11SamplerState* sampler = nullptr;
    device->CreateSamplerState(&description, &sampler);
    return sampler;
}
