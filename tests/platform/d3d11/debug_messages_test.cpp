// What the debug layer says about each rejected or dropped call: one line on standard error that
// names the call, the offending argument and the rule. Each case makes one bad call on a debug
// device and looks for its key words; the same calls on a device without the flag print nothing.
#include <d3d11_1.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "misuse_checks.h"

namespace d3d11_test::misuse {
namespace {

using Call = std::function<void(MisuseTest&)>;

struct Reported {
    const char* name;
    Call call;
    std::vector<std::string> words;  // the call's name, then the argument and the rule
};

template <typename Interface>
void releaseIfCreated(Interface* created) {
    if (created) created->Release();
}

D3D11_TEXTURE2D_DESC sampledTexture() {
    return texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
}

Call texture2DWith(std::function<void(D3D11_TEXTURE2D_DESC&)> change, bool withData = false) {
    return [=](MisuseTest& t) {
        D3D11_TEXTURE2D_DESC desc = sampledTexture();
        change(desc);
        const D3D11_SUBRESOURCE_DATA data{kData.data(), kSize * 4, 0};
        ID3D11Texture2D* created = nullptr;
        t.device->CreateTexture2D(&desc, withData ? &data : nullptr, &created);
        releaseIfCreated(created);
    };
}

Call texture2DWithData(const D3D11_SUBRESOURCE_DATA& data) {
    return [=](MisuseTest& t) {
        const D3D11_TEXTURE2D_DESC desc = sampledTexture();
        ID3D11Texture2D* created = nullptr;
        t.device->CreateTexture2D(&desc, &data, &created);
        releaseIfCreated(created);
    };
}

Call texture1D(UINT width, DXGI_FORMAT format) {
    return [=](MisuseTest& t) {
        const D3D11_TEXTURE1D_DESC desc{width, 1, 1, format, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
        ID3D11Texture1D* created = nullptr;
        t.device->CreateTexture1D(&desc, nullptr, &created);
        releaseIfCreated(created);
    };
}

Call texture3D(UINT depth, DXGI_FORMAT format, UINT bindFlags) {
    return [=](MisuseTest& t) {
        const D3D11_TEXTURE3D_DESC desc{kSize, kSize, depth, 1, format, D3D11_USAGE_DEFAULT, bindFlags, 0, 0};
        ID3D11Texture3D* created = nullptr;
        t.device->CreateTexture3D(&desc, nullptr, &created);
        releaseIfCreated(created);
    };
}

Call shaderResourceView(ResourceOf resource, std::function<void(D3D11_SHADER_RESOURCE_VIEW_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM);
        change(desc);
        ID3D11ShaderResourceView* created = nullptr;
        t.device->CreateShaderResourceView(resource(t), &desc, &created);
        releaseIfCreated(created);
    };
}

Call renderTargetView(ResourceOf resource, DXGI_FORMAT format, UINT mipSlice) {
    return [=](MisuseTest& t) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipSlice = mipSlice;
        ID3D11RenderTargetView* created = nullptr;
        t.device->CreateRenderTargetView(resource(t), &desc, &created);
        releaseIfCreated(created);
    };
}

Call depthStencilView(ResourceOf resource, DXGI_FORMAT format, UINT mipSlice, UINT flags = 0) {
    return [=](MisuseTest& t) {
        D3D11_DEPTH_STENCIL_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
        desc.Flags = flags;
        desc.Texture2D.MipSlice = mipSlice;
        ID3D11DepthStencilView* created = nullptr;
        t.device->CreateDepthStencilView(resource(t), &desc, &created);
        releaseIfCreated(created);
    };
}

Call blendWith(std::function<void(D3D11_BLEND_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_BLEND_DESC desc{};
        for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget) {
            target = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE, D3D11_BLEND_ZERO,
                      D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
        }
        change(desc);
        ID3D11BlendState* created = nullptr;
        t.device->CreateBlendState(&desc, &created);
        releaseIfCreated(created);
    };
}

