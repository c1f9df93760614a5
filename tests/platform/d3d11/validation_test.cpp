// Rows of the misuse table: invalid creation arguments return the documented codes and null
// the out-pointer; a valid description with no out-pointer returns S_FALSE; views must match
// their resources' bindings and format families; Map checks usage and map type.
#include <d3d11_1.h>
#include <dxgi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "misuse_checks.h"

namespace d3d11_test::misuse {
namespace {

struct Case {
    const char* name;
    std::function<HRESULT(ID3D11Device*, void**)> create;
    HRESULT expected;
    std::vector<Message> messages;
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

// A creation call given an out-pointer holding 1: the code, and for a failure a nulled out-pointer.
Check creates(const Case& test) {
    return [=](MisuseTest& t) {
        void* out = reinterpret_cast<void*>(1);
        const HRESULT actual = test.create(t.device.get(), &out);
        if (actual != test.expected) return codeIs(actual, test.expected);
        if (test.expected != S_FALSE && out) return AssertionFailure() << "the out-pointer was not nulled";
        return AssertionSuccess();
    };
}

std::vector<Misuse> creationCases() {
    static const std::uint8_t garbage[64] = {0x44, 0x58, 0x42, 0x43, 1, 2, 3};
    static const std::uint32_t word = 0;
    const Case cases[] = {
        {"buffer: null description",
         [](ID3D11Device* d, void** o) { return buffer(d, nullptr, o); },
         E_INVALIDARG,
         {Message::CreateBufferNullDesc}},
        {"buffer: zero size",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateBufferZeroWidth}},
        {"buffer: constant buffer not a multiple of 16",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(20, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateBufferConstantWidth}},
        {"buffer: constant buffer with another binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateBufferConstantBindingCombined}},
        {"buffer: immutable without data",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateResourceImmutableWithoutData}},
        {"buffer: dynamic without CPU write",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateResourceDynamicCpuAccess}},
        {"buffer: staging with a binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = bufferDesc(16, D3D11_USAGE_STAGING, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_READ);
             return buffer(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateResourceStagingBound}},
        {"texture: null description",
         [](ID3D11Device* d, void** o) { return texture2D(d, nullptr, o); },
         E_INVALIDARG,
         {Message::CreateTexture2DNullDesc}},
        {"texture: zero width",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(0, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTexture2DDimensions}},
        {"texture: unknown format",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_UNKNOWN, D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTexture2DUnsupportedFormat}},
        {"texture: format out of range",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT(0x7777), D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTexture2DUnsupportedFormat}},
        {"texture: render target and depth stencil at once",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R24G8_TYPELESS,
                                       D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTextureDepthWithRenderTarget2D}},
        {"texture: typed depth format sampled",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT,
                                       D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTextureShaderResourceFormat2D}},
        {"texture: more mip levels than the chain has",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE,
                                       D3D11_USAGE_DEFAULT, 0, 4);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTextureMipLevels2D}},
        {"texture: vertex-buffer binding",
         [](ID3D11Device* d, void** o) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_VERTEX_BUFFER);
             return texture2D(d, &desc, o);
         },
         E_INVALIDARG,
         {Message::CreateTextureUnknownBindFlags2D}},
        {"view: null resource",
         [](ID3D11Device* d, void** o) {
             return d->CreateShaderResourceView(nullptr, nullptr, reinterpret_cast<ID3D11ShaderResourceView**>(o));
         },
         E_INVALIDARG,
         {Message::ViewNullResourceSrv}},
        {"state: null blend description",
         [](ID3D11Device* d, void** o) {
             return d->CreateBlendState(nullptr, reinterpret_cast<ID3D11BlendState**>(o));
         },
         E_INVALIDARG,
         {Message::CreateBlendStateNullDesc}},
        {"state: unknown fill mode",
         [](ID3D11Device* d, void** o) {
             const D3D11_RASTERIZER_DESC desc{D3D11_FILL_MODE(1), D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE,
                                              FALSE};
             return d->CreateRasterizerState(&desc, reinterpret_cast<ID3D11RasterizerState**>(o));
         },
         E_INVALIDARG,
         {Message::CreateRasterizerStateFillMode}},
        {"state: colour factor for alpha",
         [](ID3D11Device* d, void** o) {
             D3D11_BLEND_DESC desc{};
             desc.RenderTarget[0] = {TRUE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                                     D3D11_BLEND_SRC_COLOR, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0xF};
             return d->CreateBlendState(&desc, reinterpret_cast<ID3D11BlendState**>(o));
         },
         E_INVALIDARG,
         {Message::CreateBlendStateSrcBlendAlpha}},
        {"state: unknown address mode",
         [](ID3D11Device* d, void** o) {
             D3D11_SAMPLER_DESC desc{};
             desc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
             desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_MODE(9);
             return d->CreateSamplerState(&desc, reinterpret_cast<ID3D11SamplerState**>(o));
         },
         E_INVALIDARG,
         {Message::CreateSamplerStateAddressU}},
        {"shader: bytes that are not a container",
         [](ID3D11Device* d, void** o) {
             return d->CreatePixelShader(garbage, sizeof(garbage), nullptr, reinterpret_cast<ID3D11PixelShader**>(o));
         },
         E_INVALIDARG,
         {Message::CreateShaderInvalidBytecode}},
        {"buffer: valid description, no out-pointer",
         [](ID3D11Device* d, void**) {
             const auto desc = bufferDesc(4, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER);
             return buffer(d, &desc, nullptr, &word);
         },
         S_FALSE,
         {}},
        {"texture: valid description, no out-pointer",
         [](ID3D11Device* d, void**) {
             const auto desc = texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             return d->CreateTexture2D(&desc, nullptr, nullptr);
         },
         S_FALSE,
         {}},
    };
    std::vector<Misuse> rows;
    for (const Case& test : cases) rows.push_back(Misuse{test.name, test.messages, creates(test)});
    return rows;
}

