// The misuse table: invalid calls of every kind a client program can make, one row each, with
// the documented result the call must have (its return code, or the state Get* calls read back)
// and the catalogue row of the message a debug device reports for it. The rows are built in
// several files by area and instantiated into one parameterised suite, so each row runs alone
// (--gtest_filter='*MisuseTable*<row name>'); a second instantiation runs every row on a device
// without the debug flag, where the result must be the same and nothing is printed.
//
// This header holds the fixture (a device with one valid object of each kind to misuse) and
// the functions that turn a call into a check of its documented result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "d3d11/debug/message_catalogue.h"
#include "d3d11_fixture.h"

namespace d3d11_test::misuse {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

constexpr UINT kBytes = 64;
constexpr UINT kSize = 4;
const Rgba8 kBlue{0, 0, 255, 255};

class MisuseTest;
using Check = std::function<AssertionResult(MisuseTest&)>;

using platform::d3d11::Message;

// A row: its name, the catalogue rows of the messages a debug device reports for it, in order
// (none for a valid call), and the check of its documented result.
struct Misuse {
    const char* name;
    std::vector<Message> messages;
    Check check;
};

inline AssertionResult codeIs(HRESULT actual, HRESULT expected) {
    if (actual == expected) return AssertionSuccess();
    return AssertionFailure() << "returned 0x" << std::hex << std::uint32_t(actual) << ", expected 0x"
                              << std::uint32_t(expected);
}

// A creation call given an out-pointer that holds garbage: the code must be the expected one
// and the out-pointer null afterwards.
inline AssertionResult rejects(HRESULT expected, const std::function<HRESULT(void**)>& create) {
    void* const garbage = reinterpret_cast<void*>(std::uintptr_t(0xBAD0));
    void* out = garbage;
    const HRESULT actual = create(&out);
    if (out && out != garbage) static_cast<IUnknown*>(out)->Release();
    if (actual != expected) return codeIs(actual, expected);
    if (out) return AssertionFailure() << "the out-pointer was not nulled";
    return AssertionSuccess();
}

template <typename Interface>
inline AssertionResult isNull(Interface* bound) {
    if (!bound) return AssertionSuccess();
    bound->Release();
    return AssertionFailure() << "a binding is still in place";
}

template <typename Interface>
inline AssertionResult is(Interface* bound, Interface* expected) {
    if (bound) bound->Release();
    if (bound == expected) return AssertionSuccess();
    return AssertionFailure() << "the slot holds another object than expected";
}

inline D3D11_BUFFER_DESC bufferDesc(UINT size, UINT bind, D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpu = 0) {
    return D3D11_BUFFER_DESC{size, usage, bind, cpu, 0, 0};
}

inline D3D11_TEXTURE2D_DESC texture2D(UINT width, UINT height, DXGI_FORMAT format, UINT bind,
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

const std::vector<std::uint8_t> kData(16384 * 4, 0x5A);

class MisuseTest : public D3D11Test {
public:
    using D3D11Test::compile;
    using D3D11Test::context;
    using D3D11Test::createBuffer;
    using D3D11Test::createTexture;
    using D3D11Test::device;
    using D3D11Test::textureDesc;

    void SetUp() override {
        D3D11Test::SetUp();
        vertexBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, kBytes, kData.data());
        indexBuffer = createBuffer(D3D11_BIND_INDEX_BUFFER, kBytes, kData.data());
        constantBuffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, kData.data());
        immutableBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, kBytes, kData.data(), D3D11_USAGE_IMMUTABLE);
        stagingBuffer = buffer(bufferDesc(kBytes, 0, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE));
        readOnlyStaging = buffer(bufferDesc(kBytes, 0, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ));
        texture = createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM,
                                          D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
        sampledOnly = createTexture(
            texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, 0, 3));
        stagingTexture = createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM, 0, D3D11_USAGE_STAGING,
                                                 D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE));
        depthTexture = createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R24G8_TYPELESS,
                                               D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE));
        view = createShaderResourceView(texture.get());
        target = createRenderTargetView(texture.get());
        depth = createDepthStencilView(depthTexture.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
        sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
        vertexCode = compile(kPassThroughVertexShader, "vs_5_0");
        pixelCode = compile("float4 main() : SV_Target { return float4(1, 0, 0, 1); }", "ps_5_0");
        ID3D11VertexShader* rawVertex = nullptr;
        ASSERT_EQ(device->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, &rawVertex), S_OK);
        vertexStage = ComRef<ID3D11VertexShader>::adopt(rawVertex);
        pixelStage = pixelShader("float4 main() : SV_Target { return float4(1, 0, 0, 1); }");
    }

    ComRef<ID3D11Buffer> buffer(const D3D11_BUFFER_DESC& desc) {
        ID3D11Buffer* created = nullptr;
        EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &created), S_OK);
        return ComRef<ID3D11Buffer>::adopt(created);
    }

    // The bytes of a buffer, read through a STAGING copy.
    std::vector<std::uint8_t> bytesOf(ID3D11Buffer* source) {
        context->CopyResource(stagingBuffer.get(), source);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (context->Map(stagingBuffer.get(), 0, D3D11_MAP_READ, 0, &mapped) != S_OK) return {};
        const auto* bytes = static_cast<const std::uint8_t*>(mapped.pData);
        std::vector<std::uint8_t> result(bytes, bytes + kBytes);
        context->Unmap(stagingBuffer.get(), 0);
        return result;
    }

    AssertionResult bufferHolds(ID3D11Buffer* source, std::uint8_t value) {
        for (std::uint8_t byte : bytesOf(source)) {
            if (byte != value) return AssertionFailure() << "the buffer holds " << int(byte) << ", not " << int(value);
        }
        return AssertionSuccess();
    }

    // Clears the texture's target blue and binds it alone, with a viewport over it.
    void blueTarget() {
        const float blue[4] = {0, 0, 1, 1};
        context->ClearRenderTargetView(target.get(), blue);
        ID3D11RenderTargetView* targets[] = {target.get()};
        context->OMSetRenderTargets(1, targets, nullptr);
        setViewport(kSize, kSize);
    }

    // The pass-through vertex program, a red pixel program, a vertex buffer and a triangle list.
    void bindDrawPipeline() {
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ID3D11InputLayout* rawLayout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, vertexCode.data(), vertexCode.size(), &rawLayout), S_OK);
        layout = ComRef<ID3D11InputLayout>::adopt(rawLayout);
        const std::vector<Vertex> quad = fullScreenQuad();
        quadBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
        ID3D11Buffer* buffers[] = {quadBuffer.get()};
        const UINT stride = sizeof(Vertex), offset = 0;
        context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        context->IASetInputLayout(layout.get());
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(vertexStage.get(), nullptr, 0);
        context->PSSetShader(pixelStage.get(), nullptr, 0);
    }

    AssertionResult targetStaysBlue() {
        context->OMSetRenderTargets(0, nullptr, nullptr);
        for (const Rgba8& pixel : readRgba8(texture.get())) {
            if (!(pixel == kBlue)) return AssertionFailure() << "the draw wrote " << pixel;
        }
        return AssertionSuccess();
    }

    ComRef<ID3D11Buffer> boundVertexBuffer(UINT slot) {
        ID3D11Buffer* bound = nullptr;
        context->IAGetVertexBuffers(slot, 1, &bound, nullptr, nullptr);
        return ComRef<ID3D11Buffer>::adopt(bound);
    }

    ComRef<ID3D11Buffer> vertexBuffer, indexBuffer, constantBuffer, immutableBuffer, stagingBuffer, readOnlyStaging,
        quadBuffer;
    ComRef<ID3D11Texture2D> texture, sampledOnly, stagingTexture, depthTexture;
    ComRef<ID3D11ShaderResourceView> view;
    ComRef<ID3D11RenderTargetView> target;
    ComRef<ID3D11DepthStencilView> depth;
    ComRef<ID3D11SamplerState> sampler;
    ComRef<ID3D11VertexShader> vertexStage;
    ComRef<ID3D11PixelShader> pixelStage;
    ComRef<ID3D11InputLayout> layout;
    std::vector<std::uint8_t> vertexCode, pixelCode;
};

