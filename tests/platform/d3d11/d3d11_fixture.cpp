#include "d3d11_fixture.h"

#include <d3dcompiler.h>

#include <cstring>
#include <ostream>

namespace d3d11_test {

std::ostream& operator<<(std::ostream& out, const Rgba8& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}

const char* const kPassThroughVertexShader = R"(
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
struct VertexOutput { float4 position : SV_Position; float2 uv : TEXCOORD0; };
VertexOutput main(VertexInput input) {
    VertexOutput output;
    output.position = float4(input.position, 1.0);
    output.uv = input.uv;
    return output;
}
)";

namespace {

template <typename T>
ComRef<T> adopt(T* object) {
    return ComRef<T>::adopt(object);
}

}  // namespace

std::vector<Vertex> fullScreenQuad(float z) {
    return {{-1, -1, z, 0, 1}, {1, -1, z, 1, 1}, {-1, 1, z, 0, 0},
            {-1, 1, z, 0, 0},  {1, -1, z, 1, 1}, {1, 1, z, 1, 0}};
}

void D3D11Test::SetUp() {
    liveObjectsAtStart = platform::liveComObjectCount();
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ID3D11Device* createdDevice = nullptr;
    ID3D11DeviceContext* createdContext = nullptr;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, deviceCreationFlags(), &level, 1,
                                D3D11_SDK_VERSION, &createdDevice, nullptr, &createdContext),
              S_OK);
    device = adopt(createdDevice);
    context = adopt(createdContext);
}

D3D11Test::~D3D11Test() {
    positionLayout.reset();
    positionShader.reset();
    context.reset();
    device.reset();
    // Every object the test created is gone once its last reference is: nothing leaks.
    EXPECT_EQ(platform::liveComObjectCount(), liveObjectsAtStart);
}

D3D11_TEXTURE2D_DESC D3D11Test::textureDesc(UINT width, UINT height, DXGI_FORMAT format, UINT bindFlags) const {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = bindFlags;
    return desc;
}

ComRef<ID3D11Texture2D> D3D11Test::createTexture(const D3D11_TEXTURE2D_DESC& desc, const D3D11_SUBRESOURCE_DATA* data) {
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(device->CreateTexture2D(&desc, data, &texture), S_OK);
    return adopt(texture);
}

ComRef<ID3D11Buffer> D3D11Test::createBuffer(UINT bindFlags, UINT byteWidth, const void* data, D3D11_USAGE usage) {
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = byteWidth;
    desc.Usage = usage;
    desc.BindFlags = bindFlags;
    desc.CPUAccessFlags = usage == D3D11_USAGE_DYNAMIC ? D3D11_CPU_ACCESS_WRITE : 0;
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, data ? &initial : nullptr, &buffer), S_OK);
    return adopt(buffer);
}

ComRef<ID3D11RenderTargetView> D3D11Test::createRenderTargetView(ID3D11Resource* resource) {
    ID3D11RenderTargetView* view = nullptr;
    EXPECT_EQ(device->CreateRenderTargetView(resource, nullptr, &view), S_OK);
    return adopt(view);
}

ComRef<ID3D11ShaderResourceView> D3D11Test::createShaderResourceView(ID3D11Resource* resource,
                                                                     const D3D11_SHADER_RESOURCE_VIEW_DESC* desc) {
    ID3D11ShaderResourceView* view = nullptr;
    EXPECT_EQ(device->CreateShaderResourceView(resource, desc, &view), S_OK);
    return adopt(view);
}

ComRef<ID3D11DepthStencilView> D3D11Test::createDepthStencilView(ID3D11Resource* resource, DXGI_FORMAT format) {
    D3D11_DEPTH_STENCIL_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    ID3D11DepthStencilView* view = nullptr;
    EXPECT_EQ(device->CreateDepthStencilView(resource, &desc, &view), S_OK);
    return adopt(view);
}

ComRef<ID3D11SamplerState> D3D11Test::createSampler(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address,
                                                    const float* border) {
    D3D11_SAMPLER_DESC desc{};
    desc.Filter = filter;
    desc.AddressU = desc.AddressV = desc.AddressW = address;
    desc.MaxAnisotropy = 1;
    desc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
    if (border) std::memcpy(desc.BorderColor, border, sizeof(desc.BorderColor));
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    ID3D11SamplerState* sampler = nullptr;
    EXPECT_EQ(device->CreateSamplerState(&desc, &sampler), S_OK);
    return adopt(sampler);
}