Call depthStencilWith(std::function<void(D3D11_DEPTH_STENCIL_DESC&)> change) {
    return [=](MisuseTest& t) {
        const D3D11_DEPTH_STENCILOP_DESC face{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                             D3D11_COMPARISON_ALWAYS};
        D3D11_DEPTH_STENCIL_DESC desc{TRUE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_LESS, TRUE, 0xFF, 0xFF,
                                      face, face};
        change(desc);
        ID3D11DepthStencilState* created = nullptr;
        t.device->CreateDepthStencilState(&desc, &created);
        releaseIfCreated(created);
    };
}

Call rasterizerWith(std::function<void(D3D11_RASTERIZER_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
        change(desc);
        ID3D11RasterizerState* created = nullptr;
        t.device->CreateRasterizerState(&desc, &created);
        releaseIfCreated(created);
    };
}

Call samplerWith(std::function<void(D3D11_SAMPLER_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_SAMPLER_DESC desc = samplerDesc();
        change(desc);
        ID3D11SamplerState* created = nullptr;
        t.device->CreateSamplerState(&desc, &created);
        releaseIfCreated(created);
    };
}

ComRef<ID3D11Device1> device1Of(MisuseTest& t) {
    ID3D11Device1* device1 = nullptr;
    t.device->QueryInterface(__uuidof(ID3D11Device1), reinterpret_cast<void**>(&device1));
    return ComRef<ID3D11Device1>::adopt(device1);
}

const D3D11_SUBRESOURCE_DATA kNoMemory{nullptr, kSize * 4, 0};
const D3D11_SUBRESOURCE_DATA kShortRows{kData.data(), kSize * 4 - 1, 0};
constexpr UINT kUnknown = 0x1000000;  // a bit no flag or enumeration of the API uses

