#include "first_light_shader.h"

using namespace DirectX;

namespace {
struct MatrixBufferType {
    XMMATRIX world;
    XMMATRIX view;
    XMMATRIX projection;
};

struct LightBufferType {
    XMFLOAT4 ambient;
    XMFLOAT4 diffuse;
    XMFLOAT3 direction;
    float padding;
};

ID3D11Buffer* createDynamicConstantBuffer(ID3D11Device* device, UINT size) {
    D3D11_BUFFER_DESC desc = {};
    desc.Usage = D3D11_USAGE_DYNAMIC;
    desc.ByteWidth = size;
    desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    ID3D11Buffer* buffer = nullptr;
    device->CreateBuffer(&desc, nullptr, &buffer);
    return buffer;
}

template <typename T>
void fill(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const T& value) {
    D3D11_MAPPED_SUBRESOURCE mapped;
    if (FAILED(context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) return;
    *static_cast<T*>(mapped.pData) = value;
    context->Unmap(buffer, 0);
}
}  // namespace

FirstLightShader::FirstLightShader(ID3D11Device* device, HWND hwnd) : BaseShader(device, hwnd) {
    loadShaders(L"FirstLight_vs.cso", L"FirstLight_ps.cso");
}

FirstLightShader::~FirstLightShader() {
    if (sampleState) sampleState->Release();
    if (lightBuffer) lightBuffer->Release();
    if (matrixBuffer) matrixBuffer->Release();
    if (layout) layout->Release();
    layout = nullptr;
}

void FirstLightShader::loadShaders(const wchar_t* vsFile, const wchar_t* psFile) {
    loadVertexStage(vsFile);
    loadPixelStage(psFile);
    matrixBuffer = createDynamicConstantBuffer(device, sizeof(MatrixBufferType));
    lightBuffer = createDynamicConstantBuffer(device, sizeof(LightBufferType));

    D3D11_SAMPLER_DESC samplerDesc = {};
    samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    samplerDesc.AddressU = D3D11_TEXTURE_ADDRESS_WRAP;
    samplerDesc.AddressV = D3D11_TEXTURE_ADDRESS_WRAP;
    samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    samplerDesc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
    samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
    device->CreateSamplerState(&samplerDesc, &sampleState);
}

void FirstLightShader::setParameters(ID3D11DeviceContext* context, const XMMATRIX& world, const XMMATRIX& view,
                                     const XMMATRIX& projection, ID3D11ShaderResourceView* texture,
                                     const XMFLOAT3& lightDirection) {
    fill(context, matrixBuffer,
         MatrixBufferType{XMMatrixTranspose(world), XMMatrixTranspose(view), XMMatrixTranspose(projection)});
    context->VSSetConstantBuffers(0, 1, &matrixBuffer);

    fill(context, lightBuffer,
         LightBufferType{{0.2f, 0.2f, 0.2f, 1.0f}, {1.0f, 0.95f, 0.85f, 1.0f}, lightDirection, 0.0f});
    context->PSSetConstantBuffers(0, 1, &lightBuffer);
    context->PSSetShaderResources(0, 1, &texture);
    context->PSSetSamplers(0, 1, &sampleState);
}