D3D11Test::Target D3D11Test::createTarget(UINT width, UINT height, DXGI_FORMAT format, UINT extraBindFlags) {
    Target target;
    target.texture = createTexture(textureDesc(width, height, format, D3D11_BIND_RENDER_TARGET | extraBindFlags));
    target.view = createRenderTargetView(target.texture.get());
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(width, height);
    return target;
}

void D3D11Test::applyRasterizer(const D3D11_RASTERIZER_DESC& desc) {
    ID3D11RasterizerState* state = nullptr;
    ASSERT_EQ(device->CreateRasterizerState(&desc, &state), S_OK);
    context->RSSetState(state);
    // The context keeps its own reference while the state is bound.
    state->Release();
}

void D3D11Test::setViewport(UINT width, UINT height) {
    const D3D11_VIEWPORT viewport{0.0f, 0.0f, float(width), float(height), 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
}

std::vector<std::uint8_t> D3D11Test::readBytes(ID3D11Texture2D* texture, UINT bytesPerPixel) {
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    desc.MipLevels = desc.MipLevels;
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    ComRef<ID3D11Texture2D> staging = createTexture(desc);
    context->CopyResource(staging.get(), texture);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    std::vector<std::uint8_t> bytes(size_t(desc.Width) * desc.Height * bytesPerPixel);
    if (!mapped.pData) return bytes;
    for (UINT row = 0; row < desc.Height; ++row) {
        std::memcpy(bytes.data() + size_t(row) * desc.Width * bytesPerPixel,
                    static_cast<const std::uint8_t*>(mapped.pData) + size_t(row) * mapped.RowPitch,
                    size_t(desc.Width) * bytesPerPixel);
    }
    context->Unmap(staging.get(), 0);
    return bytes;
}

std::vector<Rgba8> D3D11Test::readRgba8(ID3D11Texture2D* texture) {
    const std::vector<std::uint8_t> bytes = readBytes(texture, 4);
    std::vector<Rgba8> pixels(bytes.size() / 4);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return pixels;
}

std::vector<Rgba32f> D3D11Test::readRgba32f(ID3D11Texture2D* texture) {
    const std::vector<std::uint8_t> bytes = readBytes(texture, 16);
    std::vector<Rgba32f> pixels(bytes.size() / 16);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return pixels;
}

std::vector<std::uint8_t> D3D11Test::compile(const char* source, const char* profile) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result =
        D3DCompile(source, std::strlen(source), "test", nullptr, nullptr, "main", profile, 0, 0, &code, &errors);
    if (errors) {
        ADD_FAILURE() << static_cast<const char*>(errors->GetBufferPointer());
        errors->Release();
    }
    EXPECT_EQ(result, S_OK);
    if (!code) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
    std::vector<std::uint8_t> compiled(bytes, bytes + code->GetBufferSize());
    code->Release();
    return compiled;
}

ComRef<ID3D11VertexShader> D3D11Test::vertexShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "vs_5_0");
    ID3D11VertexShader* shader = nullptr;
    EXPECT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return adopt(shader);
}

ComRef<ID3D11PixelShader> D3D11Test::pixelShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "ps_5_0");
    ID3D11PixelShader* shader = nullptr;
    EXPECT_EQ(device->CreatePixelShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return adopt(shader);
}

void D3D11Test::bindPassThrough(ID3D11PixelShader* pixel, ID3D11Buffer* vertexBuffer) {
    if (!positionShader) {
        const std::vector<std::uint8_t> code = compile(kPassThroughVertexShader, "vs_5_0");
        ID3D11VertexShader* shader = nullptr;
        ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &shader), S_OK);
        positionShader = adopt(shader);
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ID3D11InputLayout* layout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &layout), S_OK);
        positionLayout = adopt(layout);
    }
    ID3D11Buffer* buffers[] = {vertexBuffer};
    const UINT stride = sizeof(Vertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetInputLayout(positionLayout.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(positionShader.get(), nullptr, 0);
    context->PSSetShader(pixel, nullptr, 0);
}

void D3D11Test::drawTriangles(ID3D11PixelShader* pixel, const std::vector<Vertex>& vertices) {
    ComRef<ID3D11Buffer> vertexBuffer =
        createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(vertices.size() * sizeof(Vertex)), vertices.data());
    bindPassThrough(pixel, vertexBuffer.get());
    context->Draw(UINT(vertices.size()), 0);
}

}  // namespace d3d11_test