const std::vector<Reported>& creationCases() {
    static const std::vector<Reported> table = {
        // Textures.
        {"2D texture without a description",
         [](MisuseTest& t) {
             ID3D11Texture2D* created = nullptr;
             t.device->CreateTexture2D(nullptr, nullptr, &created);
         },
         {"ID3D11Device::CreateTexture2D", "pDesc"}},
        {"2D texture of width 0", texture2DWith([](auto& d) { d.Width = 0; }),
         {"CreateTexture2D", "Width 0", "1..16384"}},
        {"2D texture of 2049 slices", texture2DWith([](auto& d) { d.ArraySize = 2049; }),
         {"ArraySize 2049", "1..2048"}},
        {"mip chain longer than the texture's", texture2DWith([](auto& d) { d.MipLevels = 4; }),
         {"CreateTexture2D", "MipLevels 4", "3 levels"}},
        {"unknown misc flag", texture2DWith([](auto& d) { d.MiscFlags = kUnknown; }), {"MiscFlags 0x1000000"}},
        {"unknown format", texture2DWith([](auto& d) { d.Format = DXGI_FORMAT(0xFFFF); }), {"Format 65535"}},
        {"block-compressed texture of odd width",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_BC1_UNORM;
             d.Width = 6;
         }),
         {"Width 6", "multiples of 4"}},
        {"unknown bind flag", texture2DWith([](auto& d) { d.BindFlags = kUnknown; }), {"BindFlags 0x1000000"}},
        {"depth-stencil and render target together",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
             d.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_RENDER_TARGET;
         }),
         {"D3D11_BIND_DEPTH_STENCIL", "D3D11_BIND_RENDER_TARGET"}},
        {"depth-stencil binding of a colour format",
         texture2DWith([](auto& d) { d.BindFlags = D3D11_BIND_DEPTH_STENCIL; }),
         {"D3D11_BIND_DEPTH_STENCIL", "Format 28", "no depth"}},
        {"render target of a depth format",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_D32_FLOAT;
             d.BindFlags = D3D11_BIND_RENDER_TARGET;
         }),
         {"D3D11_BIND_RENDER_TARGET", "Format 40"}},
        {"generated mips without a render-target binding",
         texture2DWith([](auto& d) { d.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS; }),
         {"D3D11_RESOURCE_MISC_GENERATE_MIPS", "D3D11_BIND_RENDER_TARGET"}},
        {"cube of oblong faces",
         texture2DWith([](auto& d) {
             d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
             d.ArraySize = 6;
             d.Height = 8;
         }),
         {"square", "Width 4", "Height 8"}},
        {"cube of four faces",
         texture2DWith([](auto& d) {
             d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
             d.ArraySize = 4;
         }),
         {"ArraySize 4", "multiple of 6"}},
        {"immutable texture without data", texture2DWith([](auto& d) { d.Usage = D3D11_USAGE_IMMUTABLE; }),
         {"D3D11_USAGE_IMMUTABLE", "pInitialData"}},
        {"dynamic texture the CPU reads",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_DYNAMIC;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
         }),
         {"CPUAccessFlags 0x30000", "D3D11_USAGE_DYNAMIC", "D3D11_CPU_ACCESS_WRITE"}},
        {"dynamic texture of two levels",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_DYNAMIC;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
             d.MipLevels = 2;
         }),
         {"MipLevels 2", "D3D11_USAGE_DYNAMIC"}},
        {"bound staging texture",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_STAGING;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
         }),
         {"BindFlags 0x8", "D3D11_USAGE_STAGING"}},
        {"default texture the CPU writes", texture2DWith([](auto& d) { d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE; }),
         {"CPUAccessFlags 0x10000", "D3D11_USAGE_DEFAULT"}},
        {"usage 999", texture2DWith([](auto& d) { d.Usage = D3D11_USAGE(999); }), {"Usage 999"}},
        {"no samples", texture2DWith([](auto& d) { d.SampleDesc.Count = 0; }), {"SampleDesc.Count 0"}},
        {"multisampled texture of two levels",
         texture2DWith([](auto& d) {
             d.SampleDesc.Count = 4;
             d.MipLevels = 2;
         }),
         {"MipLevels 2", "SampleDesc.Count 4"}},
        {"quality level past those offered", texture2DWith([](auto& d) { d.SampleDesc.Quality = 99; }),
         {"SampleDesc.Quality 99"}},
        {"texture larger than a resource may be",
         texture2DWith([](auto& d) {
             d.Width = d.Height = 16384;
             d.ArraySize = 3;
         }),
         {"maximum resource size"}},
        {"initial data without memory", texture2DWithData(kNoMemory), {"pInitialData[0].pSysMem"}},
        {"initial rows shorter than the texture's", texture2DWithData(kShortRows),
         {"pInitialData[0].SysMemPitch 15", "16 bytes"}},
        {"1D texture 16385 wide", texture1D(16385, DXGI_FORMAT_R8G8B8A8_UNORM),
         {"ID3D11Device::CreateTexture1D", "Width 16385"}},
        {"block-compressed 1D texture", texture1D(4, DXGI_FORMAT_BC1_UNORM), {"CreateTexture1D", "block-compressed"}},
        {"3D texture of depth 0", texture3D(0, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE),
         {"ID3D11Device::CreateTexture3D", "Depth 0"}},
        {"3D depth-stencil texture", texture3D(2, DXGI_FORMAT_D32_FLOAT, D3D11_BIND_DEPTH_STENCIL),
         {"CreateTexture3D", "D3D11_BIND_DEPTH_STENCIL", "3D"}},
        {"buffer the CPU cannot write to while dynamic",
         [](MisuseTest& t) {
             const D3D11_BUFFER_DESC desc = bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DYNAMIC);
             ID3D11Buffer* created = nullptr;
             t.device->CreateBuffer(&desc, nullptr, &created);
         },
         {"ID3D11Device::CreateBuffer", "CPUAccessFlags 0x0", "D3D11_USAGE_DYNAMIC"}},

        // Views.
        {"shader-resource view of a texture without the binding",
         shaderResourceView(kStagingTexture, [](auto&) {}),
         {"ID3D11Device::CreateShaderResourceView", "pResource", "D3D11_BIND_SHADER_RESOURCE"}},
        {"view format of another family",
         shaderResourceView(kTexture, [](auto& d) { d.Format = DXGI_FORMAT_R32_FLOAT; }),
         {"CreateShaderResourceView", "Format 41", "family", "Format 28"}},
        {"typeless view format",
         shaderResourceView(kTexture, [](auto& d) { d.Format = DXGI_FORMAT_R8G8B8A8_TYPELESS; }),
         {"Format 27", "typeless"}},
        {"1D view of a 2D texture",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1D; }),
         {"ViewDimension 2", "2D texture"}},
        {"cube view of a 2D texture",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE; }),
         {"ViewDimension 9", "2D texture"}},
        {"view dimension 99",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION(99); }),
         {"ViewDimension 99"}},
        {"most detailed mip past the chain",
         shaderResourceView(kSampledOnly, [](auto& d) { d.Texture2D.MostDetailedMip = 3; }),
         {"MostDetailedMip 3", "3 mip levels"}},
        {"mip levels past the chain",
         shaderResourceView(kSampledOnly,
                            [](auto& d) {
                                d.Texture2D.MostDetailedMip = 1;
                                d.Texture2D.MipLevels = 3;
                            }),
         {"MipLevels 3", "MostDetailedMip 1"}},
        {"array slice past the texture's",
         shaderResourceView(kTexture,
                            [](auto& d) {
                                d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
                                d.Texture2DArray = {0, 1, 1, 1};
                            }),
         {"FirstArraySlice 1", "1 slices"}},
        {"render-target view of a level past the chain", renderTargetView(kTexture, DXGI_FORMAT_R8G8B8A8_UNORM, 1),
         {"ID3D11Device::CreateRenderTargetView", "MipSlice 1", "1 mip levels"}},
        {"render-target view of a texture without the binding",
         renderTargetView(kSampledOnly, DXGI_FORMAT_R8G8B8A8_UNORM, 0),
         {"CreateRenderTargetView", "D3D11_BIND_RENDER_TARGET"}},
        {"depth-stencil view with unknown flags", depthStencilView(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 0, 4),
         {"ID3D11Device::CreateDepthStencilView", "Flags 0x4"}},
        {"depth-stencil view of a format no depth target takes",
         depthStencilView(kDepthTexture, DXGI_FORMAT_R24_UNORM_X8_TYPELESS, 0),
         {"CreateDepthStencilView", "Format 46", "depth-stencil target"}},
        {"depth-stencil view of a level past the chain",
         depthStencilView(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 2), {"CreateDepthStencilView", "MipSlice 2"}},

        // State objects.
        {"blend factor 0", blendWith([](auto& d) { d.RenderTarget[0].SrcBlend = D3D11_BLEND(0); }),
         {"ID3D11Device::CreateBlendState", "RenderTarget[0].SrcBlend 0", "D3D11_BLEND"}},
        {"colour factor for alpha",
         blendWith([](auto& d) { d.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_INV_SRC_COLOR; }),
         {"RenderTarget[0].DestBlendAlpha 4", "colour"}},
        {"blend operation of the third independent target",
         blendWith([](auto& d) {
             d.IndependentBlendEnable = TRUE;
             d.RenderTarget[2].BlendOpAlpha = D3D11_BLEND_OP(9);
         }),
         {"RenderTarget[2].BlendOpAlpha 9", "D3D11_BLEND_OP"}},
        {"write mask beyond the channels", blendWith([](auto& d) { d.RenderTarget[0].RenderTargetWriteMask = 0x10; }),
         {"RenderTargetWriteMask 0x10"}},
        {"depth write mask 2", depthStencilWith([](auto& d) { d.DepthWriteMask = D3D11_DEPTH_WRITE_MASK(2); }),
         {"ID3D11Device::CreateDepthStencilState", "DepthWriteMask 2"}},
        {"depth function 0", depthStencilWith([](auto& d) { d.DepthFunc = D3D11_COMPARISON_FUNC(0); }),
         {"DepthFunc 0", "D3D11_COMPARISON_FUNC"}},
        {"back-face stencil pass operation 0",
         depthStencilWith([](auto& d) { d.BackFace.StencilPassOp = D3D11_STENCIL_OP(0); }),
         {"BackFace.StencilPassOp 0", "D3D11_STENCIL_OP"}},
        {"fill mode 1", rasterizerWith([](auto& d) { d.FillMode = D3D11_FILL_MODE(1); }),
         {"ID3D11Device::CreateRasterizerState", "FillMode 1"}},
        {"cull mode 0", rasterizerWith([](auto& d) { d.CullMode = D3D11_CULL_MODE(0); }), {"CullMode 0"}},
        {"slope-scaled bias not a number", rasterizerWith([](auto& d) { d.SlopeScaledDepthBias = std::nanf(""); }),
         {"SlopeScaledDepthBias", "finite"}},
        {"filter 0x12345", samplerWith([](auto& d) { d.Filter = D3D11_FILTER(0x12345); }),
         {"ID3D11Device::CreateSamplerState", "Filter 0x12345"}},
        {"address mode 0", samplerWith([](auto& d) { d.AddressV = D3D11_TEXTURE_ADDRESS_MODE(0); }), {"AddressV 0"}},
        {"anisotropy 17",
         samplerWith([](auto& d) {
             d.Filter = D3D11_FILTER_ANISOTROPIC;
             d.MaxAnisotropy = 17;
         }),
         {"MaxAnisotropy 17", "1..16", "anisotropic"}},
        {"comparison function 0",
         samplerWith([](auto& d) {
             d.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR;
             d.ComparisonFunc = D3D11_COMPARISON_FUNC(0);
         }),
         {"ComparisonFunc 0", "comparison filter"}},
        {"mip bias 16", samplerWith([](auto& d) { d.MipLODBias = 16.0f; }), {"MipLODBias 16", "-16..15.99"}},
        {"largest level not a number", samplerWith([](auto& d) { d.MaxLOD = std::nanf(""); }), {"MaxLOD nan"}},
        {"logic operation",
         [](MisuseTest& t) {
             D3D11_BLEND_DESC1 desc{};
             desc.RenderTarget[0] = {FALSE, TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                                     D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_LOGIC_OP_AND,
                                     D3D11_COLOR_WRITE_ENABLE_ALL};
             ID3D11BlendState1* created = nullptr;
             device1Of(t)->CreateBlendState1(&desc, &created);
         },
         {"ID3D11Device1::CreateBlendState1", "RenderTarget[0].LogicOpEnable"}},
        {"forced sample count",
         [](MisuseTest& t) {
             const D3D11_RASTERIZER_DESC1 desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE,
                                               FALSE, 4};
             ID3D11RasterizerState1* created = nullptr;
             device1Of(t)->CreateRasterizerState1(&desc, &created);
         },
         {"ID3D11Device1::CreateRasterizerState1", "ForcedSampleCount 4"}},
    };
    return table;
}

