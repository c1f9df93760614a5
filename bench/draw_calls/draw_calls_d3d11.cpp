// The draw-call benchmark's Direct3D 11 side: a Windows program, written as one is written for
// Windows, that draws the frames of draw_work.h through ID3D11DeviceContext and reads back one
// texel at the end of each. The ranges variant needs ID3D11DeviceContext1's constant-buffer
// offsets; where the device does not report them (D3D11_FEATURE_D3D11_OPTIONS) the variant says
// it is not served instead of measuring something else.
//
//   ./draw_calls_d3d11 [--draws=100,1000,10000] [--variants=plain,instanced,ranges] [--frames=N]
#include <windows.h>
#include <d3d11_1.h>
#include <d3dcompiler.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw_work.h"

namespace {

const char kShaderSource[] = R"(
cbuffer DrawConstants : register(b0)
{
    float4 placement; // offset.xy, scale, instance step
    float4 tint;
};
Texture2D colourMap : register(t0);
SamplerState pointSampler : register(s0);

struct Varyings
{
    float4 position : SV_Position;
    float2 uv : TEXCOORD0;
};

Varyings vertexMain(uint vertex : SV_VertexID, uint instance : SV_InstanceID)
{
    // Clockwise, the front face of the default rasterizer state.
    float2 corner = float2(vertex >> 1, vertex & 1);
    float2 cell = float2(instance & 1, instance >> 1);
    Varyings output;
    output.position = float4(placement.xy + cell * placement.w + corner * placement.z, 0.0, 1.0);
    output.uv = corner;
    return output;
}

float4 pixelMain(Varyings input) : SV_Target
{
    return colourMap.Sample(pointSampler, input.uv) * tint;
}
)";

template <typename T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

struct Renderer {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ID3D11DeviceContext1* context1 = nullptr;
    ID3D11Texture2D* target = nullptr;
    ID3D11RenderTargetView* targetView = nullptr;
    ID3D11Texture2D* readback = nullptr;
    ID3D11Texture2D* picture = nullptr;
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    ID3D11Buffer* drawConstants = nullptr;
    ID3D11Buffer* rangeConstants = nullptr;
    ID3D11ShaderResourceView* textures[draw_work::kTextureCount] = {};
    ID3D11BlendState* blendStates[2] = {};
    ID3D11SamplerState* sampler = nullptr;
    bool constantBufferOffsetting = false;

    ~Renderer() {
        for (auto*& view : textures) release(view);
        for (auto*& state : blendStates) release(state);
        release(sampler);
        release(rangeConstants);
        release(drawConstants);
        release(pixelShader);
        release(vertexShader);
        release(picture);
        release(readback);
        release(targetView);
        release(target);
        release(context1);
        release(context);
        release(device);
    }
};

ID3DBlob* compile(const char* entry, const char* target) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT hr = D3DCompile(kShaderSource, sizeof(kShaderSource) - 1, "draw_calls.hlsl", nullptr, nullptr, entry,
                                  target, D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &errors);
    if (FAILED(hr) && errors) std::fprintf(stderr, "%s\n", static_cast<const char*>(errors->GetBufferPointer()));
    release(errors);
    return SUCCEEDED(hr) ? code : nullptr;
}

HRESULT createTargets(Renderer& r) {
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = draw_work::kTargetSize;
    desc.Height = draw_work::kTargetSize;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    HRESULT hr = r.device->CreateTexture2D(&desc, nullptr, &r.target);
    if (FAILED(hr)) return hr;
    hr = r.device->CreateRenderTargetView(r.target, nullptr, &r.targetView);
    if (FAILED(hr)) return hr;

    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    hr = r.device->CreateTexture2D(&desc, nullptr, &r.picture);
    if (FAILED(hr)) return hr;
    desc.Width = 1;
    desc.Height = 1;
    return r.device->CreateTexture2D(&desc, nullptr, &r.readback);
}