ComRef<ID3D11Texture2D> sampledOnlyTexture(MisuseTest& t) {
    return t.createTexture(t.textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE));
}

ComRef<ID3D11Texture2D> typelessDepthTexture(MisuseTest& t) {
    return t.createTexture(
        t.textureDesc(4, 4, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE));
}

D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc(DXGI_FORMAT format, UINT levels) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    desc.Texture2D.MipLevels = levels;
    return desc;
}

Check mapsTo(HRESULT expected, D3D11_USAGE usage, UINT subresource, D3D11_MAP type, bool nullResource = false) {
    return [=](MisuseTest& t) {
        const ComRef<ID3D11Buffer> buffer = t.createBuffer(
            D3D11_BIND_VERTEX_BUFFER, 16, usage == D3D11_USAGE_IMMUTABLE ? "0123456789abcdef" : nullptr, usage);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        const HRESULT actual = t.context->Map(nullResource ? nullptr : buffer.get(), subresource, type, 0, &mapped);
        if (SUCCEEDED(actual)) t.context->Unmap(buffer.get(), subresource);
        if (actual != expected) return codeIs(actual, expected);
        if (FAILED(actual) && mapped.pData) return AssertionFailure() << "a failed Map handed out memory";
        return AssertionSuccess();
    };
}

std::vector<Misuse> viewAndMapCases() {
    return {
        {"view: render target of a texture without the binding",
         {Message::ViewResourceUnboundRtv},
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> texture = sampledOnlyTexture(t);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateRenderTargetView(texture.get(), nullptr,
                                                         reinterpret_cast<ID3D11RenderTargetView**>(out));
             });
         }},
        {"view: shader view in another format family",
         {Message::ViewFormatFamilySrv},
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> texture = sampledOnlyTexture(t);
             const D3D11_SHADER_RESOURCE_VIEW_DESC desc = viewDesc(DXGI_FORMAT_R32_FLOAT, 1);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateShaderResourceView(texture.get(), &desc,
                                                           reinterpret_cast<ID3D11ShaderResourceView**>(out));
             });
         }},
        {"view: shader view of more levels than the texture",
         {Message::ViewFormatDiffersFromTypedSrv},
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> texture = sampledOnlyTexture(t);
             const D3D11_SHADER_RESOURCE_VIEW_DESC desc = viewDesc(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 2);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateShaderResourceView(texture.get(), &desc,
                                                           reinterpret_cast<ID3D11ShaderResourceView**>(out));
             });
         }},
        // A typeless resource needs a typed format in the view.
        {"view: shader view of a typeless texture without a format",
         {Message::ViewTypelessFormatSrv},
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> texture = typelessDepthTexture(t);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateShaderResourceView(texture.get(), nullptr,
                                                           reinterpret_cast<ID3D11ShaderResourceView**>(out));
             });
         }},
        {"view: depth view of a typeless texture without a format",
         {Message::ViewTypelessFormatDsv},
         [](MisuseTest& t) {
             const ComRef<ID3D11Texture2D> texture = typelessDepthTexture(t);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateDepthStencilView(texture.get(), nullptr,
                                                         reinterpret_cast<ID3D11DepthStencilView**>(out));
             });
         }},
        {"map: immutable buffer for writing",
         {Message::MapTypeNotAllowed},
         mapsTo(E_INVALIDARG, D3D11_USAGE_IMMUTABLE, 0, D3D11_MAP_WRITE_DISCARD)},
        {"map: dynamic buffer for reading",
         {Message::MapTypeNotAllowed},
         mapsTo(E_INVALIDARG, D3D11_USAGE_DYNAMIC, 0, D3D11_MAP_READ)},
        {"map: subresource 1 of a buffer",
         {Message::MapBufferSubresource},
         mapsTo(E_INVALIDARG, D3D11_USAGE_DYNAMIC, 1, D3D11_MAP_WRITE_DISCARD)},
        {"map: null resource",
         {Message::MapNullResource},
         mapsTo(E_INVALIDARG, D3D11_USAGE_DYNAMIC, 0, D3D11_MAP_WRITE_DISCARD, true)},
        {"map: dynamic buffer written with discard", {}, mapsTo(S_OK, D3D11_USAGE_DYNAMIC, 0, D3D11_MAP_WRITE_DISCARD)},
    };
}

