// Rows of the misuse table (see misuse_checks.h) for the rules each rejected creation and dropped
// call breaks: each makes one bad call, whose message a debug device reports under its catalogue
// row, and which a device without the flag makes silently.
#include <d3d11_1.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "misuse_checks.h"

namespace d3d11_test::misuse {
namespace {

using Call = std::function<void(MisuseTest&)>;

struct Reported {
    const char* name;
    Call call;
    std::vector<Message> messages;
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
         {Message::CreateTexture2DNullDesc}},
        {"2D texture of width 0", texture2DWith([](auto& d) { d.Width = 0; }), {Message::CreateTexture2DDimensions}},
        {"2D texture of 2049 slices",
         texture2DWith([](auto& d) { d.ArraySize = 2049; }),
         {Message::CreateTexture2DArraySize}},
        {"mip chain longer than the texture's",
         texture2DWith([](auto& d) { d.MipLevels = 4; }),
         {Message::CreateTextureMipLevels2D}},
        {"unknown misc flag",
         texture2DWith([](auto& d) { d.MiscFlags = kUnknown; }),
         {Message::CreateTextureUnknownMiscFlags2D}},
        {"unknown format",
         texture2DWith([](auto& d) { d.Format = DXGI_FORMAT(0xFFFF); }),
         {Message::CreateTexture2DUnsupportedFormat}},
        {"block-compressed texture of odd width",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_BC1_UNORM;
             d.Width = 6;
         }),
         {Message::CreateTextureBlockAlignment2D}},
        {"unknown bind flag",
         texture2DWith([](auto& d) { d.BindFlags = kUnknown; }),
         {Message::CreateTextureUnknownBindFlags2D}},
        {"depth-stencil and render target together",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
             d.BindFlags = D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_RENDER_TARGET;
         }),
         {Message::CreateTextureDepthWithRenderTarget2D}},
        {"depth-stencil binding of a colour format",
         texture2DWith([](auto& d) { d.BindFlags = D3D11_BIND_DEPTH_STENCIL; }),
         {Message::CreateTextureDepthFormat2D}},
        {"render target of a depth format",
         texture2DWith([](auto& d) {
             d.Format = DXGI_FORMAT_D32_FLOAT;
             d.BindFlags = D3D11_BIND_RENDER_TARGET;
         }),
         {Message::CreateTextureRenderTargetFormat2D}},
        {"generated mips without a render-target binding",
         texture2DWith([](auto& d) { d.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS; }),
         {Message::CreateTextureGenerateMipsBindings}},
        {"cube of oblong faces",
         texture2DWith([](auto& d) {
             d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
             d.ArraySize = 6;
             d.Height = 8;
         }),
         {Message::CreateTextureCubeNotSquare}},
        {"cube of four faces",
         texture2DWith([](auto& d) {
             d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
             d.ArraySize = 4;
         }),
         {Message::CreateTextureCubeArraySize}},
        {"immutable texture without data",
         texture2DWith([](auto& d) { d.Usage = D3D11_USAGE_IMMUTABLE; }),
         {Message::CreateResourceImmutableWithoutData}},
        {"dynamic texture the CPU reads",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_DYNAMIC;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
         }),
         {Message::CreateResourceDynamicCpuAccess}},
        {"dynamic texture of two levels",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_DYNAMIC;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
             d.MipLevels = 2;
         }),
         {Message::CreateTextureDynamicMipLevels2D}},
        {"bound staging texture",
         texture2DWith([](auto& d) {
             d.Usage = D3D11_USAGE_STAGING;
             d.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
         }),
         {Message::CreateResourceStagingBound}},
        {"default texture the CPU writes",
         texture2DWith([](auto& d) { d.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE; }),
         {Message::CreateResourceDefaultWithCpuAccess}},
        {"usage 999",
         texture2DWith([](auto& d) { d.Usage = D3D11_USAGE(999); }),
         {Message::CreateResourceUnknownUsage}},
        {"no samples", texture2DWith([](auto& d) { d.SampleDesc.Count = 0; }), {Message::CreateTexture2DSampleCount}},
        {"multisampled texture of two levels",
         texture2DWith([](auto& d) {
             d.SampleDesc.Count = 4;
             d.MipLevels = 2;
         }),
         {Message::CreateTexture2DMultisampledMips}},
        {"quality level past those offered",
         texture2DWith([](auto& d) { d.SampleDesc.Quality = 99; }),
         {Message::CreateTexture2DSampleQuality}},
        {"texture larger than a resource may be",
         texture2DWith([](auto& d) {
             d.Width = d.Height = 16384;
             d.ArraySize = 3;
         }),
         {Message::CreateTextureTooLarge2D}},
        {"initial data without memory", texture2DWithData(kNoMemory), {Message::CreateTextureNullInitialMemory2D}},
        {"initial rows shorter than the texture's",
         texture2DWithData(kShortRows),
         {Message::CreateTextureInitialRowPitch2D}},
        {"1D texture 16385 wide", texture1D(16385, DXGI_FORMAT_R8G8B8A8_UNORM), {Message::CreateTexture1DWidth}},
        {"block-compressed 1D texture", texture1D(4, DXGI_FORMAT_BC1_UNORM), {Message::CreateTexture1DBlockCompressed}},
        {"3D texture of depth 0",
         texture3D(0, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE),
         {Message::CreateTexture3DDimensions}},
        {"3D depth-stencil texture",
         texture3D(2, DXGI_FORMAT_D32_FLOAT, D3D11_BIND_DEPTH_STENCIL),
         {Message::CreateTexture3DDepthBinding}},
        {"buffer the CPU cannot write to while dynamic",
         [](MisuseTest& t) {
             const D3D11_BUFFER_DESC desc = bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DYNAMIC);
             ID3D11Buffer* created = nullptr;
             t.device->CreateBuffer(&desc, nullptr, &created);
         },
         {Message::CreateResourceDynamicCpuAccess}},

        // Views.
        {"shader-resource view of a texture without the binding",
         shaderResourceView(kStagingTexture, [](auto&) {}),
         {Message::ViewResourceUnboundSrv}},
        {"view format of another family",
         shaderResourceView(kTexture, [](auto& d) { d.Format = DXGI_FORMAT_R32_FLOAT; }),
         {Message::ViewFormatFamilySrv}},
        {"typeless view format",
         shaderResourceView(kTexture, [](auto& d) { d.Format = DXGI_FORMAT_R8G8B8A8_TYPELESS; }),
         {Message::ViewTypelessFormatSrv}},
        {"1D view of a 2D texture",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1D; }),
         {Message::ViewDimensionMismatch}},
        {"cube view of a 2D texture",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE; }),
         {Message::ViewDimensionMismatch}},
        {"view dimension 99",
         shaderResourceView(kTexture, [](auto& d) { d.ViewDimension = D3D11_SRV_DIMENSION(99); }),
         {Message::ViewUnknownDimension}},
        {"most detailed mip past the chain",
         shaderResourceView(kSampledOnly, [](auto& d) { d.Texture2D.MostDetailedMip = 3; }),
         {Message::ViewMostDetailedMipRange}},
        {"mip levels past the chain",
         shaderResourceView(kSampledOnly,
                            [](auto& d) {
                                d.Texture2D.MostDetailedMip = 1;
                                d.Texture2D.MipLevels = 3;
                            }),
         {Message::ViewMipLevelsRange}},
        {"array slice past the texture's",
         shaderResourceView(kTexture,
                            [](auto& d) {
                                d.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
                                d.Texture2DArray = {0, 1, 1, 1};
                            }),
         {Message::ViewFirstSliceRange}},
        {"render-target view of a level past the chain",
         renderTargetView(kTexture, DXGI_FORMAT_R8G8B8A8_UNORM, 1),
         {Message::ViewMipSliceRange}},
        {"render-target view of a texture without the binding",
         renderTargetView(kSampledOnly, DXGI_FORMAT_R8G8B8A8_UNORM, 0),
         {Message::ViewResourceUnboundRtv}},
        {"depth-stencil view with unknown flags",
         depthStencilView(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 0, 4),
         {Message::CreateDepthStencilViewUnknownFlags}},
        {"depth-stencil view of a format no depth target takes",
         depthStencilView(kDepthTexture, DXGI_FORMAT_R24_UNORM_X8_TYPELESS, 0),
         {Message::ViewFormatUseDsv}},
        {"depth-stencil view of a level past the chain",
         depthStencilView(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 2),
         {Message::ViewMipSliceRange}},

        // State objects.
        {"blend factor 0",
         blendWith([](auto& d) { d.RenderTarget[0].SrcBlend = D3D11_BLEND(0); }),
         {Message::CreateBlendStateSrcBlend}},
        {"colour factor for alpha",
         blendWith([](auto& d) { d.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_INV_SRC_COLOR; }),
         {Message::CreateBlendStateDestBlendAlpha}},
        {"blend operation of the third independent target",
         blendWith([](auto& d) {
             d.IndependentBlendEnable = TRUE;
             d.RenderTarget[2].BlendOpAlpha = D3D11_BLEND_OP(9);
         }),
         {Message::CreateBlendStateBlendOpAlpha}},
        {"write mask beyond the channels",
         blendWith([](auto& d) { d.RenderTarget[0].RenderTargetWriteMask = 0x10; }),
         {Message::CreateBlendStateWriteMask}},
        {"depth write mask 2",
         depthStencilWith([](auto& d) { d.DepthWriteMask = D3D11_DEPTH_WRITE_MASK(2); }),
         {Message::CreateDepthStencilStateWriteMask}},
        {"depth function 0",
         depthStencilWith([](auto& d) { d.DepthFunc = D3D11_COMPARISON_FUNC(0); }),
         {Message::CreateDepthStencilStateDepthFunc}},
        {"back-face stencil pass operation 0",
         depthStencilWith([](auto& d) { d.BackFace.StencilPassOp = D3D11_STENCIL_OP(0); }),
         {Message::CreateDepthStencilStateStencilMember}},
        {"fill mode 1",
         rasterizerWith([](auto& d) { d.FillMode = D3D11_FILL_MODE(1); }),
         {Message::CreateRasterizerStateFillMode}},
        {"cull mode 0",
         rasterizerWith([](auto& d) { d.CullMode = D3D11_CULL_MODE(0); }),
         {Message::CreateRasterizerStateCullMode}},
        {"slope-scaled bias not a number",
         rasterizerWith([](auto& d) { d.SlopeScaledDepthBias = std::nanf(""); }),
         {Message::CreateRasterizerStateSlopeScaledDepthBias}},
        {"filter 0x12345",
         samplerWith([](auto& d) { d.Filter = D3D11_FILTER(0x12345); }),
         {Message::CreateSamplerStateFilter}},
        {"address mode 0",
         samplerWith([](auto& d) { d.AddressV = D3D11_TEXTURE_ADDRESS_MODE(0); }),
         {Message::CreateSamplerStateAddressV}},
        {"anisotropy 17",
         samplerWith([](auto& d) {
             d.Filter = D3D11_FILTER_ANISOTROPIC;
             d.MaxAnisotropy = 17;
         }),
         {Message::CreateSamplerStateMaxAnisotropy}},
        {"comparison function 0",
         samplerWith([](auto& d) {
             d.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR;
             d.ComparisonFunc = D3D11_COMPARISON_FUNC(0);
         }),
         {Message::CreateSamplerStateComparisonFunc}},
        {"mip bias 16", samplerWith([](auto& d) { d.MipLODBias = 16.0f; }), {Message::CreateSamplerStateMipLodBias}},
        {"largest level not a number",
         samplerWith([](auto& d) { d.MaxLOD = std::nanf(""); }),
         {Message::CreateSamplerStateLodRange}},
        {"logic operation",
         [](MisuseTest& t) {
             D3D11_BLEND_DESC1 desc{};
             desc.RenderTarget[0] = {FALSE, TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                                     D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_LOGIC_OP_AND,
                                     D3D11_COLOR_WRITE_ENABLE_ALL};
             ID3D11BlendState1* created = nullptr;
             device1Of(t)->CreateBlendState1(&desc, &created);
         },
         {Message::CreateBlendState1LogicOp}},
        {"forced sample count",
         [](MisuseTest& t) {
             const D3D11_RASTERIZER_DESC1 desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE,
                                               FALSE, 4};
             ID3D11RasterizerState1* created = nullptr;
             device1Of(t)->CreateRasterizerState1(&desc, &created);
         },
         {Message::CreateRasterizerState1ForcedSampleCount}},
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
         {Message::MapTextureSubresourceRange}},
        {"second map of a texture", mapTwice(kStagingTexture), {Message::MapTextureAlreadyMapped}},
        {"read map of a default texture",
         [](MisuseTest& t) {
             D3D11_MAPPED_SUBRESOURCE mapped{};
             t.context->Map(t.texture.get(), 0, D3D11_MAP_READ, 0, &mapped);
         },
         {Message::MapTypeNotAllowed}},
        {"unmap of nothing", [](MisuseTest& t) { t.context->Unmap(nullptr, 0); }, {Message::UnmapNullResource}},
        {"unmap of a texture never mapped",
         [](MisuseTest& t) { t.context->Unmap(t.stagingTexture.get(), 0); },
         {Message::UnmapTextureNotMapped}},
        {"unmap of a buffer never mapped",
         [](MisuseTest& t) { t.context->Unmap(t.stagingBuffer.get(), 0); },
         {Message::UnmapBufferNotMapped}},
        {"unmap of buffer subresource 1",
         [](MisuseTest& t) { t.context->Unmap(t.stagingBuffer.get(), 1); },
         {Message::UnmapBufferSubresource}},

        // UpdateSubresource.
        {"update of nothing", updateTexture(kNoResource, 0, nullptr), {Message::UpdateSubresourceNullDestination}},
        {"update of a subresource past the texture's",
         updateTexture(kTexture, 1, nullptr),
         {Message::UpdateTextureSubresourceRange}},
        {"update of a staging texture",
         updateTexture(kStagingTexture, 0, nullptr),
         {Message::UpdateTextureNotDefaultUsage}},
        {"update box past the texture", updateTexture(kTexture, 0, &kFiveWide), {Message::UpdateTextureBoxOutside}},
        {"update rows shorter than the box's",
         updateTexture(kTexture, 0, &kTwoRows, 3),
         {Message::UpdateTextureRowPitch}},
        {"update without data",
         updateTexture(kTexture, 0, nullptr, kSize * 4, false),
         {Message::UpdateSubresourceNullSource}},
        {"update of blocks from the middle of one",
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> blocks = blockTexture(t);
             const D3D11_BOX box{2, 0, 0, 6, 4, 1};
             t.context->UpdateSubresource(blocks.get(), 0, &box, kData.data(), 8, 0);
         },
         {Message::UpdateTextureBoxOffBlocks}},

        // CopyResource.
        {"copy from nothing", copyWhole(kTexture, kNoResource), {Message::CopyResourceNullArgument}},
        {"copy onto itself", copyWhole(kTexture, kTexture), {Message::CopyResourceSameResource}},
        {"copy into an immutable buffer",
         copyWhole(kImmutableBuffer, kVertexBuffer),
         {Message::CopyResourceImmutableDestination}},
        {"copy between buffers of other sizes",
         copyWhole(kVertexBuffer, kConstantBuffer),
         {Message::CopyResourceBufferSizes}},
        {"copy from a buffer into a texture",
         copyWhole(kTexture, kVertexBuffer),
         {Message::CopyResourceBufferAndTexture}},
        {"copy between textures of other mip chains",
         copyWhole(kTexture, kSampledOnly),
         {Message::CopyResourceShapeMismatch}},
        {"copy between format families", copyWhole(kTexture, kDepthTexture), {Message::CopyResourceFormatFamily}},

        // CopySubresourceRegion.
        {"copy within a buffer onto itself",
         copyRegion(kVertexBuffer, 0, 8, kVertexBuffer, 0, &kFirst16Bytes),
         {Message::CopyRegionBufferOverlap}},
        {"copy region from a level past the chain",
         copyRegion(kTexture, 0, 0, kSampledOnly, 3),
         {Message::CopyRegionSourceSubresourceRange}},
        {"copy region into a level past the chain",
         copyRegion(kTexture, 1, 0, kSampledOnly, 0),
         {Message::CopyRegionDestinationSubresourceRange}},
        {"copy region box past the source",
         copyRegion(kTexture, 0, 0, kSampledOnly, 0, &kFiveWide),
         {Message::CopyRegionSourceBoxOutside}},
        {"copy region to a corner past the destination",
         copyRegion(kTexture, 0, 4, kSampledOnly, 0),
         {Message::CopyRegionDestinationOutside}},
        {"copy region running past the destination",
         copyRegion(kTexture, 0, 2, kSampledOnly, 0),
         {Message::CopyRegionClipped}},
        {"copy region onto its own subresource",
         copyRegion(kSampledOnly, 1, 0, kSampledOnly, 1),
         {Message::CopyRegionSameSubresource}},
        {"copy region between format families",
         copyRegion(kTexture, 0, 0, kDepthTexture, 0),
         {Message::CopyRegionFormatFamily}},
        {"copy of blocks to the middle of one",
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> from = blockTexture(t), to = blockTexture(t);
             const D3D11_BOX box{0, 0, 0, 4, 4, 1};
             t.context->CopySubresourceRegion(to.get(), 0, 2, 0, 0, from.get(), 0, &box);
         },
         {Message::CopyRegionOffBlocks}},

        // Mips, resolves and clears.
        {"mips of nothing", [](MisuseTest& t) { t.context->GenerateMips(nullptr); }, {Message::GenerateMipsNullView}},
        {"mips of a texture without the flag",
         [](MisuseTest& t) { t.context->GenerateMips(t.view.get()); },
         {Message::GenerateMipsNotAllowed}},
        {"resolve of a single-sampled texture",
         [](MisuseTest& t) {
             t.context->ResolveSubresource(t.texture.get(), 0, t.sampledOnly.get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
         },
         {Message::ResolveSourceSingleSampled}},
        {"clear of no target",
         [](MisuseTest& t) {
             const float black[4] = {};
             t.context->ClearRenderTargetView(nullptr, black);
         },
         {Message::ClearRenderTargetViewNullArgument}},
        {"depth clear of nothing",
         [](MisuseTest& t) { t.context->ClearDepthStencilView(t.depth.get(), 0, 1, 0); },
         {Message::ClearDepthStencilViewFlags}},
        {"clear view without a colour",
         [](MisuseTest& t) { context1Of(t)->ClearView(t.target.get(), nullptr, nullptr, 0); },
         {Message::ClearViewNullArgument}},

        // Draws, their arguments and slot ranges.
        {"instanced draw without shaders",
         [](MisuseTest& t) { t.context->DrawInstanced(3, 1, 0, 0); },
         {Message::DrawWithoutProgram}},
        {"draw into no target",
         [](MisuseTest& t) {
             t.bindDrawPipeline();
             t.context->Draw(3, 0);
         },
         {Message::DrawWithoutTargets}},
        {"indirect draw without arguments",
         [](MisuseTest& t) { t.context->DrawInstancedIndirect(nullptr, 0); },
         {Message::DrawIndirectNullArguments}},
        {"indirect draw from a vertex buffer",
         [](MisuseTest& t) { t.context->DrawInstancedIndirect(t.vertexBuffer.get(), 0); },
         {Message::DrawIndirectNotArgumentBuffer}},
        {"indexed indirect draw without indices",
         [](MisuseTest& t) {
             D3D11_BUFFER_DESC desc = bufferDesc(32, 0);
             desc.MiscFlags = D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS;
             const ComRef<ID3D11Buffer> arguments = t.buffer(desc);
             t.context->DrawIndexedInstancedIndirect(arguments.get(), 0);
         },
         {Message::DrawIndexedIndirectWithoutIndexBuffer}},
        {"samplers read past the slots",
         [](MisuseTest& t) {
             ID3D11SamplerState* samplers[1] = {};
             t.context->PSGetSamplers(D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT, 1, samplers);
         },
         {Message::GetSlotsRange}},
        {"vertex buffers read past the slots",
         [](MisuseTest& t) {
             t.context->IAGetVertexBuffers(D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT, 1, nullptr, nullptr, nullptr);
         },
         {Message::GetVertexBuffersSlots}},
        {"constant ranges without their counts",
         [](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.constantBuffer.get()};
             const UINT first[] = {0};
             context1Of(t)->VSSetConstantBuffers1(0, 1, buffers, first, nullptr);
         },
         {Message::SetConstantBuffers1RangeHalf}},
    };
    return table;
}

std::vector<Misuse> asRows(const std::vector<Reported>& cases) {
    std::vector<Misuse> rows;
    for (const Reported& reported : cases) {
        const Call call = reported.call;
        rows.push_back(Misuse{reported.name, reported.messages, [call](MisuseTest& t) {
                                  call(t);
                                  return AssertionSuccess();
                              }});
    }
    return rows;
}

}  // namespace

INSTANTIATE_MISUSE_ROWS(RejectedCreations, asRows(creationCases()));
INSTANTIATE_MISUSE_ROWS(DroppedCalls, asRows(droppedCallCases()));

}  // namespace d3d11_test::misuse