HRESULT createPipeline(Renderer& r) {
    ID3DBlob* vertexCode = compile("vertexMain", "vs_5_0");
    ID3DBlob* pixelCode = compile("pixelMain", "ps_5_0");
    HRESULT hr = vertexCode && pixelCode ? S_OK : E_FAIL;
    if (SUCCEEDED(hr)) {
        hr = r.device->CreateVertexShader(vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), nullptr,
                                          &r.vertexShader);
    }
    if (SUCCEEDED(hr)) {
        hr = r.device->CreatePixelShader(pixelCode->GetBufferPointer(), pixelCode->GetBufferSize(), nullptr,
                                         &r.pixelShader);
    }
    release(vertexCode);
    release(pixelCode);
    if (FAILED(hr)) return hr;

    D3D11_BUFFER_DESC constants = {};
    constants.ByteWidth = sizeof(draw_work::DrawConstants);
    constants.Usage = D3D11_USAGE_DYNAMIC;
    constants.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    constants.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    hr = r.device->CreateBuffer(&constants, nullptr, &r.drawConstants);
    if (FAILED(hr)) return hr;
    constants.ByteWidth = draw_work::kRangeBytes * draw_work::kRangesPerBuffer;
    hr = r.device->CreateBuffer(&constants, nullptr, &r.rangeConstants);
    if (FAILED(hr)) return hr;

    for (int t = 0; t < draw_work::kTextureCount; ++t) {
        std::vector<UINT> texels(draw_work::kTextureSize * draw_work::kTextureSize, draw_work::textureColour(t));
        // A dark texel in one corner, so that a texture drawn upside down shows.
        texels[0] = 0xff000000u;
        D3D11_TEXTURE2D_DESC desc = {};
        desc.Width = draw_work::kTextureSize;
        desc.Height = draw_work::kTextureSize;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        desc.Usage = D3D11_USAGE_IMMUTABLE;
        desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
        const D3D11_SUBRESOURCE_DATA data = {texels.data(), draw_work::kTextureSize * sizeof(UINT), 0};
        ID3D11Texture2D* texture = nullptr;
        hr = r.device->CreateTexture2D(&desc, &data, &texture);
        if (SUCCEEDED(hr)) hr = r.device->CreateShaderResourceView(texture, nullptr, &r.textures[t]);
        release(texture);
        if (FAILED(hr)) return hr;
    }

    D3D11_BLEND_DESC blend = {};
    blend.RenderTarget[0].BlendEnable = TRUE;
    blend.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
    blend.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    blend.RenderTarget[0].BlendOp = D3D11_BLEND_OP_ADD;
    blend.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
    blend.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
    blend.RenderTarget[0].BlendOpAlpha = D3D11_BLEND_OP_ADD;
    blend.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    hr = r.device->CreateBlendState(&blend, &r.blendStates[0]);
    if (FAILED(hr)) return hr;
    blend.RenderTarget[0].SrcBlend = D3D11_BLEND_ONE;
    blend.RenderTarget[0].DestBlend = D3D11_BLEND_ONE;
    hr = r.device->CreateBlendState(&blend, &r.blendStates[1]);
    if (FAILED(hr)) return hr;

    D3D11_SAMPLER_DESC sampler = {};
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    sampler.AddressU = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampler.AddressV = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampler.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
    sampler.MaxLOD = D3D11_FLOAT32_MAX;
    return r.device->CreateSamplerState(&sampler, &r.sampler);
}

void beginFrame(Renderer& r, ID3D11Buffer* constants) {
    const float background[4] = {0.1f, 0.1f, 0.15f, 1.0f};
    const D3D11_VIEWPORT viewport = {0.0f, 0.0f, float(draw_work::kTargetSize), float(draw_work::kTargetSize), 0.0f, 1.0f};
    r.context->OMSetRenderTargets(1, &r.targetView, nullptr);
    r.context->RSSetViewports(1, &viewport);
    r.context->ClearRenderTargetView(r.targetView, background);
    r.context->IASetInputLayout(nullptr);
    r.context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    r.context->VSSetShader(r.vertexShader, nullptr, 0);
    r.context->PSSetShader(r.pixelShader, nullptr, 0);
    r.context->PSSetSamplers(0, 1, &r.sampler);
    if (constants) {
        r.context->VSSetConstantBuffers(0, 1, &constants);
        r.context->PSSetConstantBuffers(0, 1, &constants);
    }
}

// The frame ends when its last texel can be read: the copy and the Map wait for the draws.
void endFrame(Renderer& r) {
    const D3D11_BOX texel = {0, 0, 0, 1, 1, 1};
    r.context->CopySubresourceRegion(r.readback, 0, 0, 0, 0, r.target, 0, &texel);
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    if (SUCCEEDED(r.context->Map(r.readback, 0, D3D11_MAP_READ, 0, &mapped))) r.context->Unmap(r.readback, 0);
}