// Creation-call cases.

inline Check createBuffer(D3D11_BUFFER_DESC desc, bool withData = false, HRESULT expected = E_INVALIDARG) {
    return [=](MisuseTest& t) {
        const D3D11_SUBRESOURCE_DATA data{kData.data(), 0, 0};
        return rejects(expected, [&](void** out) {
            return t.device->CreateBuffer(&desc, withData ? &data : nullptr, reinterpret_cast<ID3D11Buffer**>(out));
        });
    };
}

inline Check createTexture(D3D11_TEXTURE2D_DESC desc, HRESULT expected = E_INVALIDARG) {
    return [=](MisuseTest& t) {
        return rejects(expected, [&](void** out) {
            return t.device->CreateTexture2D(&desc, nullptr, reinterpret_cast<ID3D11Texture2D**>(out));
        });
    };
}

using ResourceOf = std::function<ID3D11Resource*(MisuseTest&)>;
const ResourceOf kNoResource = [](MisuseTest&) -> ID3D11Resource* { return nullptr; };
const ResourceOf kTexture = [](MisuseTest& t) -> ID3D11Resource* { return t.texture.get(); };
const ResourceOf kSampledOnly = [](MisuseTest& t) -> ID3D11Resource* { return t.sampledOnly.get(); };
const ResourceOf kDepthTexture = [](MisuseTest& t) -> ID3D11Resource* { return t.depthTexture.get(); };
const ResourceOf kVertexBuffer = [](MisuseTest& t) -> ID3D11Resource* { return t.vertexBuffer.get(); };
const ResourceOf kStagingTexture = [](MisuseTest& t) -> ID3D11Resource* { return t.stagingTexture.get(); };