ComRef<ID3D11DeviceContext1> context1Of(MisuseTest& t) {
    ID3D11DeviceContext1* context1 = nullptr;
    t.context->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&context1));
    return ComRef<ID3D11DeviceContext1>::adopt(context1);
}

Call mapTwice(ResourceOf resource) {
    return [=](MisuseTest& t) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        t.context->Map(resource(t), 0, D3D11_MAP_READ, 0, &mapped);
        t.context->Map(resource(t), 0, D3D11_MAP_READ, 0, &mapped);
        t.context->Unmap(resource(t), 0);
    };
}

Call updateTexture(ResourceOf resource, UINT subresource, const D3D11_BOX* box, UINT rowPitch = kSize * 4,
                   bool withData = true) {
    const bool hasBox = box != nullptr;
    const D3D11_BOX copy = hasBox ? *box : D3D11_BOX{};
    return [=](MisuseTest& t) {
        t.context->UpdateSubresource(resource(t), subresource, hasBox ? &copy : nullptr,
                                     withData ? kData.data() : nullptr, rowPitch, 0);
    };
}

Call copyRegion(ResourceOf destination, UINT destinationSubresource, UINT x, ResourceOf source,
                UINT sourceSubresource, const D3D11_BOX* box = nullptr) {
    const bool hasBox = box != nullptr;
    const D3D11_BOX copy = hasBox ? *box : D3D11_BOX{};
    return [=](MisuseTest& t) {
        t.context->CopySubresourceRegion(destination(t), destinationSubresource, x, 0, 0, source(t), sourceSubresource,
                                         hasBox ? &copy : nullptr);
    };
}