void writeConstants(Renderer& r, int draw) {
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    if (FAILED(r.context->Map(r.drawConstants, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) return;
    const draw_work::DrawConstants constants = draw_work::constantsOf(draw);
    std::memcpy(mapped.pData, &constants, sizeof(constants));
    r.context->Unmap(r.drawConstants, 0);
}

void bindTextureAndBlend(Renderer& r, int draw) {
    r.context->PSSetShaderResources(0, 1, &r.textures[draw_work::textureOf(draw)]);
    r.context->OMSetBlendState(r.blendStates[draw_work::blendOf(draw)], nullptr, 0xffffffffu);
}

void plainFrame(Renderer& r, int draws, UINT instances) {
    beginFrame(r, r.drawConstants);
    for (int draw = 0; draw < draws; ++draw) {
        writeConstants(r, draw);
        bindTextureAndBlend(r, draw);
        if (instances == 1) {
            r.context->Draw(4, 0);
        } else {
            r.context->DrawInstanced(4, instances, 0, 0);
        }
    }
    endFrame(r);
}

// Each Map of the large buffer holds the constants of the next 256 draws; every draw binds its
// 16 constants of it to both stages.
void rangesFrame(Renderer& r, int draws) {
    beginFrame(r, nullptr);
    for (int first = 0; first < draws; first += draw_work::kRangesPerBuffer) {
        D3D11_MAPPED_SUBRESOURCE mapped = {};
        if (FAILED(r.context->Map(r.rangeConstants, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) return;
        const int last = std::min(draws, first + draw_work::kRangesPerBuffer);
        for (int draw = first; draw < last; ++draw) {
            const draw_work::DrawConstants constants = draw_work::constantsOf(draw);
            std::memcpy(static_cast<char*>(mapped.pData) + (draw - first) * draw_work::kRangeBytes, &constants,
                        sizeof(constants));
        }
        r.context->Unmap(r.rangeConstants, 0);
        for (int draw = first; draw < last; ++draw) {
            const UINT firstConstant = UINT(draw - first) * (draw_work::kRangeBytes / 16);
            const UINT constantCount = draw_work::kRangeBytes / 16;
            r.context1->VSSetConstantBuffers1(0, 1, &r.rangeConstants, &firstConstant, &constantCount);
            r.context1->PSSetConstantBuffers1(0, 1, &r.rangeConstants, &firstConstant, &constantCount);
            bindTextureAndBlend(r, draw);
            r.context->Draw(4, 0);
        }
    }
    endFrame(r);
}

void writePicture(Renderer& r, const std::string& path) {
    r.context->CopyResource(r.picture, r.target);
    D3D11_MAPPED_SUBRESOURCE mapped = {};
    if (FAILED(r.context->Map(r.picture, 0, D3D11_MAP_READ, 0, &mapped))) return;
    std::vector<unsigned char> rgba(std::size_t(draw_work::kTargetSize) * draw_work::kTargetSize * 4);
    for (int row = 0; row < draw_work::kTargetSize; ++row) {
        std::memcpy(rgba.data() + std::size_t(row) * draw_work::kTargetSize * 4,
                    static_cast<const unsigned char*>(mapped.pData) + std::size_t(row) * mapped.RowPitch,
                    std::size_t(draw_work::kTargetSize) * 4);
    }
    r.context->Unmap(r.picture, 0);
    draw_work::writePicture(path, rgba.data(), draw_work::kTargetSize, draw_work::kTargetSize);
}

}  // namespace

int main(int argc, char** argv) {
    draw_work::Options options;
    if (!draw_work::parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: draw_calls_d3d11 [--draws=a,b,c] [--variants=plain,instanced,ranges] "
                             "[--frames=N] [--warmup=N] [--pictures=prefix]\n");
        return 2;
    }
    Renderer r;
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};
    HRESULT hr = D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, ARRAYSIZE(levels),
                                   D3D11_SDK_VERSION, &r.device, nullptr, &r.context);
    if (SUCCEEDED(hr)) hr = createTargets(r);
    if (SUCCEEDED(hr)) hr = createPipeline(r);
    if (FAILED(hr)) {
        std::fprintf(stderr, "draw_calls_d3d11: setting up failed (0x%08x)\n", unsigned(hr));
        return 1;
    }
    D3D11_FEATURE_DATA_D3D11_OPTIONS features = {};
    if (SUCCEEDED(r.device->CheckFeatureSupport(D3D11_FEATURE_D3D11_OPTIONS, &features, sizeof(features))) &&
        features.ConstantBufferOffsetting) {
        r.constantBufferOffsetting =
            SUCCEEDED(r.context->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&r.context1)));
    }

    for (const std::string& variant : options.variants) {
        if (variant == "ranges" && !r.constantBufferOffsetting) {
            draw_work::reportUnserved(variant);
            continue;
        }
        for (const int draws : options.drawCounts) {
            auto frame = [&] {
                if (variant == "plain") plainFrame(r, draws, 1);
                if (variant == "instanced") plainFrame(r, draws, draw_work::kInstances);
                if (variant == "ranges") rangesFrame(r, draws);
            };
            if (variant != "plain" && variant != "instanced" && variant != "ranges") {
                std::fprintf(stderr, "draw_calls_d3d11: no variant %s\n", variant.c_str());
                return 2;
            }
            draw_work::measure(options, variant, draws, frame);
        }
        if (!options.picturePrefix.empty()) writePicture(r, options.picturePrefix + "_" + variant + ".ppm");
    }
    return 0;
}