inline Check createSrv(ResourceOf resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc) {
    const bool hasDesc = desc != nullptr;
    const D3D11_SHADER_RESOURCE_VIEW_DESC copy = hasDesc ? *desc : D3D11_SHADER_RESOURCE_VIEW_DESC{};
    return [=](MisuseTest& t) {
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateShaderResourceView(resource(t), hasDesc ? &copy : nullptr,
                                                      reinterpret_cast<ID3D11ShaderResourceView**>(out));
        });
    };
}

inline D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc(DXGI_FORMAT format, UINT mostDetailed = 0, UINT levels = UINT(-1),
                                        D3D11_SRV_DIMENSION dimension = D3D11_SRV_DIMENSION_TEXTURE2D) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = dimension;
    desc.Texture2D.MostDetailedMip = mostDetailed;
    desc.Texture2D.MipLevels = levels;
    return desc;
}

inline Check createRtv(ResourceOf resource, DXGI_FORMAT format, UINT mipSlice = 0, bool withDesc = true) {
    return [=](MisuseTest& t) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipSlice = mipSlice;
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateRenderTargetView(resource(t), withDesc ? &desc : nullptr,
                                                    reinterpret_cast<ID3D11RenderTargetView**>(out));
        });
    };
}

inline Check createDsv(ResourceOf resource, DXGI_FORMAT format, UINT mipSlice = 0, UINT flags = 0) {
    return [=](MisuseTest& t) {
        D3D11_DEPTH_STENCIL_VIEW_DESC desc{};
        desc.Format = format;
        desc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
        desc.Flags = flags;
        desc.Texture2D.MipSlice = mipSlice;
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateDepthStencilView(resource(t), &desc, reinterpret_cast<ID3D11DepthStencilView**>(out));
        });
    };
}