Call copyWhole(ResourceOf destination, ResourceOf source) {
    return [=](MisuseTest& t) { t.context->CopyResource(destination(t), source(t)); };
}

// An 8x8 texture of 4x4 blocks.
ComRef<ID3D11Texture2D> blockTexture(MisuseTest& t) {
    const D3D11_TEXTURE2D_DESC desc = texture2D(8, 8, DXGI_FORMAT_BC1_UNORM, D3D11_BIND_SHADER_RESOURCE);
    ID3D11Texture2D* created = nullptr;
    EXPECT_EQ(t.device->CreateTexture2D(&desc, nullptr, &created), S_OK);
    return ComRef<ID3D11Texture2D>::adopt(created);
}

const ResourceOf kConstantBuffer = [](MisuseTest& t) -> ID3D11Resource* { return t.constantBuffer.get(); };
const D3D11_BOX kFirst16Bytes{0, 0, 0, 16, 1, 1};
const D3D11_BOX kFiveWide{0, 0, 0, 5, 1, 1};
const D3D11_BOX kTwoRows{0, 0, 0, kSize, 2, 1};

const std::vector<Reported>& droppedCallCases() {
    static const std::vector<Reported> table = {
        // Map and Unmap.
        {"map of a subresource past the texture's",
         [](MisuseTest& t) {
             D3D11_MAPPED_SUBRESOURCE mapped{};
             t.context->Map(t.stagingTexture.get(), 5, D3D11_MAP_READ, 0, &mapped);
         },
         {"ID3D11DeviceContext::Map", "Subresource 5", "1 subresources"}},
        {"second map of a texture", mapTwice(kStagingTexture), {"ID3D11DeviceContext::Map", "already mapped"}},
        {"read map of a default texture",
         [](MisuseTest& t) {
             D3D11_MAPPED_SUBRESOURCE mapped{};
             t.context->Map(t.texture.get(), 0, D3D11_MAP_READ, 0, &mapped);
         },
         {"ID3D11DeviceContext::Map", "MapType 1", "Usage 0"}},
        {"unmap of nothing", [](MisuseTest& t) { t.context->Unmap(nullptr, 0); },
         {"ID3D11DeviceContext::Unmap", "pResource", "dropped"}},
        {"unmap of a texture never mapped", [](MisuseTest& t) { t.context->Unmap(t.stagingTexture.get(), 0); },
         {"ID3D11DeviceContext::Unmap", "Subresource 0", "not mapped"}},
        {"unmap of a buffer never mapped", [](MisuseTest& t) { t.context->Unmap(t.stagingBuffer.get(), 0); },
         {"ID3D11DeviceContext::Unmap", "buffer", "not mapped"}},
        {"unmap of buffer subresource 1", [](MisuseTest& t) { t.context->Unmap(t.stagingBuffer.get(), 1); },
         {"ID3D11DeviceContext::Unmap", "Subresource 1"}},

        // UpdateSubresource.
        {"update of nothing", updateTexture(kNoResource, 0, nullptr),
         {"ID3D11DeviceContext::UpdateSubresource", "pDstResource"}},
        {"update of a subresource past the texture's", updateTexture(kTexture, 1, nullptr),
         {"UpdateSubresource", "DstSubresource 1", "1 subresources"}},
        {"update of a staging texture", updateTexture(kStagingTexture, 0, nullptr),
         {"UpdateSubresource", "Usage 3", "D3D11_USAGE_DEFAULT"}},
        {"update box past the texture", updateTexture(kTexture, 0, &kFiveWide),
         {"UpdateSubresource", "pDstBox (0..5", "4x4x1"}},
        {"update rows shorter than the box's", updateTexture(kTexture, 0, &kTwoRows, 3),
         {"UpdateSubresource", "SrcRowPitch 3", "16 bytes"}},
        {"update without data", updateTexture(kTexture, 0, nullptr, kSize * 4, false),
         {"UpdateSubresource", "pSrcData"}},
        {"update of blocks from the middle of one",
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> blocks = blockTexture(t);
             const D3D11_BOX box{2, 0, 0, 6, 4, 1};
             t.context->UpdateSubresource(blocks.get(), 0, &box, kData.data(), 8, 0);
         },
         {"UpdateSubresource", "pDstBox (2..6", "4x4 blocks"}},

        // CopyResource.
        {"copy from nothing", copyWhole(kTexture, kNoResource), {"ID3D11DeviceContext::CopyResource", "pSrcResource"}},
        {"copy onto itself", copyWhole(kTexture, kTexture), {"CopyResource", "one resource"}},
        {"copy into an immutable buffer", copyWhole(kImmutableBuffer, kVertexBuffer),
         {"CopyResource", "D3D11_USAGE_IMMUTABLE"}},
        {"copy between buffers of other sizes", copyWhole(kVertexBuffer, kConstantBuffer),
         {"CopyResource", "ByteWidth 64", "16"}},
        {"copy from a buffer into a texture", copyWhole(kTexture, kVertexBuffer),
         {"CopyResource", "buffer", "texture"}},
        {"copy between textures of other mip chains", copyWhole(kTexture, kSampledOnly),
         {"CopyResource", "MipLevels 1", "3"}},
        {"copy between format families", copyWhole(kTexture, kDepthTexture), {"CopyResource", "Format", "families"}},

        // CopySubresourceRegion.
        {"copy within a buffer onto itself", copyRegion(kVertexBuffer, 0, 8, kVertexBuffer, 0, &kFirst16Bytes),
         {"ID3D11DeviceContext::CopySubresourceRegion", "DstX 8", "overlap"}},
        {"copy region from a level past the chain", copyRegion(kTexture, 0, 0, kSampledOnly, 3),
         {"CopySubresourceRegion", "SrcSubresource 3", "3 subresources"}},
        {"copy region into a level past the chain", copyRegion(kTexture, 1, 0, kSampledOnly, 0),
         {"CopySubresourceRegion", "DstSubresource 1", "1 subresources"}},
        {"copy region box past the source", copyRegion(kTexture, 0, 0, kSampledOnly, 0, &kFiveWide),
         {"CopySubresourceRegion", "pSrcBox (0..5", "4x4x1"}},
        {"copy region to a corner past the destination", copyRegion(kTexture, 0, 4, kSampledOnly, 0),
         {"CopySubresourceRegion", "DstX 4", "outside"}},
        {"copy region running past the destination", copyRegion(kTexture, 0, 2, kSampledOnly, 0),
         {"CopySubresourceRegion", "DstX 2", "only the part inside"}},
        {"copy region onto its own subresource", copyRegion(kSampledOnly, 1, 0, kSampledOnly, 1),
         {"CopySubresourceRegion", "subresource 1"}},
        {"copy region between format families", copyRegion(kTexture, 0, 0, kDepthTexture, 0),
         {"CopySubresourceRegion", "Format", "families"}},
        {"copy of blocks to the middle of one",
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> from = blockTexture(t), to = blockTexture(t);
             const D3D11_BOX box{0, 0, 0, 4, 4, 1};
             t.context->CopySubresourceRegion(to.get(), 0, 2, 0, 0, from.get(), 0, &box);
         },
         {"CopySubresourceRegion", "DstX 2", "4x4 blocks"}},

        // Mips, resolves and clears.
        {"mips of nothing", [](MisuseTest& t) { t.context->GenerateMips(nullptr); },
         {"ID3D11DeviceContext::GenerateMips", "pShaderResourceView"}},
        {"mips of a texture without the flag", [](MisuseTest& t) { t.context->GenerateMips(t.view.get()); },
         {"GenerateMips", "D3D11_RESOURCE_MISC_GENERATE_MIPS"}},
        {"resolve of a single-sampled texture",
         [](MisuseTest& t) {
             t.context->ResolveSubresource(t.texture.get(), 0, t.sampledOnly.get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
         },
         {"ID3D11DeviceContext::ResolveSubresource", "SampleDesc.Count 1"}},
        {"clear of no target",
         [](MisuseTest& t) {
             const float black[4] = {};
             t.context->ClearRenderTargetView(nullptr, black);
         },
         {"ID3D11DeviceContext::ClearRenderTargetView", "pRenderTargetView"}},
        {"depth clear of nothing", [](MisuseTest& t) { t.context->ClearDepthStencilView(t.depth.get(), 0, 1, 0); },
         {"ID3D11DeviceContext::ClearDepthStencilView", "ClearFlags 0x0"}},
        {"clear view without a colour",
         [](MisuseTest& t) { context1Of(t)->ClearView(t.target.get(), nullptr, nullptr, 0); },
         {"ID3D11DeviceContext1::ClearView", "Color"}},

        // Draws, their arguments and slot ranges.
        {"instanced draw without shaders", [](MisuseTest& t) { t.context->DrawInstanced(3, 1, 0, 0); },
         {"ID3D11DeviceContext::DrawInstanced", "vertex shader"}},
        {"draw into no target",
         [](MisuseTest& t) {
             t.bindDrawPipeline();
             t.context->Draw(3, 0);
         },
         {"ID3D11DeviceContext::Draw", "no render target", "stream-output target"}},
        {"indirect draw without arguments", [](MisuseTest& t) { t.context->DrawInstancedIndirect(nullptr, 0); },
         {"ID3D11DeviceContext::DrawInstancedIndirect", "pBufferForArgs"}},
        {"indirect draw from a vertex buffer",
         [](MisuseTest& t) { t.context->DrawInstancedIndirect(t.vertexBuffer.get(), 0); },
         {"DrawInstancedIndirect", "D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS"}},
        {"indexed indirect draw without indices",
         [](MisuseTest& t) {
             D3D11_BUFFER_DESC desc = bufferDesc(32, 0);
             desc.MiscFlags = D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS;
             const ComRef<ID3D11Buffer> arguments = t.buffer(desc);
             t.context->DrawIndexedInstancedIndirect(arguments.get(), 0);
         },
         {"DrawIndexedInstancedIndirect", "index buffer"}},
        {"samplers read past the slots",
         [](MisuseTest& t) {
             ID3D11SamplerState* samplers[1] = {};
             t.context->PSGetSamplers(D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT, 1, samplers);
         },
         {"ID3D11DeviceContext::PSGetSamplers", "StartSlot 16"}},
        {"vertex buffers read past the slots",
         [](MisuseTest& t) {
             t.context->IAGetVertexBuffers(D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT, 1, nullptr, nullptr, nullptr);
         },
         {"ID3D11DeviceContext::IAGetVertexBuffers", "StartSlot 32"}},
        {"constant ranges without their counts",
         [](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.constantBuffer.get()};
             const UINT first[] = {0};
             context1Of(t)->VSSetConstantBuffers1(0, 1, buffers, first, nullptr);
         },
         {"ID3D11DeviceContext1::VSSetConstantBuffers1", "pNumConstants"}},
    };
    return table;
}