ComRef<ID3D11Query> occlusionQuery(MisuseTest& t) {
    const D3D11_QUERY_DESC desc{D3D11_QUERY_OCCLUSION, 0};
    ID3D11Query* query = nullptr;
    EXPECT_EQ(t.device->CreateQuery(&desc, &query), S_OK);
    return ComRef<ID3D11Query>::adopt(query);
}

Check queryData(HRESULT expected, bool ended, UINT size, UINT flags) {
    return [=](MisuseTest& t) {
        const ComRef<ID3D11Query> query = occlusionQuery(t);
        if (ended) {
            t.context->Begin(query.get());
            t.context->End(query.get());
        }
        UINT32 small = 0;
        return codeIs(t.context->GetData(query.get(), size ? &small : nullptr, size, flags), expected);
    };
}

template <typename Interface>
ComRef<Interface> deviceAs(MisuseTest& t) {
    Interface* face = nullptr;
    EXPECT_EQ(t.device->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&face)), S_OK);
    return ComRef<Interface>::adopt(face);
}

std::vector<Misuse> deviceAndQueryCases() {
    return {
        {"query data: a size of another query's data",
         {Message::GetDataSize},
         queryData(E_INVALIDARG, true, sizeof(UINT32), 0)},
        {"query data: unknown flags", {Message::GetDataFlags}, queryData(E_INVALIDARG, true, 0, 0x2)},
        {"query data: before the query ended",
         {Message::GetDataBeforeEnd},
         queryData(DXGI_ERROR_INVALID_CALL, false, 0, 0)},
        {"query data: null query",
         {Message::GetDataNullAsync},
         [](MisuseTest& t) { return codeIs(t.context->GetData(nullptr, nullptr, 0, 0), E_INVALIDARG); }},
        {"quality levels: null out-pointer",
         {Message::CheckMultisampleQualityLevelsNullOut},
         [](MisuseTest& t) {
             return codeIs(t.device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 4, nullptr),
                           E_INVALIDARG);
         }},
        {"quality levels: unknown format",
         {Message::CheckMultisampleQualityLevelsUnknownFormat},
         [](MisuseTest& t) {
             UINT levels = 7;
             const AssertionResult code =
                 codeIs(t.device->CheckMultisampleQualityLevels(DXGI_FORMAT(0x7777), 4, &levels), E_INVALIDARG);
             if (!code) return code;
             return levels == 0 ? AssertionSuccess() : AssertionFailure() << levels << " levels reported";
         }},
        {"GPU thread priority 8",
         {Message::SetGpuThreadPriorityRange},
         [](MisuseTest& t) { return codeIs(deviceAs<IDXGIDevice>(t)->SetGPUThreadPriority(8), E_INVALIDARG); }},
        {"context state: unknown flags",
         {Message::CreateDeviceContextStateFlags},
         [](MisuseTest& t) {
             const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
             ID3DDeviceContextState* state = nullptr;
             return codeIs(deviceAs<ID3D11Device1>(t)->CreateDeviceContextState(
                               0x100, &level, 1, D3D11_SDK_VERSION, __uuidof(ID3D11Device1), nullptr, &state),
                           E_INVALIDARG);
         }},
    };
}

}  // namespace

INSTANTIATE_MISUSE_ROWS(Validation, creationCases());
INSTANTIATE_MISUSE_ROWS(DeviceAndQueries, deviceAndQueryCases());
INSTANTIATE_MISUSE_ROWS(ViewsAndMaps, viewAndMapCases());

}  // namespace d3d11_test::misuse