inline D3D11_SAMPLER_DESC samplerDesc() {
    D3D11_SAMPLER_DESC desc{};
    desc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    desc.AddressU = desc.AddressV = desc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    desc.MaxAnisotropy = 1;
    desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
    desc.MaxLOD = D3D11_FLOAT32_MAX;
    return desc;
}

inline Check createSampler(std::function<void(D3D11_SAMPLER_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_SAMPLER_DESC desc = samplerDesc();
        change(desc);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateSamplerState(&desc, reinterpret_cast<ID3D11SamplerState**>(out));
        });
    };
}

inline Check createRasterizer(std::function<void(D3D11_RASTERIZER_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
        change(desc);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateRasterizerState(&desc, reinterpret_cast<ID3D11RasterizerState**>(out));
        });
    };
}

inline Check createBlend(std::function<void(D3D11_BLEND_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_BLEND_DESC desc{};
        desc.RenderTarget[0] = {TRUE,           D3D11_BLEND_ONE,  D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                                D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
        change(desc);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateBlendState(&desc, reinterpret_cast<ID3D11BlendState**>(out));
        });
    };
}

inline Check createDepthStencil(std::function<void(D3D11_DEPTH_STENCIL_DESC&)> change) {
    return [=](MisuseTest& t) {
        D3D11_DEPTH_STENCIL_DESC desc{};
        desc.DepthEnable = TRUE;
        desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
        desc.DepthFunc = D3D11_COMPARISON_LESS;
        desc.FrontFace = desc.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                          D3D11_COMPARISON_ALWAYS};
        change(desc);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateDepthStencilState(&desc, reinterpret_cast<ID3D11DepthStencilState**>(out));
        });
    };
}

inline Check createInputLayout(std::vector<D3D11_INPUT_ELEMENT_DESC> elements, bool nullElements = false) {
    return [=](MisuseTest& t) {
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateInputLayout(nullElements ? nullptr : elements.data(), UINT(elements.size()),
                                               t.vertexCode.data(), t.vertexCode.size(),
                                               reinterpret_cast<ID3D11InputLayout**>(out));
        });
    };
}