// Runs each case with standard error captured and hands over what it printed.
void forEachCase(MisuseTest& test, const std::vector<Reported>& cases,
                 const std::function<void(const Reported&, const std::string&)>& check) {
    for (const Reported& reported : cases) {
        SCOPED_TRACE(reported.name);
        test.context->ClearState();
        ::testing::internal::CaptureStderr();
        reported.call(test);
        check(reported, ::testing::internal::GetCapturedStderr());
    }
}

void expectOneLineNaming(const Reported& reported, const std::string& output) {
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    for (const std::string& word : reported.words) {
        EXPECT_NE(output.find(word), std::string::npos) << "\"" << word << "\" is missing from: " << output;
    }
}

TEST_F(MisuseTest, DebugDeviceNamesTheCallArgumentAndRuleOfEachRejectedCreation) {
    forEachCase(*this, creationCases(), expectOneLineNaming);
}

TEST_F(MisuseTest, DebugDeviceNamesTheCallArgumentAndRuleOfEachDroppedCall) {
    forEachCase(*this, droppedCallCases(), expectOneLineNaming);
}

class SilentMisuseTest : public MisuseTest {
protected:
    UINT deviceCreationFlags() const override { return 0; }
};

TEST_F(SilentMisuseTest, DeviceWithoutTheDebugFlagSaysNothing) {
    const auto silent = [](const Reported&, const std::string& output) { EXPECT_EQ(output, ""); };
    forEachCase(*this, creationCases(), silent);
    forEachCase(*this, droppedCallCases(), silent);
}

}  // namespace
}  // namespace d3d11_test::misuse
