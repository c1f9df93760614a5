// Invalid arguments return the documented codes, null the out-pointer and crash nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class ValidationTest : public D3D11Test {};

struct Case {
    const char* name;
    std::function<HRESULT(ID3D11Device*, void**)> create;
    HRESULT expected;
};

D3D11_BUFFER_DESC bufferDesc(UINT size, D3D11_USAGE usage, UINT bind, UINT cpu = 0) {
    return D3D11_BUFFER_DESC{size, usage, bind, cpu, 0, 0};
}

D3D11_TEXTURE2D_DESC texture(UINT width, UINT height, DXGI_FORMAT format, UINT bind,
                             D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpu = 0, UINT mips = 1) {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = mips;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc.Count = 1;
    desc.Usage = usage;
    desc.BindFlags = bind;
    desc.CPUAccessFlags = cpu;
    return desc;
}

HRESULT buffer(ID3D11Device* device, const D3D11_BUFFER_DESC* desc, void** out, const void* data = nullptr) {
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    return device->CreateBuffer(desc, data ? &initial : nullptr, reinterpret_cast<ID3D11Buffer**>(out));
}

HRESULT texture2D(ID3D11Device* device, const D3D11_TEXTURE2D_DESC* desc, void** out) {
    return device->CreateTexture2D(desc, nullptr, reinterpret_cast<ID3D11Texture2D**>(out));
}

TEST_F(ValidationTest, CreationCallsRejectWhatTheRuntimeRejects) {
    static const std::uint8_t garbage[64] = {0x44, 0x58, 0x42, 0x43, 1, 2, 3};
    const std::uint32_t word = 0;
    const Case cases[] = {
        {"buffer: null description", [](ID3D11Device* d, void** o) { return buffer(d, nullptr, o); }, E_INVALIDARG},
        {"buffer: zero size",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"buffer: constant buffer not a multiple of 16",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(20, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"buffer: constant buffer with another binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"buffer: immutable without data",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"buffer: dynamic without CPU write",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"buffer: staging with a binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_STAGING, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_READ);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: null description", [](ID3D11Device* d, void** o) { return texture2D(d, nullptr, o); }, E_INVALIDARG},
        {"texture: zero width",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(0, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: unknown format",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_UNKNOWN, D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: format out of range",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT(0x7777), D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: render target and depth stencil at once",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R24G8_TYPELESS,
                                       D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: typed depth format sampled",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT,
                                       D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: more mip levels than the chain has",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE,
                                       D3D11_USAGE_DEFAULT, 0, 4);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"texture: vertex-buffer binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_VERTEX_BUFFER);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG},
        {"view: null resource",
         [](ID3D11Device* d, void** o) {
             return d->CreateShaderResourceView(nullptr, nullptr, reinterpret_cast<ID3D11ShaderResourceView**>(o));
         },
         E_INVALIDARG},
        {"state: null blend description",
         [](ID3D11Device* d, void** o) { return d->CreateBlendState(nullptr, reinterpret_cast<ID3D11BlendState**>(o)); },
         E_INVALIDARG},
        {"state: unknown fill mode",
         [](ID3D11Device* d, void** o) {
             const D3D11_RASTERIZER_DESC desc{D3D11_FILL_MODE(1), D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE,
                                              FALSE};
             return d->CreateRasterizerState(&desc, reinterpret_cast<ID3D11RasterizerState**>(o));
         },
         E_INVALIDARG},
        {"state: colour factor for alpha",
         [](ID3D11Device* d, void** o) {
             D3D11_BLEND_DESC desc{};
             desc.RenderTarget[0] = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                                     D3D11_BLEND_SRC_COLOR, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0xF};
             return d->CreateBlendState(&desc, reinterpret_cast<ID3D11BlendState**>(o));
         },
         E_INVALIDARG},
        {"state: unknown address mode",
         [](ID3D11Device* d, void** o) {
             D3D11_SAMPLER_DESC desc{};
             desc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
             desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_MODE(9);
             return d->CreateSamplerState(&desc, reinterpret_cast<ID3D11SamplerState**>(o));
         },
         E_INVALIDARG},
        {"shader: bytes that are not a container",
         [](ID3D11Device* d, void** o) {
             return d->CreatePixelShader(garbage, sizeof(garbage), nullptr, reinterpret_cast<ID3D11PixelShader**>(o));
         },
         E_INVALIDARG},
        {"buffer: valid description, no out-pointer",
         [&word](ID3D11Device* d, void**) {
             const auto desc = bufferDesc(4, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, nullptr, &word);
         },
         S_FALSE},
        {"texture: valid description, no out-pointer",
         [](ID3D11Device* d, void**) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             return d->CreateTexture2D(&desc, nullptr, nullptr);
         },
         S_FALSE},
    };
    for (const Case& test : cases) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(test.create(device.get(), &out), test.expected) << test.name;
        if (test.expected != S_FALSE) {
            EXPECT_EQ(out, nullptr) << test.name;
        }
    }
}

TEST_F(ValidationTest, ViewsMustMatchTheirResourcesBindingsAndFormatFamily) {
    ComRef<ID3D11Texture2D> sampledOnly =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE));
    ID3D11RenderTargetView* target = reinterpret_cast<ID3D11RenderTargetView*>(1);
    EXPECT_EQ(device->CreateRenderTargetView(sampledOnly.get(), nullptr, &target), E_INVALIDARG);
    EXPECT_EQ(target, nullptr);

    D3D11_SHADER_RESOURCE_VIEW_DESC otherFamily{};
    otherFamily.Format = DXGI_FORMAT_R32_FLOAT;
    otherFamily.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    otherFamily.Texture2D.MipLevels = 1;
    ID3D11ShaderResourceView* view = nullptr;
    EXPECT_EQ(device->CreateShaderResourceView(sampledOnly.get(), &otherFamily, &view), E_INVALIDARG);

    D3D11_SHADER_RESOURCE_VIEW_DESC tooManyLevels = otherFamily;
    tooManyLevels.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    tooManyLevels.Texture2D.MipLevels = 2;
    EXPECT_EQ(device->CreateShaderResourceView(sampledOnly.get(), &tooManyLevels, &view), E_INVALIDARG);
    EXPECT_EQ(view, nullptr);

    ComRef<ID3D11Texture2D> typeless = createTexture(
        textureDesc(4, 4, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE));
    // A typeless resource needs a typed format in the view.
    EXPECT_EQ(device->CreateShaderResourceView(typeless.get(), nullptr, &view), E_INVALIDARG);
    ID3D11DepthStencilView* depth = nullptr;
    EXPECT_EQ(device->CreateDepthStencilView(typeless.get(), nullptr, &depth), E_INVALIDARG);
}

TEST_F(ValidationTest, MapChecksUsageAndMapType) {
    ComRef<ID3D11Buffer> immutable = createBuffer(D3D11_BIND_VERTEX_BUFFER, 16, "0123456789abcdef",
                                                  D3D11_USAGE_IMMUTABLE);
    ComRef<ID3D11Buffer> dynamic = createBuffer(D3D11_BIND_VERTEX_BUFFER, 16, nullptr, D3D11_USAGE_DYNAMIC);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(immutable.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(mapped.pData, nullptr);
    EXPECT_EQ(context->Map(dynamic.get(), 0, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(context->Map(dynamic.get(), 1, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(context->Map(nullptr, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
    EXPECT_EQ(context->Map(dynamic.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    context->Unmap(dynamic.get(), 0);
}

}  // namespace
}  // namespace d3d11_test