const D3D11_INPUT_ELEMENT_DESC kPosition{"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0};
const D3D11_INPUT_ELEMENT_DESC kTexcoord{"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0};

inline D3D11_INPUT_ELEMENT_DESC texcoordAt(UINT offset, DXGI_FORMAT format = DXGI_FORMAT_R32G32_FLOAT) {
    D3D11_INPUT_ELEMENT_DESC element = kTexcoord;
    element.AlignedByteOffset = offset;
    element.Format = format;
    return element;
}

inline Check map(std::function<ID3D11Resource*(MisuseTest&)> resource, UINT subresource, D3D11_MAP type, UINT flags = 0,
          bool nullOut = false) {
    return [=](MisuseTest& t) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        const HRESULT result = t.context->Map(resource(t), subresource, type, flags, nullOut ? nullptr : &mapped);
        if (SUCCEEDED(result)) t.context->Unmap(resource(t), subresource);
        if (!nullOut && mapped.pData) return AssertionFailure() << "a failed Map handed out memory";
        return codeIs(result, E_INVALIDARG);
    };
}

const ResourceOf kImmutableBuffer = [](MisuseTest& t) -> ID3D11Resource* { return t.immutableBuffer.get(); };
const ResourceOf kReadOnlyStaging = [](MisuseTest& t) -> ID3D11Resource* { return t.readOnlyStaging.get(); };
const ResourceOf kStagingBuffer = [](MisuseTest& t) -> ID3D11Resource* { return t.stagingBuffer.get(); };

// Context cases: the call is dropped, or its binding replaced by null, and Get* shows it.

inline Check vertexBufferDropped(std::function<void(MisuseTest&)> call, UINT slot = 0) {
    return [=](MisuseTest& t) {
        call(t);
        return isNull(t.boundVertexBuffer(slot).detach());
    };
}

// A valid vertex buffer is bound in slot 0 first; the call must leave it there.
inline Check vertexBufferKept(std::function<void(MisuseTest&)> call) {
    return [=](MisuseTest& t) {
        ID3D11Buffer* buffers[] = {t.vertexBuffer.get()};
        const UINT stride = 4, offset = 0;
        t.context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
        call(t);
        return is(t.boundVertexBuffer(0).detach(), t.vertexBuffer.get());
    };
}

inline void setVertexBuffer(MisuseTest& t, UINT slot, ID3D11Buffer* buffer, UINT stride = 4, UINT count = 1) {
    std::vector<ID3D11Buffer*> buffers(count, buffer);
    std::vector<UINT> strides(count, stride), offsets(count, 0);
    t.context->IASetVertexBuffers(slot, count, buffers.data(), strides.data(), offsets.data());
}

inline Check constantBufferDropped(std::function<void(MisuseTest&)> call, UINT slot = 0) {
    return [=](MisuseTest& t) {
        call(t);
        ID3D11Buffer* bound = nullptr;
        t.context->VSGetConstantBuffers(slot, 1, &bound);
        if (!bound) t.context->PSGetConstantBuffers(slot, 1, &bound);
        return isNull(bound);
    };
}

inline Check resourceKept(std::function<void(MisuseTest&)> call) {
    return [=](MisuseTest& t) {
        ID3D11ShaderResourceView* views[] = {t.view.get()};
        t.context->PSSetShaderResources(0, 1, views);
        call(t);
        ID3D11ShaderResourceView* bound = nullptr;
        t.context->PSGetShaderResources(0, 1, &bound);
        return is(bound, t.view.get());
    };
}

inline Check topologyKept(D3D11_PRIMITIVE_TOPOLOGY invalid) {
    return [=](MisuseTest& t) {
        t.context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
        t.context->IASetPrimitiveTopology(invalid);
        D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
        t.context->IAGetPrimitiveTopology(&topology);
        if (topology == D3D11_PRIMITIVE_TOPOLOGY_LINELIST) return AssertionSuccess();
        return AssertionFailure() << "the topology became " << int(topology);
    };
}

inline Check drawDropped(std::function<void(MisuseTest&)> bind, std::function<void(MisuseTest&)> draw) {
    return [=](MisuseTest& t) {
        t.blueTarget();
        bind(t);
        draw(t);
        return t.targetStaysBlue();
    };
}

inline void nothing(MisuseTest&) {}
inline void drawPipeline(MisuseTest& t) { t.bindDrawPipeline(); }

inline Check bufferUnchanged(std::function<void(MisuseTest&)> call, std::function<ID3D11Buffer*(MisuseTest&)> which) {
    return [=](MisuseTest& t) {
        call(t);
        return t.bufferHolds(which(t), 0x5A);
    };
}

inline ID3D11Buffer* theVertexBuffer(MisuseTest& t) { return t.vertexBuffer.get(); }
inline ID3D11Buffer* theImmutableBuffer(MisuseTest& t) { return t.immutableBuffer.get(); }

// One row of the table on a debug device, and on a device created without the debug flag.
class MisuseTable : public MisuseTest, public ::testing::WithParamInterface<Misuse> {};
class SilentMisuseTable : public MisuseTable {
protected:
    UINT deviceCreationFlags() const override { return 0; }
};

// The row's name as a test name: letters and digits, the rest as underscores.
std::string rowName(const ::testing::TestParamInfo<Misuse>& row);
inline void PrintTo(const Misuse& row, std::ostream* out) { *out << row.name; }

}  // namespace d3d11_test::misuse

// Instantiates the rows of one area into the table, on both devices.
#define INSTANTIATE_MISUSE_ROWS(area, rows)                                          \
    INSTANTIATE_TEST_SUITE_P(area, MisuseTable, ::testing::ValuesIn(rows), rowName); \
    INSTANTIATE_TEST_SUITE_P(area, SilentMisuseTable, ::testing::ValuesIn(rows), rowName)
