// Rows of the misuse table (see misuse_checks.h): invalid calls of every kind a client program
// can make. Each row checks the documented return code (and that a creation call nulled its
// out-pointer) or, for a call that returns nothing, the state the Get* calls read back
// afterwards, and names the message a debug device reports. The table runs under
// AddressSanitizer and UndefinedBehaviorSanitizer as well, so no row may touch memory it does not
// own or load an enumeration outside its range.
#include <d3d11_1.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "misuse_checks.h"

namespace d3d11_test::misuse {
namespace {

const std::vector<Misuse>& misuses() {
    static const std::vector<Misuse> table = {
        // CreateBuffer.
        {"buffer: null description", {Message::CreateBufferNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateBuffer(nullptr, nullptr, reinterpret_cast<ID3D11Buffer**>(out));
             });
         }},
        {"buffer: zero size", {Message::CreateBufferZeroWidth}, createBuffer(bufferDesc(0, D3D11_BIND_VERTEX_BUFFER))},
        {"buffer: 0xFFFFFFFF bytes", {Message::CreateBufferTooLarge},
         createBuffer(bufferDesc(0xFFFFFFFFu, D3D11_BIND_VERTEX_BUFFER))},
        {"buffer: one byte past the largest resource", {Message::CreateBufferTooLarge},
         createBuffer(bufferDesc(0x80000001u, D3D11_BIND_VERTEX_BUFFER))},
        {"buffer: unknown bind flag", {Message::CreateBufferUnknownBindFlags}, createBuffer(bufferDesc(16, 0x10000))},
        {"buffer: depth-stencil binding", {Message::CreateBufferUnknownBindFlags},
         createBuffer(bufferDesc(16, D3D11_BIND_DEPTH_STENCIL))},
        {"buffer: constant buffer of 20 bytes", {Message::CreateBufferConstantWidth},
         createBuffer(bufferDesc(20, D3D11_BIND_CONSTANT_BUFFER))},
        {"buffer: constant buffer over 64 KiB", {Message::CreateBufferConstantWidth},
         createBuffer(bufferDesc(65536 + 16, D3D11_BIND_CONSTANT_BUFFER))},
        {"buffer: constant buffer also a vertex buffer", {Message::CreateBufferConstantBindingCombined},
         createBuffer(bufferDesc(16, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER))},
        {"buffer: immutable without data", {Message::CreateResourceImmutableWithoutData},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_IMMUTABLE))},
        {"buffer: immutable with CPU access", {Message::CreateResourceImmutableWithCpuAccess},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_IMMUTABLE, D3D11_CPU_ACCESS_WRITE), true)},
        {"buffer: dynamic without CPU write", {Message::CreateResourceDynamicCpuAccess},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DYNAMIC))},
        {"buffer: dynamic with CPU read", {Message::CreateResourceDynamicCpuAccess},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DYNAMIC, D3D11_CPU_ACCESS_READ))},
        {"buffer: staging with a binding", {Message::CreateResourceStagingBound},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ))},
        {"buffer: staging without CPU access", {Message::CreateResourceStagingWithoutCpuAccess},
         createBuffer(bufferDesc(16, 0, D3D11_USAGE_STAGING))},
        {"buffer: default with CPU access", {Message::CreateResourceDefaultWithCpuAccess},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DEFAULT, D3D11_CPU_ACCESS_WRITE))},
        {"buffer: usage 999", {Message::CreateResourceUnknownUsage},
         createBuffer(bufferDesc(16, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE(999)))},
        {"buffer: unknown CPU access bits", {Message::CreateResourceUnknownCpuAccess},
         createBuffer(bufferDesc(16, 0, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ | 0x1))},
        {"buffer: structured with stride 0", {Message::CreateBufferStructureStride},
         [](MisuseTest& t) {
             D3D11_BUFFER_DESC desc = bufferDesc(64, D3D11_BIND_SHADER_RESOURCE);
             desc.MiscFlags = D3D11_RESOURCE_MISC_BUFFER_STRUCTURED;
             return createBuffer(desc)(t);
         }},
        {"buffer: structured stride not dividing the size", {Message::CreateBufferStructureStride},
         [](MisuseTest& t) {
             D3D11_BUFFER_DESC desc = bufferDesc(64, D3D11_BIND_SHADER_RESOURCE);
             desc.MiscFlags = D3D11_RESOURCE_MISC_BUFFER_STRUCTURED;
             desc.StructureByteStride = 12;
             return createBuffer(desc)(t);
         }},
        {"buffer: initial data without memory", {Message::CreateBufferNullInitialMemory},
         [](MisuseTest& t) {
             const D3D11_BUFFER_DESC desc = bufferDesc(16, D3D11_BIND_VERTEX_BUFFER);
             const D3D11_SUBRESOURCE_DATA data{nullptr, 0, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateBuffer(&desc, &data, reinterpret_cast<ID3D11Buffer**>(out));
             });
         }},

        // CreateTexture2D.
        {"texture: null description", {Message::CreateTexture2DNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateTexture2D(nullptr, nullptr, reinterpret_cast<ID3D11Texture2D**>(out));
             });
         }},
        {"texture: zero width", {Message::CreateTexture2DDimensions},
         createTexture(texture2D(0, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: zero height", {Message::CreateTexture2DDimensions},
         createTexture(texture2D(4, 0, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: width 16385", {Message::CreateTexture2DDimensions},
         createTexture(texture2D(16385, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: height 0xFFFFFFFF", {Message::CreateTexture2DDimensions},
         createTexture(texture2D(4, 0xFFFFFFFFu, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: 16384 x 16384 of 16-byte texels, past the largest resource", {Message::CreateTextureTooLarge2D},
         createTexture(texture2D(16384, 16384, DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: array size 0", {Message::CreateTexture2DArraySize},
         [](MisuseTest& t) {
             D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             desc.ArraySize = 0;
             return createTexture(desc)(t);
         }},
        {"texture: more levels than the chain", {Message::CreateTextureMipLevels2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT, 0, 4))},
        {"texture: sample count 0", {Message::CreateTexture2DSampleCount},
         [](MisuseTest& t) {
             D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             desc.SampleDesc.Count = 0;
             return createTexture(desc)(t);
         }},
        {"texture: one sample of quality 1", {Message::CreateTexture2DSampleQuality},
         [](MisuseTest& t) {
             D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             desc.SampleDesc.Quality = 1;
             return createTexture(desc)(t);
         }},
        {"texture: unknown format", {Message::CreateTexture2DUnsupportedFormat},
         createTexture(texture2D(4, 4, DXGI_FORMAT_UNKNOWN, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: format 999", {Message::CreateTexture2DUnsupportedFormat},
         createTexture(texture2D(4, 4, DXGI_FORMAT(999), D3D11_BIND_SHADER_RESOURCE))},
        {"texture: block-compressed width 6", {Message::CreateTextureBlockAlignment2D},
         createTexture(texture2D(6, 8, DXGI_FORMAT_BC1_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"texture: depth and render target at once", {Message::CreateTextureDepthWithRenderTarget2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_RENDER_TARGET))},
        {"texture: colour format bound as depth", {Message::CreateTextureDepthFormat2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_DEPTH_STENCIL))},
        {"texture: block-compressed render target", {Message::CreateTextureRenderTargetFormat2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_BC1_UNORM, D3D11_BIND_RENDER_TARGET))},
        {"texture: constant-buffer binding", {Message::CreateTextureUnknownBindFlags2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_CONSTANT_BUFFER))},
        {"texture: mip generation without render target", {Message::CreateTextureGenerateMipsBindings},
         [](MisuseTest& t) {
             D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             desc.MipLevels = 0;
             desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
             return createTexture(desc)(t);
         }},
        {"texture: usage 999", {Message::CreateResourceUnknownUsage},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE(999)))},
        {"texture: dynamic with two levels", {Message::CreateTextureDynamicMipLevels2D},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DYNAMIC,
                                 D3D11_CPU_ACCESS_WRITE, 2))},
        {"texture: staging with a binding", {Message::CreateResourceStagingBound},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_STAGING,
                                 D3D11_CPU_ACCESS_READ))},
        {"texture: immutable without data", {Message::CreateResourceImmutableWithoutData},
         createTexture(texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_IMMUTABLE))},
        {"texture: initial data without memory", {Message::CreateTextureNullInitialMemory2D},
         [](MisuseTest& t) {
             const D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             const D3D11_SUBRESOURCE_DATA data{nullptr, 16, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateTexture2D(&desc, &data, reinterpret_cast<ID3D11Texture2D**>(out));
             });
         }},
        {"texture: initial rows shorter than the width", {Message::CreateTextureInitialRowPitch2D},
         [](MisuseTest& t) {
             const D3D11_TEXTURE2D_DESC desc = texture2D(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
             const D3D11_SUBRESOURCE_DATA data{kData.data(), 15, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateTexture2D(&desc, &data, reinterpret_cast<ID3D11Texture2D**>(out));
             });
         }},

        // Views.
        {"SRV: null resource", {Message::ViewNullResourceSrv}, createSrv(kNoResource, nullptr)},
        {"SRV: buffer without the shader-resource binding", {Message::ViewResourceUnboundSrv},
         createSrv(kVertexBuffer, nullptr)},
        {"SRV: texture without the shader-resource binding", {Message::ViewResourceUnboundSrv},
         createSrv(kStagingTexture, nullptr)},
        {"SRV: format of another family", {Message::ViewFormatFamilySrv},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R32_FLOAT);
             return createSrv(kTexture, &desc)(t);
         }},
        {"SRV: typeless format", {Message::ViewTypelessFormatSrv},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_TYPELESS);
             return createSrv(kTexture, &desc)(t);
         }},
        {"SRV: depth texture read through a depth format", {Message::ViewFormatUseSrv},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_D24_UNORM_S8_UINT);
             return createSrv(kDepthTexture, &desc)(t);
         }},
        {"SRV: most detailed level past the chain", {Message::ViewMostDetailedMipRange},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM, 3);
             return createSrv(kSampledOnly, &desc)(t);
         }},
        {"SRV: zero levels", {Message::ViewMipLevelsRange},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM, 0, 0);
             return createSrv(kSampledOnly, &desc)(t);
         }},
        {"SRV: levels one past the chain", {Message::ViewMipLevelsRange},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM, 1, 3);
             return createSrv(kSampledOnly, &desc)(t);
         }},
        {"SRV: level count that wraps", {Message::ViewMipLevelsRange},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM, 2, 0xFFFFFFFEu);
             return createSrv(kSampledOnly, &desc)(t);
         }},
        {"SRV: 3D dimension on a 2D texture", {Message::ViewDimensionMismatch},
         [](MisuseTest& t) {
             const auto desc = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM, 0, 1, D3D11_SRV_DIMENSION_TEXTURE3D);
             return createSrv(kTexture, &desc)(t);
         }},
        {"RTV: null resource", {Message::ViewNullResourceRtv}, createRtv(kNoResource, DXGI_FORMAT_R8G8B8A8_UNORM)},
        {"RTV: texture without the render-target binding", {Message::ViewResourceUnboundRtv},
         createRtv(kSampledOnly, DXGI_FORMAT_R8G8B8A8_UNORM)},
        {"RTV: buffer without the render-target binding", {Message::ViewResourceUnboundRtv},
         createRtv(kVertexBuffer, DXGI_FORMAT_R32_FLOAT, 0, false)},
        {"RTV: format of another family", {Message::ViewFormatFamilyRtv}, createRtv(kTexture, DXGI_FORMAT_R32_FLOAT)},
        {"RTV: depth format", {Message::ViewFormatFamilyRtv}, createRtv(kTexture, DXGI_FORMAT_D24_UNORM_S8_UINT)},
        {"RTV: level past the chain", {Message::ViewMipSliceRange}, createRtv(kTexture, DXGI_FORMAT_R8G8B8A8_UNORM, 1)},
        {"RTV: level 0xFFFFFFFF", {Message::ViewMipSliceRange},
         createRtv(kTexture, DXGI_FORMAT_R8G8B8A8_UNORM, 0xFFFFFFFFu)},
        {"DSV: null resource", {Message::ViewNullResourceDsv}, createDsv(kNoResource, DXGI_FORMAT_D24_UNORM_S8_UINT)},
        {"DSV: texture without the depth binding", {Message::ViewResourceUnboundDsv},
         createDsv(kTexture, DXGI_FORMAT_D24_UNORM_S8_UINT)},
        {"DSV: buffer", {Message::ViewResourceUnboundDsv}, createDsv(kVertexBuffer, DXGI_FORMAT_D32_FLOAT)},
        {"DSV: colour format of the family", {Message::ViewFormatUseDsv},
         createDsv(kDepthTexture, DXGI_FORMAT_R24_UNORM_X8_TYPELESS)},
        {"DSV: depth format of another family", {Message::ViewFormatFamilyDsv},
         createDsv(kDepthTexture, DXGI_FORMAT_D32_FLOAT)},
        {"DSV: level past the chain", {Message::ViewMipSliceRange},
         createDsv(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 1)},
        {"DSV: unknown flags", {Message::CreateDepthStencilViewUnknownFlags},
         createDsv(kDepthTexture, DXGI_FORMAT_D24_UNORM_S8_UINT, 0, 0x4)},

        // State objects.
        {"sampler: null description", {Message::CreateSamplerStateNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateSamplerState(nullptr, reinterpret_cast<ID3D11SamplerState**>(out));
             });
         }},
        {"sampler: filter 0x12345", {Message::CreateSamplerStateFilter},
         createSampler([](D3D11_SAMPLER_DESC& d) { d.Filter = D3D11_FILTER(0x12345); })},
        {"sampler: address mode 0", {Message::CreateSamplerStateAddressU},
         createSampler([](D3D11_SAMPLER_DESC& d) { d.AddressU = D3D11_TEXTURE_ADDRESS_MODE(0); })},
        {"sampler: address mode 999", {Message::CreateSamplerStateAddressW},
         createSampler([](D3D11_SAMPLER_DESC& d) { d.AddressW = D3D11_TEXTURE_ADDRESS_MODE(999); })},
        {"sampler: anisotropy 17", {Message::CreateSamplerStateMaxAnisotropy},
         createSampler([](D3D11_SAMPLER_DESC& d) {
             d.Filter = D3D11_FILTER_ANISOTROPIC;
             d.MaxAnisotropy = 17;
         })},
        {"sampler: comparison function 999", {Message::CreateSamplerStateComparisonFunc},
         createSampler([](D3D11_SAMPLER_DESC& d) {
             d.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR;
             d.ComparisonFunc = D3D11_COMPARISON_FUNC(999);
         })},
        {"sampler: level-of-detail bias 16", {Message::CreateSamplerStateMipLodBias},
         createSampler([](D3D11_SAMPLER_DESC& d) { d.MipLODBias = 16.0f; })},
        {"rasterizer: null description", {Message::CreateRasterizerStateNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateRasterizerState(nullptr, reinterpret_cast<ID3D11RasterizerState**>(out));
             });
         }},
        {"rasterizer: fill mode 999", {Message::CreateRasterizerStateFillMode},
         createRasterizer([](D3D11_RASTERIZER_DESC& d) { d.FillMode = D3D11_FILL_MODE(999); })},
        {"rasterizer: cull mode 0", {Message::CreateRasterizerStateCullMode},
         createRasterizer([](D3D11_RASTERIZER_DESC& d) { d.CullMode = D3D11_CULL_MODE(0); })},
        {"blend: null description", {Message::CreateBlendStateNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateBlendState(nullptr, reinterpret_cast<ID3D11BlendState**>(out));
             });
         }},
        {"blend: source blend 0", {Message::CreateBlendStateSrcBlend},
         createBlend([](D3D11_BLEND_DESC& d) { d.RenderTarget[0].SrcBlend = D3D11_BLEND(0); })},
        {"blend: operation 999", {Message::CreateBlendStateBlendOp},
         createBlend([](D3D11_BLEND_DESC& d) { d.RenderTarget[0].BlendOp = D3D11_BLEND_OP(999); })},
        {"blend: write mask 0x10", {Message::CreateBlendStateWriteMask},
         createBlend([](D3D11_BLEND_DESC& d) { d.RenderTarget[0].RenderTargetWriteMask = 0x10; })},
        {"depth-stencil: null description", {Message::CreateDepthStencilStateNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateDepthStencilState(nullptr, reinterpret_cast<ID3D11DepthStencilState**>(out));
             });
         }},
        {"depth-stencil: depth function 999", {Message::CreateDepthStencilStateDepthFunc},
         createDepthStencil([](D3D11_DEPTH_STENCIL_DESC& d) { d.DepthFunc = D3D11_COMPARISON_FUNC(999); })},
        {"depth-stencil: write mask 2", {Message::CreateDepthStencilStateWriteMask},
         createDepthStencil([](D3D11_DEPTH_STENCIL_DESC& d) { d.DepthWriteMask = D3D11_DEPTH_WRITE_MASK(2); })},

        // Shaders and input layouts.
        {"vertex shader: null bytecode", {Message::CreateShaderNoBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateVertexShader(nullptr, 16, nullptr, reinterpret_cast<ID3D11VertexShader**>(out));
             });
         }},
        {"vertex shader: zero length", {Message::CreateShaderNoBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateVertexShader(t.vertexCode.data(), 0, nullptr,
                                                     reinterpret_cast<ID3D11VertexShader**>(out));
             });
         }},
        {"vertex shader: truncated bytecode", {Message::CreateShaderInvalidBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateVertexShader(t.vertexCode.data(), t.vertexCode.size() / 2, nullptr,
                                                     reinterpret_cast<ID3D11VertexShader**>(out));
             });
         }},
        {"vertex shader: garbage bytes", {Message::CreateShaderInvalidBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateVertexShader(kData.data(), 256, nullptr,
                                                     reinterpret_cast<ID3D11VertexShader**>(out));
             });
         }},
        {"vertex shader: pixel bytecode", {Message::CreateShaderInvalidBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateVertexShader(t.pixelCode.data(), t.pixelCode.size(), nullptr,
                                                     reinterpret_cast<ID3D11VertexShader**>(out));
             });
         }},
        {"pixel shader: vertex bytecode", {Message::CreateShaderInvalidBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreatePixelShader(t.vertexCode.data(), t.vertexCode.size(), nullptr,
                                                    reinterpret_cast<ID3D11PixelShader**>(out));
             });
         }},
        {"input layout: null elements", {Message::CreateInputLayoutElementCount},
         createInputLayout({kPosition, kTexcoord}, true)},
        {"input layout: 33 elements", {Message::CreateInputLayoutElementCount},
         createInputLayout(std::vector<D3D11_INPUT_ELEMENT_DESC>(33, kPosition))},
        {"input layout: unknown format", {Message::CreateInputLayoutInvalidElement},
         createInputLayout({kPosition, texcoordAt(12, DXGI_FORMAT(999))})},
        {"input layout: misaligned offset", {Message::CreateInputLayoutInvalidElement},
         createInputLayout({kPosition, texcoordAt(13)})},
        {"input layout: offset past the vertex", {Message::CreateInputLayoutInvalidElement},
         createInputLayout({kPosition, texcoordAt(2044)})},
        {"input layout: offset that wraps", {Message::CreateInputLayoutInvalidElement},
         createInputLayout({kPosition, texcoordAt(0xFFFFFFF8u)})},
        {"input layout: input slot 32", {Message::CreateInputLayoutInvalidElement},
         [](MisuseTest& t) {
             D3D11_INPUT_ELEMENT_DESC texcoord = kTexcoord;
             texcoord.InputSlot = 32;
             return createInputLayout({kPosition, texcoord})(t);
         }},
        {"input layout: shader input without an element", {Message::CreateInputLayoutSignatureMismatch},
         createInputLayout({kPosition})},
        {"input layout: null semantic name", {Message::CreateInputLayoutInvalidElement},
         [](MisuseTest& t) {
             D3D11_INPUT_ELEMENT_DESC texcoord = kTexcoord;
             texcoord.SemanticName = nullptr;
             return createInputLayout({kPosition, texcoord})(t);
         }},
        {"input layout: repeated semantic", {Message::CreateInputLayoutInvalidElement},
         createInputLayout({kPosition, kTexcoord, texcoordAt(20)})},

        // Queries.
        {"query: null description", {Message::CreateQueryNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateQuery(nullptr, reinterpret_cast<ID3D11Query**>(out));
             });
         }},
        {"query: kind 999", {Message::CreateQueryUnknownQuery},
         [](MisuseTest& t) {
             const D3D11_QUERY_DESC desc{D3D11_QUERY(999), 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateQuery(&desc, reinterpret_cast<ID3D11Query**>(out));
             });
         }},

        // Map.
        {"map: null resource", {Message::MapNullResource}, map(kNoResource, 0, D3D11_MAP_READ)},
        {"map: null out-pointer", {Message::MapNullOut}, map(kStagingBuffer, 0, D3D11_MAP_READ, 0, true)},
        {"map: immutable buffer", {Message::MapTypeNotAllowed}, map(kImmutableBuffer, 0, D3D11_MAP_READ)},
        {"map: default buffer", {Message::MapTypeNotAllowed}, map(kVertexBuffer, 0, D3D11_MAP_WRITE_DISCARD)},
        {"map: write to a read-only staging buffer", {Message::MapTypeNotAllowed},
         map(kReadOnlyStaging, 0, D3D11_MAP_WRITE)},
        {"map: buffer subresource 1", {Message::MapBufferSubresource}, map(kStagingBuffer, 1, D3D11_MAP_READ)},
        {"map: texture subresource past the chain", {Message::MapTextureSubresourceRange},
         map(kStagingTexture, 1, D3D11_MAP_READ)},
        {"map: unknown flags", {Message::MapUnknownFlags}, map(kStagingBuffer, 0, D3D11_MAP_READ, 0x1)},
        {"map: map type 999", {Message::MapTypeNotAllowed}, map(kStagingBuffer, 0, D3D11_MAP(999))},
        {"map: twice", {Message::MapBufferAlreadyMapped},
         [](MisuseTest& t) {
             D3D11_MAPPED_SUBRESOURCE mapped{};
             EXPECT_EQ(t.context->Map(t.stagingBuffer.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
             const AssertionResult second = map(kStagingBuffer, 0, D3D11_MAP_READ)(t);
             t.context->Unmap(t.stagingBuffer.get(), 0);
             return second;
         }},

        // Input-assembler bindings.
        {"vertex buffers: index-only buffer", {Message::SetVertexBuffersUnbound},
         vertexBufferDropped([](MisuseTest& t) { setVertexBuffer(t, 0, t.indexBuffer.get()); })},
        {"vertex buffers: constant buffer", {Message::SetVertexBuffersUnbound},
         vertexBufferDropped([](MisuseTest& t) { setVertexBuffer(t, 3, t.constantBuffer.get()); }, 3)},
        {"vertex buffers: stride over 2048", {Message::SetVertexBuffersStride},
         vertexBufferDropped([](MisuseTest& t) { setVertexBuffer(t, 0, t.vertexBuffer.get(), 2052); })},
        {"vertex buffers: start slot 32", {Message::SetVertexBuffersSlots},
         vertexBufferKept([](MisuseTest& t) { setVertexBuffer(t, 32, t.indexBuffer.get()); })},
        {"vertex buffers: range past the last slot", {Message::SetVertexBuffersSlots},
         vertexBufferKept([](MisuseTest& t) { setVertexBuffer(t, 0, t.indexBuffer.get(), 4, 33); })},
        {"vertex buffers: count that wraps", {Message::SetVertexBuffersSlots},
         vertexBufferKept([](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.indexBuffer.get()};
             const UINT stride = 4, offset = 0;
             t.context->IASetVertexBuffers(1, 0xFFFFFFFFu, buffers, &stride, &offset);
         })},
        {"index buffer: vertex-only buffer", {Message::SetIndexBufferUnbound},
         [](MisuseTest& t) {
             t.context->IASetIndexBuffer(t.vertexBuffer.get(), DXGI_FORMAT_R16_UINT, 0);
             ID3D11Buffer* bound = nullptr;
             DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
             UINT offset = 1;
             t.context->IAGetIndexBuffer(&bound, &format, &offset);
             return isNull(bound);
         }},
        {"index buffer: 8-bit indices", {Message::SetIndexBufferFormat},
         [](MisuseTest& t) {
             t.context->IASetIndexBuffer(t.indexBuffer.get(), DXGI_FORMAT_R16_UINT, 0);
             t.context->IASetIndexBuffer(t.indexBuffer.get(), DXGI_FORMAT_R8_UINT, 0);
             ID3D11Buffer* bound = nullptr;
             DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
             t.context->IAGetIndexBuffer(&bound, &format, nullptr);
             if (format != DXGI_FORMAT_R16_UINT) return AssertionFailure() << "the format became " << format;
             return is(bound, t.indexBuffer.get());
         }},
        {"topology: 999", {Message::SetPrimitiveTopologyUnknown}, topologyKept(D3D11_PRIMITIVE_TOPOLOGY(999))},
        {"topology: -1", {Message::SetPrimitiveTopologyUnknown}, topologyKept(D3D11_PRIMITIVE_TOPOLOGY(-1))},
        {"topology: 6, between the strips and the adjacency lists", {Message::SetPrimitiveTopologyUnknown},
         topologyKept(D3D11_PRIMITIVE_TOPOLOGY(6))},
        {"topology: 65, past the patch lists", {Message::SetPrimitiveTopologyUnknown},
         topologyKept(D3D11_PRIMITIVE_TOPOLOGY(65))},

        // Shader-stage bindings.
        {"constant buffers: vertex buffer", {Message::SetConstantBuffersUnbound},
         constantBufferDropped([](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.vertexBuffer.get()};
             t.context->VSSetConstantBuffers(0, 1, buffers);
         })},
        {"constant buffers: index buffer in the pixel stage", {Message::SetConstantBuffersUnbound},
         constantBufferDropped(
             [](MisuseTest& t) {
                 ID3D11Buffer* buffers[] = {t.indexBuffer.get()};
                 t.context->PSSetConstantBuffers(5, 1, buffers);
             },
             5)},
        {"constant buffers: start slot 14", {Message::SetConstantBuffersSlots},
         [](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.constantBuffer.get()};
             t.context->PSSetConstantBuffers(14, 1, buffers);
             ID3D11Buffer* bound = nullptr;
             t.context->PSGetConstantBuffers(13, 1, &bound);
             return isNull(bound);
         }},
        {"constant buffers: range past the last slot", {Message::SetConstantBuffersSlots},
         [](MisuseTest& t) {
             std::vector<ID3D11Buffer*> buffers(3, t.constantBuffer.get());
             t.context->VSSetConstantBuffers(12, 3, buffers.data());
             ID3D11Buffer* bound = nullptr;
             t.context->VSGetConstantBuffers(12, 1, &bound);
             return isNull(bound);
         }},
        {"shader resources: start slot 128", {Message::SetShaderResourcesSlots},
         resourceKept([](MisuseTest& t) {
             ID3D11ShaderResourceView* views[] = {nullptr};
             t.context->PSSetShaderResources(128, 1, views);
         })},
        {"shader resources: range past the last slot", {Message::SetShaderResourcesSlots},
         resourceKept([](MisuseTest& t) {
             std::vector<ID3D11ShaderResourceView*> views(129, nullptr);
             t.context->PSSetShaderResources(0, 129, views.data());
         })},
        {"shader resources: a view of the bound render target", {Message::SetShaderResourcesBoundAsOutput},
         [](MisuseTest& t) {
             ID3D11RenderTargetView* targets[] = {t.target.get()};
             t.context->OMSetRenderTargets(1, targets, nullptr);
             ID3D11ShaderResourceView* views[] = {t.view.get()};
             t.context->PSSetShaderResources(0, 1, views);
             ID3D11ShaderResourceView* bound = nullptr;
             t.context->PSGetShaderResources(0, 1, &bound);
             return isNull(bound);
         }},
        {"samplers: start slot 16", {Message::SetSamplersSlots},
         [](MisuseTest& t) {
             ID3D11SamplerState* samplers[] = {t.sampler.get()};
             t.context->PSSetSamplers(0, 1, samplers);
             t.context->PSSetSamplers(16, 1, samplers);
             ID3D11SamplerState* bound = nullptr;
             t.context->PSGetSamplers(0, 1, &bound);
             return is(bound, t.sampler.get());
         }},

        // Rasterizer and output-merger bindings.
        {"viewports: 17", {Message::SetViewportsCount},
         [](MisuseTest& t) {
             std::vector<D3D11_VIEWPORT> viewports(17, D3D11_VIEWPORT{0, 0, 4, 4, 0, 1});
             t.context->RSSetViewports(17, viewports.data());
             UINT count = 16;
             t.context->RSGetViewports(&count, nullptr);
             return count == 0 ? AssertionSuccess() : AssertionFailure() << count << " viewports set";
         }},
        {"viewports: one without memory", {Message::SetViewportsCount},
         [](MisuseTest& t) {
             t.context->RSSetViewports(1, nullptr);
             UINT count = 16;
             t.context->RSGetViewports(&count, nullptr);
             return count == 0 ? AssertionSuccess() : AssertionFailure() << count << " viewports set";
         }},
        {"scissor rectangles: 17", {Message::SetScissorRectsCount},
         [](MisuseTest& t) {
             std::vector<D3D11_RECT> rects(17, D3D11_RECT{0, 0, 4, 4});
             t.context->RSSetScissorRects(17, rects.data());
             UINT count = 16;
             t.context->RSGetScissorRects(&count, nullptr);
             return count == 0 ? AssertionSuccess() : AssertionFailure() << count << " rectangles set";
         }},
        {"render targets: 9 views", {Message::SetRenderTargetsCount},
         [](MisuseTest& t) {
             std::vector<ID3D11RenderTargetView*> targets(9, t.target.get());
             t.context->OMSetRenderTargets(9, targets.data(), nullptr);
             ID3D11RenderTargetView* bound = nullptr;
             t.context->OMGetRenderTargets(1, &bound, nullptr);
             return isNull(bound);
         }},

        // Draws.
        {"draw: nothing bound", {Message::DrawWithoutProgram},
         drawDropped(nothing, [](MisuseTest& t) { t.context->Draw(3, 0); })},
        {"draw: no vertex shader", {Message::DrawWithoutProgram},
         drawDropped([](MisuseTest& t) {
             t.bindDrawPipeline();
             t.context->VSSetShader(nullptr, nullptr, 0);
         },
                     [](MisuseTest& t) { t.context->Draw(6, 0); })},
        {"draw: no topology", {Message::DrawWithoutTopology},
         drawDropped([](MisuseTest& t) {
             t.bindDrawPipeline();
             t.context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED);
         },
                     [](MisuseTest& t) { t.context->Draw(6, 0); })},
        {"draw: indexed without an index buffer", {Message::DrawIndexedWithoutIndexBuffer},
         drawDropped(drawPipeline, [](MisuseTest& t) { t.context->DrawIndexed(6, 0, 0); })},
        {"draw: first vertex that wraps", {Message::DrawRangeTooLarge},
         drawDropped(drawPipeline, [](MisuseTest& t) { t.context->Draw(6, 0xFFFFFFFEu); })},
        {"draw: instance count past what GL can count", {Message::DrawRangeTooLarge},
         drawDropped(drawPipeline, [](MisuseTest& t) { t.context->DrawInstanced(6, 0x80000000u, 0, 0); })},
        {"draw: index count past what GL can count", {Message::DrawRangeTooLarge},
         drawDropped(
             [](MisuseTest& t) {
                 t.bindDrawPipeline();
                 t.context->IASetIndexBuffer(t.indexBuffer.get(), DXGI_FORMAT_R16_UINT, 0);
             },
             [](MisuseTest& t) { t.context->DrawIndexed(0x80000000u, 0, 0); })},

        // Updates and copies.
        {"update: immutable buffer", {Message::UpdateBufferNotDefaultUsage},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const std::vector<std::uint8_t> zeros(kBytes, 0);
                 t.context->UpdateSubresource(t.immutableBuffer.get(), 0, nullptr, zeros.data(), 0, 0);
             },
             theImmutableBuffer)},
        {"update: buffer subresource 1", {Message::UpdateSubresourceBufferSubresource},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const std::vector<std::uint8_t> zeros(kBytes, 0);
                 t.context->UpdateSubresource(t.vertexBuffer.get(), 1, nullptr, zeros.data(), 0, 0);
             },
             theVertexBuffer)},
        {"update: null data", {Message::UpdateSubresourceNullSource},
         bufferUnchanged([](MisuseTest& t) { t.context->UpdateSubresource(t.vertexBuffer.get(), 0, nullptr, nullptr, 0, 0); },
                         theVertexBuffer)},
        {"update: box one byte past the end", {Message::UpdateBufferBoxPastEnd},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const std::vector<std::uint8_t> zeros(kBytes + 1, 0);
                 const D3D11_BOX box{0, 0, 0, kBytes + 1, 1, 1};
                 t.context->UpdateSubresource(t.vertexBuffer.get(), 0, &box, zeros.data(), 0, 0);
             },
             theVertexBuffer)},
        {"copy: into an immutable buffer", {Message::CopyResourceImmutableDestination},
         bufferUnchanged([](MisuseTest& t) { t.context->CopyResource(t.immutableBuffer.get(), t.indexBuffer.get()); },
                         theImmutableBuffer)},
        {"copy: buffers of different sizes", {Message::CopyResourceBufferSizes},
         bufferUnchanged([](MisuseTest& t) { t.context->CopyResource(t.vertexBuffer.get(), t.constantBuffer.get()); },
                         theVertexBuffer)},
        {"copy: a buffer onto itself", {Message::CopyResourceSameResource},
         bufferUnchanged([](MisuseTest& t) { t.context->CopyResource(t.vertexBuffer.get(), t.vertexBuffer.get()); },
                         theVertexBuffer)},
        {"copy: a texture into a buffer", {Message::CopyResourceBufferAndTexture},
         bufferUnchanged([](MisuseTest& t) { t.context->CopyResource(t.vertexBuffer.get(), t.texture.get()); },
                         theVertexBuffer)},
        {"copy region: destination offset that wraps", {Message::CopyRegionBufferRange},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const D3D11_BOX box{0, 0, 0, 16, 1, 1};
                 t.context->CopySubresourceRegion(t.vertexBuffer.get(), 0, 0xFFFFFFF8u, 0, 0, t.constantBuffer.get(), 0,
                                                  &box);
             },
             theVertexBuffer)},
        {"copy region: source box one past the end", {Message::CopyRegionBufferRange},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const D3D11_BOX box{0, 0, 0, 17, 1, 1};
                 t.context->CopySubresourceRegion(t.vertexBuffer.get(), 0, 0, 0, 0, t.constantBuffer.get(), 0, &box);
             },
             theVertexBuffer)},
        {"copy region: texture level past the chain", {Message::CopyRegionSourceSubresourceRange},
         [](MisuseTest& t) {
             t.blueTarget();
             t.context->CopySubresourceRegion(t.texture.get(), 0, 0, 0, 0, t.sampledOnly.get(), 3, nullptr);
             return t.targetStaysBlue();
         }},

        // Stream output, predicates, counters and class linkage.
        {"stream output: declaration naming an output the shader lacks", {Message::StreamOutputNotAnOutput},
         [](MisuseTest& t) {
             const D3D11_SO_DECLARATION_ENTRY entry{0, "NORMAL", 0, 0, 3, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateGeometryShaderWithStreamOutput(
                     t.vertexCode.data(), t.vertexCode.size(), &entry, 1, nullptr, 0, 0, nullptr,
                     reinterpret_cast<ID3D11GeometryShader**>(out));
             });
         }},
        {"stream output: null bytecode", {Message::CreateStreamOutputShaderNoBytecode},
         [](MisuseTest& t) {
             const D3D11_SO_DECLARATION_ENTRY entry{0, "TEXCOORD", 0, 0, 2, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateGeometryShaderWithStreamOutput(
                     nullptr, 0, &entry, 1, nullptr, 0, 0, nullptr, reinterpret_cast<ID3D11GeometryShader**>(out));
             });
         }},
        {"stream output: pixel-shader bytecode", {Message::CreateStreamOutputShaderBytecode},
         [](MisuseTest& t) {
             const D3D11_SO_DECLARATION_ENTRY entry{0, "SV_TARGET", 0, 0, 4, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateGeometryShaderWithStreamOutput(
                     t.pixelCode.data(), t.pixelCode.size(), &entry, 1, nullptr, 0, 0, nullptr,
                     reinterpret_cast<ID3D11GeometryShader**>(out));
             });
         }},
        {"stream output: target without the stream-output binding", {Message::SetStreamOutputTargetsUnbound},
         [](MisuseTest& t) {
             ID3D11Buffer* buffers[] = {t.vertexBuffer.get()};
             const UINT offset = 0;
             t.context->SOSetTargets(1, buffers, &offset);
             ID3D11Buffer* bound = nullptr;
             t.context->SOGetTargets(1, &bound);
             return isNull(bound);
         }},
        {"stream output: five targets", {Message::SetStreamOutputTargetsCount},
         [](MisuseTest& t) {
             ComRef<ID3D11Buffer> output = t.buffer(bufferDesc(kBytes, D3D11_BIND_STREAM_OUTPUT));
             ID3D11Buffer* buffers[] = {output.get(), nullptr, nullptr, nullptr, nullptr};
             const UINT offsets[5] = {};
             t.context->SOSetTargets(5, buffers, offsets);
             ID3D11Buffer* bound = nullptr;
             t.context->SOGetTargets(1, &bound);
             return isNull(bound);
         }},
        {"stream output: one buffer in two slots", {Message::SetStreamOutputTargetsRepeated},
         [](MisuseTest& t) {
             ComRef<ID3D11Buffer> output = t.buffer(bufferDesc(kBytes, D3D11_BIND_STREAM_OUTPUT));
             ID3D11Buffer* buffers[] = {output.get(), output.get()};
             const UINT offsets[2] = {};
             t.context->SOSetTargets(2, buffers, offsets);
             ID3D11Buffer* bound[2] = {};
             t.context->SOGetTargets(2, bound);
             const AssertionResult first = is(bound[0], output.get());
             return first ? isNull(bound[1]) : first;
         }},
        {"stream output: a target bound as a vertex buffer is left unbound there", {Message::SetVertexBuffersBoundForStreamOutput},
         [](MisuseTest& t) {
             ComRef<ID3D11Buffer> output =
                 t.buffer(bufferDesc(kBytes, D3D11_BIND_STREAM_OUTPUT | D3D11_BIND_VERTEX_BUFFER));
             ID3D11Buffer* buffers[] = {output.get()};
             const UINT stride = 8, offset = 0;
             t.context->SOSetTargets(1, buffers, &offset);
             t.context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
             return isNull(t.boundVertexBuffer(0).detach());
         }},
        {"stream output: binding a vertex buffer as target unbinds it from the input assembler", {},
         [](MisuseTest& t) {
             ComRef<ID3D11Buffer> output =
                 t.buffer(bufferDesc(kBytes, D3D11_BIND_STREAM_OUTPUT | D3D11_BIND_VERTEX_BUFFER));
             ID3D11Buffer* buffers[] = {output.get()};
             const UINT stride = 8, offset = 0;
             t.context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
             t.context->SOSetTargets(1, buffers, &offset);
             return isNull(t.boundVertexBuffer(0).detach());
         }},
        {"stream output: DrawAuto from a buffer stream output never wrote", {Message::DrawAutoWithoutStreamOutput},
         [](MisuseTest& t) {
             t.blueTarget();
             t.bindDrawPipeline();
             t.context->DrawAuto();
             return t.targetStaysBlue();
         }},
        {"predicate: an occlusion query", {Message::CreatePredicateNotPredicate},
         [](MisuseTest& t) {
             const D3D11_QUERY_DESC desc{D3D11_QUERY_OCCLUSION, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreatePredicate(&desc, reinterpret_cast<ID3D11Predicate**>(out));
             });
         }},
        {"predicate: null description", {Message::CreateQueryNullDesc},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreatePredicate(nullptr, reinterpret_cast<ID3D11Predicate**>(out));
             });
         }},
        {"counter: device-dependent counter 0", {Message::CreateCounterOutOfRange},
         [](MisuseTest& t) {
             const D3D11_COUNTER_DESC desc{D3D11_COUNTER_DEVICE_DEPENDENT_0, 0};
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateCounter(&desc, reinterpret_cast<ID3D11Counter**>(out));
             });
         }},
        {"counter: CheckCounter of device-dependent counter 0", {Message::CheckCounterOutOfRange},
         [](MisuseTest& t) {
             const D3D11_COUNTER_DESC desc{D3D11_COUNTER_DEVICE_DEPENDENT_0, 0};
             D3D11_COUNTER_TYPE type{};
             UINT active = 0;
             return codeIs(t.device->CheckCounter(&desc, &type, &active, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr),
                           E_INVALIDARG);
         }},
        {"class linkage: an instance no shader declares", {Message::GetClassInstanceUnknown},
         [](MisuseTest& t) {
             ID3D11ClassLinkage* raw = nullptr;
             if (t.device->CreateClassLinkage(&raw) != S_OK) return AssertionFailure() << "no linkage";
             ComRef<ID3D11ClassLinkage> linkage = ComRef<ID3D11ClassLinkage>::adopt(raw);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return linkage->GetClassInstance("light", 0, reinterpret_cast<ID3D11ClassInstance**>(out));
             });
         }},
        {"class linkage: a class instance of no type", {Message::CreateClassInstanceNullArgument},
         [](MisuseTest& t) {
             ID3D11ClassLinkage* raw = nullptr;
             if (t.device->CreateClassLinkage(&raw) != S_OK) return AssertionFailure() << "no linkage";
             ComRef<ID3D11ClassLinkage> linkage = ComRef<ID3D11ClassLinkage>::adopt(raw);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return linkage->CreateClassInstance(nullptr, 0, 0, 0, 0, reinterpret_cast<ID3D11ClassInstance**>(out));
             });
         }},
    };
    return table;
}

// Unordered access, buffer views and compute: creation calls by their code, context calls by the
// state or contents they leave unchanged.
D3D11_BUFFER_DESC computeBufferDesc(UINT bind, UINT misc, UINT stride = 0) {
    D3D11_BUFFER_DESC desc = bufferDesc(kBytes, bind);
    desc.MiscFlags = misc;
    desc.StructureByteStride = stride;
    return desc;
}

D3D11_UNORDERED_ACCESS_VIEW_DESC bufferUav(DXGI_FORMAT format, UINT first, UINT count, UINT flags = 0) {
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    desc.Buffer = {first, count, flags};
    return desc;
}

D3D11_SHADER_RESOURCE_VIEW_DESC bufferSrv(DXGI_FORMAT format, UINT first, UINT count, UINT flags = 0) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_SRV_DIMENSION_BUFFEREX;
    desc.BufferEx = {first, count, flags};
    return desc;
}

// Creates a buffer of the description and asks for a view of it: expected is the code.
Check createUavOf(D3D11_BUFFER_DESC bufferDescription, bool hasDesc, D3D11_UNORDERED_ACCESS_VIEW_DESC desc,
                  HRESULT expected = E_INVALIDARG) {
    return [=](MisuseTest& t) {
        ComRef<ID3D11Buffer> buffer = t.buffer(bufferDescription);
        return rejects(expected, [&](void** out) {
            return t.device->CreateUnorderedAccessView(buffer.get(), hasDesc ? &desc : nullptr,
                                                       reinterpret_cast<ID3D11UnorderedAccessView**>(out));
        });
    };
}

Check createBufferSrvOf(D3D11_BUFFER_DESC bufferDescription, bool hasDesc, D3D11_SHADER_RESOURCE_VIEW_DESC desc) {
    return [=](MisuseTest& t) {
        ComRef<ID3D11Buffer> buffer = t.buffer(bufferDescription);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateShaderResourceView(buffer.get(), hasDesc ? &desc : nullptr,
                                                      reinterpret_cast<ID3D11ShaderResourceView**>(out));
        });
    };
}

Check createTextureUav(DXGI_FORMAT textureFormat, UINT arraySize, D3D11_UNORDERED_ACCESS_VIEW_DESC desc) {
    return [=](MisuseTest& t) {
        D3D11_TEXTURE2D_DESC textureDescription =
            texture2D(kSize, kSize, textureFormat, D3D11_BIND_UNORDERED_ACCESS, D3D11_USAGE_DEFAULT, 0, 1);
        textureDescription.ArraySize = arraySize;
        ComRef<ID3D11Texture2D> texture = t.createTexture(textureDescription);
        return rejects(E_INVALIDARG, [&](void** out) {
            return t.device->CreateUnorderedAccessView(texture.get(), &desc,
                                                       reinterpret_cast<ID3D11UnorderedAccessView**>(out));
        });
    };
}

D3D11_UNORDERED_ACCESS_VIEW_DESC textureUav(D3D11_UAV_DIMENSION dimension, DXGI_FORMAT format, UINT mip, UINT first = 0,
                                            UINT count = 1) {
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = dimension;
    if (dimension == D3D11_UAV_DIMENSION_TEXTURE2DARRAY) {
        desc.Texture2DArray = {mip, first, count};
    } else {
        desc.Texture2D = {mip};
    }
    return desc;
}

// A structured buffer with an append view, bound for the context cases.
struct ComputeBindings {
    ComRef<ID3D11Buffer> buffer;
    ComRef<ID3D11UnorderedAccessView> view;
};

ComputeBindings appendBuffer(MisuseTest& t) {
    ComputeBindings bindings;
    bindings.buffer = t.buffer(computeBufferDesc(D3D11_BIND_UNORDERED_ACCESS, D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4));
    const D3D11_UNORDERED_ACCESS_VIEW_DESC desc = bufferUav(DXGI_FORMAT_UNKNOWN, 0, kBytes / 4, D3D11_BUFFER_UAV_FLAG_APPEND);
    ID3D11UnorderedAccessView* view = nullptr;
    EXPECT_EQ(t.device->CreateUnorderedAccessView(bindings.buffer.get(), &desc, &view), S_OK);
    bindings.view = ComRef<ID3D11UnorderedAccessView>::adopt(view);
    return bindings;
}

const std::vector<Misuse>& computeMisuses() {
    constexpr UINT kStructured = D3D11_RESOURCE_MISC_BUFFER_STRUCTURED;
    constexpr UINT kRawAllowed = D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS;
    constexpr UINT kUav = D3D11_BIND_UNORDERED_ACCESS;
    constexpr UINT kSrv = D3D11_BIND_SHADER_RESOURCE;
    static const std::vector<Misuse> table = {
        // CreateUnorderedAccessView.
        {"UAV: null resource",
         {Message::CreateUnorderedAccessViewNullResource},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateUnorderedAccessView(nullptr, nullptr,
                                                            reinterpret_cast<ID3D11UnorderedAccessView**>(out));
             });
         }},
        {"UAV: texture without the unordered-access binding",
         {Message::CreateUnorderedAccessViewUnbound},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateUnorderedAccessView(t.texture.get(), nullptr,
                                                            reinterpret_cast<ID3D11UnorderedAccessView**>(out));
             });
         }},
        {"UAV: buffer without the binding",
         {Message::CreateUnorderedAccessViewUnbound},
         createUavOf(computeBufferDesc(kSrv, kStructured, 4), false, {})},
        {"UAV: null description of an unstructured buffer",
         {Message::CreateUnorderedAccessViewBufferWithoutDesc},
         createUavOf(computeBufferDesc(kUav, 0), false, {})},
        {"UAV: texture dimension of a buffer",
         {Message::CreateUnorderedAccessViewBufferDimension},
         createUavOf(computeBufferDesc(kUav, 0), true,
                     textureUav(D3D11_UAV_DIMENSION_TEXTURE2D, DXGI_FORMAT_R32_UINT, 0))},
        {"UAV: typed view without a format",
         {Message::BufferViewElementFormat},
         createUavOf(computeBufferDesc(kUav, 0), true, bufferUav(DXGI_FORMAT_UNKNOWN, 0, 4))},
        {"UAV: typed view in an sRGB format",
         {Message::BufferViewElementFormat},
         createUavOf(computeBufferDesc(kUav, 0), true, bufferUav(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 0, 4))},
        {"UAV: zero elements",
         {Message::BufferViewElementRange},
         createUavOf(computeBufferDesc(kUav, 0), true, bufferUav(DXGI_FORMAT_R32_UINT, 0, 0))},
        {"UAV: elements past the end",
         {Message::BufferViewElementRange},
         createUavOf(computeBufferDesc(kUav, 0), true, bufferUav(DXGI_FORMAT_R32_UINT, 1, kBytes / 4))},
        {"UAV: first element that wraps",
         {Message::BufferViewElementRange},
         createUavOf(computeBufferDesc(kUav, 0), true, bufferUav(DXGI_FORMAT_R32_UINT, 0xFFFFFFFFu, 2))},
        {"UAV: structured view with a format",
         {Message::BufferViewStructuredFormat},
         createUavOf(computeBufferDesc(kUav, kStructured, 4), true, bufferUav(DXGI_FORMAT_R32_UINT, 0, 4))},
        {"UAV: raw view of a buffer that forbids it",
         {Message::BufferViewRawNotAllowed},
         createUavOf(computeBufferDesc(kUav, 0), true,
                     bufferUav(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW))},
        {"UAV: raw view not R32_TYPELESS",
         {Message::BufferViewRawFormat},
         createUavOf(computeBufferDesc(kUav, kRawAllowed), true,
                     bufferUav(DXGI_FORMAT_R32_UINT, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW))},
        {"UAV: append view of an unstructured buffer",
         {Message::CreateUnorderedAccessViewCounterNotStructured},
         createUavOf(computeBufferDesc(kUav, 0), true,
                     bufferUav(DXGI_FORMAT_R32_UINT, 0, 4, D3D11_BUFFER_UAV_FLAG_APPEND))},
        {"UAV: append and counter together",
         {Message::CreateUnorderedAccessViewAppendAndCounter},
         createUavOf(
             computeBufferDesc(kUav, kStructured, 4), true,
             bufferUav(DXGI_FORMAT_UNKNOWN, 0, 4, D3D11_BUFFER_UAV_FLAG_APPEND | D3D11_BUFFER_UAV_FLAG_COUNTER))},
        {"UAV: unknown buffer flag",
         {Message::CreateUnorderedAccessViewBufferFlags},
         createUavOf(computeBufferDesc(kUav, kStructured, 4), true, bufferUav(DXGI_FORMAT_UNKNOWN, 0, 4, 0x8))},
        {"UAV: mip past the chain",
         {Message::ViewMipSliceRange},
         createTextureUav(DXGI_FORMAT_R32_FLOAT, 1,
                          textureUav(D3D11_UAV_DIMENSION_TEXTURE2D, DXGI_FORMAT_R32_FLOAT, 1))},
        {"UAV: slices past the array",
         {Message::ViewSliceCountRange},
         createTextureUav(DXGI_FORMAT_R32_FLOAT, 2,
                          textureUav(D3D11_UAV_DIMENSION_TEXTURE2DARRAY, DXGI_FORMAT_R32_FLOAT, 0, 1, 2))},
        {"UAV: format of another family",
         {Message::CreateUnorderedAccessViewFormat},
         createTextureUav(DXGI_FORMAT_R32_FLOAT, 1,
                          textureUav(D3D11_UAV_DIMENSION_TEXTURE2D, DXGI_FORMAT_R16G16_FLOAT, 0))},
        {"UAV: 3D dimension of a 2D texture",
         {Message::ViewDimensionMismatch},
         createTextureUav(DXGI_FORMAT_R32_FLOAT, 1,
                          textureUav(D3D11_UAV_DIMENSION_TEXTURE3D, DXGI_FORMAT_R32_FLOAT, 0))},
        {"UAV: unknown dimension",
         {Message::CreateUnorderedAccessViewTextureDimension},
         createTextureUav(DXGI_FORMAT_R32_FLOAT, 1, textureUav(D3D11_UAV_DIMENSION(99), DXGI_FORMAT_R32_FLOAT, 0))},
        {"texture: unordered access to a depth format",
         {Message::CreateTextureUnorderedAccessFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_D32_FLOAT, D3D11_BIND_UNORDERED_ACCESS))},
        {"texture: unordered access to an sRGB format",
         {Message::CreateTextureUnorderedAccessFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, D3D11_BIND_UNORDERED_ACCESS))},

        // CreateShaderResourceView of buffers.
        {"buffer SRV: null description of an unstructured buffer",
         {Message::CreateShaderResourceViewBufferWithoutDesc},
         createBufferSrvOf(computeBufferDesc(kSrv, 0), false, {})},
        {"buffer SRV: texture dimension",
         {Message::CreateShaderResourceViewBufferDimension},
         [](MisuseTest& t) {
             D3D11_SHADER_RESOURCE_VIEW_DESC desc = bufferSrv(DXGI_FORMAT_R32_UINT, 0, 4);
             desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
             return createBufferSrvOf(computeBufferDesc(kSrv, 0), true, desc)(t);
         }},
        {"buffer SRV: elements past the end",
         {Message::BufferViewElementRange},
         createBufferSrvOf(computeBufferDesc(kSrv, 0), true, bufferSrv(DXGI_FORMAT_R32_UINT, 60, 5))},
        {"buffer SRV: element count that wraps",
         {Message::BufferViewElementRange},
         createBufferSrvOf(computeBufferDesc(kSrv, 0), true, bufferSrv(DXGI_FORMAT_R32_UINT, 4, 0xFFFFFFFEu))},
        {"buffer SRV: raw view of a buffer that forbids it",
         {Message::BufferViewRawNotAllowed},
         createBufferSrvOf(computeBufferDesc(kSrv, 0), true,
                           bufferSrv(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFEREX_SRV_FLAG_RAW))},
        {"buffer SRV: structured view with a format",
         {Message::BufferViewStructuredFormat},
         createBufferSrvOf(computeBufferDesc(kSrv, kStructured, 16), true,
                           bufferSrv(DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 4))},
        {"buffer SRV: typeless typed view",
         {Message::BufferViewElementFormat},
         createBufferSrvOf(computeBufferDesc(kSrv, 0), true, bufferSrv(DXGI_FORMAT_R32_TYPELESS, 0, 4))},
        {"buffer SRV: unknown BufferEx flag",
         {Message::CreateShaderResourceViewBufferExFlags},
         createBufferSrvOf(computeBufferDesc(kSrv, kRawAllowed), true, bufferSrv(DXGI_FORMAT_R32_TYPELESS, 0, 4, 0x2))},

        // Context calls.
        {"CS UAVs: slot range past u7",
         {Message::SetComputeUnorderedAccessViewsSlots},
         [](MisuseTest& t) {
             ComputeBindings bindings = appendBuffer(t);
             ID3D11UnorderedAccessView* views[] = {bindings.view.get(), bindings.view.get()};
             t.context->CSSetUnorderedAccessViews(7, 2, views, nullptr);
             ID3D11UnorderedAccessView* bound = nullptr;
             t.context->CSGetUnorderedAccessViews(7, 1, &bound);
             return isNull(bound);
         }},
        {"CS UAVs: get past the 64 slots leaves the array alone",
         {Message::GetSlotsRange, Message::GetSlotsRange},
         [](MisuseTest& t) {
             ID3D11UnorderedAccessView* sentinel = reinterpret_cast<ID3D11UnorderedAccessView*>(0x1);
             ID3D11UnorderedAccessView* bound[2] = {sentinel, sentinel};
             t.context->CSGetUnorderedAccessViews(63, 2, bound);
             t.context->CSGetUnorderedAccessViews(64, 1, bound);
             if (bound[0] != sentinel) return AssertionFailure() << "a slot was written";
             // Slots 8 to 63 exist and are empty.
             t.context->CSGetUnorderedAccessViews(62, 2, bound);
             if (bound[0] || bound[1]) return AssertionFailure() << "slot 62 or 63 is not empty";
             return AssertionSuccess();
         }},
        {"OM UAVs: start below the render targets",
         {Message::SetRenderTargetsAndUnorderedAccessViewsOverlap},
         [](MisuseTest& t) {
             ComputeBindings bindings = appendBuffer(t);
             ID3D11RenderTargetView* targets[] = {t.target.get()};
             ID3D11UnorderedAccessView* views[] = {bindings.view.get()};
             t.context->OMSetRenderTargetsAndUnorderedAccessViews(1, targets, nullptr, 0, 1, views, nullptr);
             ID3D11UnorderedAccessView* bound = nullptr;
             t.context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 1, &bound);
             ID3D11RenderTargetView* target = nullptr;
             t.context->OMGetRenderTargets(1, &target, nullptr);
             const AssertionResult noView = isNull(bound);
             const AssertionResult noTarget = isNull(target);
             return !noView ? noView : noTarget;
         }},
        {"OM UAVs: range past the slots",
         {Message::SetRenderTargetsAndUnorderedAccessViewsSlots},
         [](MisuseTest& t) {
             ComputeBindings bindings = appendBuffer(t);
             ID3D11UnorderedAccessView* views[] = {bindings.view.get()};
             t.context->OMSetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 8, 1, views, nullptr);
             ID3D11UnorderedAccessView* bound = nullptr;
             t.context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 7, 1, &bound);
             return isNull(bound);
         }},
        {"clear UAV: null view and null values",
         {Message::ClearUnorderedAccessViewUintNullArgument, Message::ClearUnorderedAccessViewFloatNullArgument,
          Message::ClearUnorderedAccessViewUintNullArgument, Message::ClearUnorderedAccessViewFloatNullArgument},
         [](MisuseTest& t) {
             const UINT values[4] = {};
             const FLOAT floats[4] = {};
             ComputeBindings bindings = appendBuffer(t);
             t.context->ClearUnorderedAccessViewUint(nullptr, values);
             t.context->ClearUnorderedAccessViewFloat(nullptr, floats);
             t.context->ClearUnorderedAccessViewUint(bindings.view.get(), nullptr);
             t.context->ClearUnorderedAccessViewFloat(bindings.view.get(), nullptr);
             return AssertionSuccess();
         }},
        {"copy structure count: misaligned, past the end, or from a view without a counter",
         {Message::CopyStructureCountOffset, Message::CopyStructureCountOffset, Message::CopyStructureCountOffset,
          Message::CopyStructureCountArguments, Message::CopyStructureCountArguments,
          Message::CopyStructureCountArguments},
         [](MisuseTest& t) {
             ComputeBindings bindings = appendBuffer(t);
             const UINT five = 5;
             ID3D11UnorderedAccessView* views[] = {bindings.view.get()};
             t.context->CSSetUnorderedAccessViews(0, 1, views, &five);
             const std::vector<std::uint8_t> before = t.bytesOf(t.vertexBuffer.get());
             t.context->CopyStructureCount(t.vertexBuffer.get(), 2, bindings.view.get());
             t.context->CopyStructureCount(t.vertexBuffer.get(), kBytes - 2, bindings.view.get());
             t.context->CopyStructureCount(t.vertexBuffer.get(), 0xFFFFFFFCu, bindings.view.get());
             t.context->CopyStructureCount(nullptr, 0, bindings.view.get());
             t.context->CopyStructureCount(t.vertexBuffer.get(), 0, nullptr);
             ComRef<ID3D11Buffer> raw = t.buffer(computeBufferDesc(kUav, kRawAllowed));
             const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUav(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW);
             ID3D11UnorderedAccessView* rawView = nullptr;
             EXPECT_EQ(t.device->CreateUnorderedAccessView(raw.get(), &rawDesc, &rawView), S_OK);
             t.context->CopyStructureCount(t.vertexBuffer.get(), 0, rawView);
             if (rawView) rawView->Release();
             return t.bytesOf(t.vertexBuffer.get()) == before ? AssertionSuccess()
                                                              : AssertionFailure() << "the buffer changed";
         }},
        {"dispatch indirect: no buffer, no argument flag, misaligned or past the end",
         {Message::DispatchIndirectArguments, Message::DispatchIndirectArguments, Message::DispatchIndirectArguments,
          Message::DispatchIndirectArguments, Message::DispatchIndirectArguments},
         [](MisuseTest& t) {
             ComputeBindings bindings = appendBuffer(t);
             const std::vector<std::uint8_t> before = t.bytesOf(bindings.buffer.get());
             ComRef<ID3D11ComputeShader> shader;
             {
                 const std::vector<std::uint8_t> code = t.compile(
                     "AppendStructuredBuffer<uint> a : register(u0); [numthreads(1, 1, 1)] void main() { a.Append(7); }",
                     "cs_5_0");
                 ID3D11ComputeShader* raw = nullptr;
                 EXPECT_EQ(t.device->CreateComputeShader(code.data(), code.size(), nullptr, &raw), S_OK);
                 shader = ComRef<ID3D11ComputeShader>::adopt(raw);
             }
             t.context->CSSetShader(shader.get(), nullptr, 0);
             ID3D11UnorderedAccessView* views[] = {bindings.view.get()};
             const UINT zero = 0;
             t.context->CSSetUnorderedAccessViews(0, 1, views, &zero);
             D3D11_BUFFER_DESC argumentsDesc = bufferDesc(16, D3D11_BIND_SHADER_RESOURCE);
             argumentsDesc.MiscFlags = D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS;
             const UINT ones[4] = {1, 1, 1, 1};
             const D3D11_SUBRESOURCE_DATA data{ones, 0, 0};
             ID3D11Buffer* rawArguments = nullptr;
             EXPECT_EQ(t.device->CreateBuffer(&argumentsDesc, &data, &rawArguments), S_OK);
             ComRef<ID3D11Buffer> arguments = ComRef<ID3D11Buffer>::adopt(rawArguments);
             t.context->DispatchIndirect(nullptr, 0);
             t.context->DispatchIndirect(t.vertexBuffer.get(), 0);
             t.context->DispatchIndirect(arguments.get(), 2);
             t.context->DispatchIndirect(arguments.get(), 8);
             t.context->DispatchIndirect(arguments.get(), 0xFFFFFFFCu);
             return t.bytesOf(bindings.buffer.get()) == before ? AssertionSuccess()
                                                               : AssertionFailure() << "a dispatch ran";
         }},
        {"compute shader: code of another stage",
         {Message::CreateShaderInvalidBytecode},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateComputeShader(t.vertexCode.data(), t.vertexCode.size(), nullptr,
                                                      reinterpret_cast<ID3D11ComputeShader**>(out));
             });
         }},
    };
    return table;
}

INSTANTIATE_MISUSE_ROWS(Compute, computeMisuses());

// Formats: textures and views in formats, kinds and families the device refuses.
std::vector<Misuse> formatMisuses() {
    const auto texture3D = [](DXGI_FORMAT format) -> Check {
        return [=](MisuseTest& t) {
            const D3D11_TEXTURE3D_DESC desc{kSize, kSize, kSize, 1, format, D3D11_USAGE_DEFAULT, 0, 0, 0};
            return rejects(E_INVALIDARG, [&](void** out) {
                return t.device->CreateTexture3D(&desc, nullptr, reinterpret_cast<ID3D11Texture3D**>(out));
            });
        };
    };
    const auto texture1D = [](DXGI_FORMAT format) -> Check {
        return [=](MisuseTest& t) {
            const D3D11_TEXTURE1D_DESC desc{kSize, 1, 1, format, D3D11_USAGE_DEFAULT, 0, 0, 0};
            return rejects(E_INVALIDARG, [&](void** out) {
                return t.device->CreateTexture1D(&desc, nullptr, reinterpret_cast<ID3D11Texture1D**>(out));
            });
        };
    };
    D3D11_TEXTURE2D_DESC mipsOfIntegers = texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UINT,
                                                    D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    mipsOfIntegers.MipLevels = 0;
    mipsOfIntegers.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS;
    const D3D11_SHADER_RESOURCE_VIEW_DESC srgbOfTypedTexture = srvDesc(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB);
    const D3D11_SHADER_RESOURCE_VIEW_DESC typelessView = srvDesc(DXGI_FORMAT_R8G8B8A8_TYPELESS);
    const D3D11_SHADER_RESOURCE_VIEW_DESC otherFamily = srvDesc(DXGI_FORMAT_B8G8R8A8_UNORM);
    const D3D11_SHADER_RESOURCE_VIEW_DESC depthFormatView = srvDesc(DXGI_FORMAT_D24_UNORM_S8_UINT);
    return {
        {"format: packed 4:2:2 texture",
         {Message::CreateTexture2DUnsupportedFormat},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R8G8_B8G8_UNORM, D3D11_BIND_SHADER_RESOURCE))},
        {"format: one-bit texture",
         {Message::CreateTexture2DUnsupportedFormat},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R1_UNORM, 0))},
        {"format: BC1 rows not in whole blocks",
         {Message::CreateTextureBlockAlignment2D},
         createTexture(texture2D(kSize, 6, DXGI_FORMAT_BC1_UNORM, 0))},
        {"format: BC7 render target",
         {Message::CreateTextureRenderTargetFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_BC7_UNORM, D3D11_BIND_RENDER_TARGET))},
        {"format: BC6H depth target",
         {Message::CreateTextureDepthFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_BC6H_TYPELESS, D3D11_BIND_DEPTH_STENCIL))},
        {"format: shared-exponent render target",
         {Message::CreateTextureRenderTargetFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R9G9B9E5_SHAREDEXP, D3D11_BIND_RENDER_TARGET))},
        {"format: sRGB depth target",
         {Message::CreateTextureDepthFormat2D},
         createTexture(texture2D(kSize, kSize, DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, D3D11_BIND_DEPTH_STENCIL))},
        {"format: generated mips of integers",
         {Message::CreateTextureGenerateMipsFormat},
         createTexture(mipsOfIntegers)},
        {"format: one-dimensional blocks", {Message::CreateTexture1DBlockCompressed}, texture1D(DXGI_FORMAT_BC1_UNORM)},
        {"format: volume of BC3 blocks", {Message::CreateTexture3DFormat}, texture3D(DXGI_FORMAT_BC3_UNORM)},
        {"format: volume of depth", {Message::CreateTexture3DFormat}, texture3D(DXGI_FORMAT_D32_FLOAT)},
        {"format: sRGB view of a typed texture",
         {Message::ViewFormatDiffersFromTypedSrv},
         createSrv(kTexture, &srgbOfTypedTexture)},
        {"format: typeless view", {Message::ViewTypelessFormatSrv}, createSrv(kTexture, &typelessView)},
        {"format: view from another family", {Message::ViewFormatFamilySrv}, createSrv(kTexture, &otherFamily)},
        {"format: shader view in a depth format",
         {Message::ViewFormatUseSrv},
         createSrv(kDepthTexture, &depthFormatView)},
        {"format: render target of a stencil view format",
         {Message::ViewResourceUnboundRtv},
         createRtv(kDepthTexture, DXGI_FORMAT_X24_TYPELESS_G8_UINT)},
        {"format: render target in a signed-normalized format",
         {Message::ViewFormatDiffersFromTypedRtv},
         createRtv(kTexture, DXGI_FORMAT_R8G8B8A8_SNORM)},
        {"format support: null out-pointer",
         {Message::CheckFormatSupportNullOut},
         [](MisuseTest& t) {
             return codeIs(t.device->CheckFormatSupport(DXGI_FORMAT_R8G8B8A8_UNORM, nullptr), E_INVALIDARG);
         }},
    };
}

INSTANTIATE_MISUSE_ROWS(Calls, misuses());

// Deferred contexts and command lists.
ComRef<ID3D11DeviceContext> deferredContextOf(MisuseTest& t) {
    ID3D11DeviceContext* created = nullptr;
    EXPECT_EQ(t.device->CreateDeferredContext(0, &created), S_OK);
    return ComRef<ID3D11DeviceContext>::adopt(created);
}

// A map a deferred context refuses: the code, and nothing handed out.
Check deferredMapRefused(std::function<ID3D11Resource*(MisuseTest&)> resource, UINT subresource, D3D11_MAP type,
                         HRESULT expected) {
    return [=](MisuseTest& t) {
        const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
        D3D11_MAPPED_SUBRESOURCE mapped{reinterpret_cast<void*>(std::uintptr_t(0xBAD0)), 1, 1};
        const AssertionResult code = codeIs(deferred->Map(resource(t), subresource, type, 0, &mapped), expected);
        if (!code) return code;
        return mapped.pData ? AssertionFailure() << "pData was not nulled" : AssertionSuccess();
    };
}

ComRef<ID3D11Buffer> dynamicBuffer(MisuseTest& t) {
    return t.buffer(bufferDesc(kBytes, D3D11_BIND_VERTEX_BUFFER, D3D11_USAGE_DYNAMIC, D3D11_CPU_ACCESS_WRITE));
}

const std::vector<Misuse>& commandListMisuses() {
    static const std::vector<Misuse> table = {
        {"deferred context: ContextFlags 1",
         {Message::CreateDeferredContextFlags},
         [](MisuseTest& t) {
             return rejects(E_INVALIDARG, [&](void** out) {
                 return t.device->CreateDeferredContext(1, reinterpret_cast<ID3D11DeviceContext**>(out));
             });
         }},
        {"deferred context 1: ContextFlags 1",
         {Message::CreateDeferredContextFlags},
         [](MisuseTest& t) {
             ID3D11Device1* device1 = nullptr;
             t.device->QueryInterface(__uuidof(ID3D11Device1), reinterpret_cast<void**>(&device1));
             const auto held = ComRef<ID3D11Device1>::adopt(device1);
             return rejects(E_INVALIDARG, [&](void** out) {
                 return device1->CreateDeferredContext1(1, reinterpret_cast<ID3D11DeviceContext1**>(out));
             });
         }},
        {"deferred context: no out-pointer only validates",
         {},
         [](MisuseTest& t) { return codeIs(t.device->CreateDeferredContext(0, nullptr), S_FALSE); }},
        {"finish: on the immediate context",
         {Message::FinishCommandListOnImmediate},
         [](MisuseTest& t) {
             return rejects(DXGI_ERROR_INVALID_CALL, [&](void** out) {
                 return t.context->FinishCommandList(FALSE, reinterpret_cast<ID3D11CommandList**>(out));
             });
         }},
        {"execute: a null command list leaves the state",
         {Message::ExecuteCommandListNull},
         [](MisuseTest& t) {
             t.blueTarget();
             t.context->ExecuteCommandList(nullptr, FALSE);
             ID3D11RenderTargetView* bound = nullptr;
             t.context->OMGetRenderTargets(1, &bound, nullptr);
             return is(bound, t.target.get());
         }},
        {"execute: a null command list on a deferred context records nothing",
         {Message::ExecuteCommandListNull},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             t.blueTarget();
             deferred->ExecuteCommandList(nullptr, FALSE);
             ID3D11CommandList* list = nullptr;
             deferred->FinishCommandList(FALSE, &list);
             t.context->ExecuteCommandList(list, TRUE);
             if (list) list->Release();
             ID3D11RenderTargetView* bound = nullptr;
             t.context->OMGetRenderTargets(1, &bound, nullptr);
             return is(bound, t.target.get());
         }},
        // Get calls past the slots report on a deferred context as on the immediate one, and
        // hand out nothing.
        {"deferred context: constant buffers got past the last slot", {Message::GetConstantBuffersSlots},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             ID3D11Buffer* const untouched = reinterpret_cast<ID3D11Buffer*>(std::uintptr_t(0xBAD0));
             ID3D11Buffer* bound[2] = {untouched, untouched};
             deferred->PSGetConstantBuffers(13, 2, bound);
             return bound[0] == untouched ? AssertionSuccess() : AssertionFailure() << "a slot was handed out";
         }},
        {"deferred context: shader resources got past the last slot", {Message::GetSlotsRange},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             auto* const untouched = reinterpret_cast<ID3D11ShaderResourceView*>(std::uintptr_t(0xBAD0));
             ID3D11ShaderResourceView* bound[2] = {untouched, untouched};
             deferred->VSGetShaderResources(127, 2, bound);
             return bound[0] == untouched ? AssertionSuccess() : AssertionFailure() << "a slot was handed out";
         }},
        {"deferred context: vertex buffers got past the last slot", {Message::GetVertexBuffersSlots},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             ID3D11Buffer* const untouched = reinterpret_cast<ID3D11Buffer*>(std::uintptr_t(0xBAD0));
             ID3D11Buffer* bound[2] = {untouched, untouched};
             deferred->IAGetVertexBuffers(31, 2, bound, nullptr, nullptr);
             return bound[0] == untouched ? AssertionSuccess() : AssertionFailure() << "a slot was handed out";
         }},
        {"get data: on a deferred context",
         {Message::DeferredGetData},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             const D3D11_QUERY_DESC desc{D3D11_QUERY_EVENT, 0};
             ID3D11Query* query = nullptr;
             EXPECT_EQ(t.device->CreateQuery(&desc, &query), S_OK);
             const auto held = ComRef<ID3D11Query>::adopt(query);
             BOOL done = FALSE;
             return codeIs(deferred->GetData(query, &done, sizeof(done), 0), DXGI_ERROR_INVALID_CALL);
         }},
        {"map on a deferred context: READ",
         {Message::DeferredMapType},
         deferredMapRefused([](MisuseTest& t) { return t.stagingBuffer.get(); }, 0, D3D11_MAP_READ, E_INVALIDARG)},
        {"map on a deferred context: WRITE",
         {Message::DeferredMapType},
         deferredMapRefused([](MisuseTest& t) { return t.stagingBuffer.get(); }, 0, D3D11_MAP_WRITE, E_INVALIDARG)},
        {"map on a deferred context: a default buffer",
         {Message::DeferredMapNotDynamic},
         deferredMapRefused([](MisuseTest& t) { return t.vertexBuffer.get(); }, 0, D3D11_MAP_WRITE_DISCARD,
                            E_INVALIDARG)},
        {"map on a deferred context: buffer subresource 1",
         {Message::DeferredMapSubresource},
         [](MisuseTest& t) {
             const ComRef<ID3D11Buffer> dynamic = dynamicBuffer(t);
             return deferredMapRefused([&](MisuseTest&) { return dynamic.get(); }, 1, D3D11_MAP_WRITE_DISCARD,
                                       E_INVALIDARG)(t);
         }},
        {"map on a deferred context: WRITE_NO_OVERWRITE before any discard",
         {Message::DeferredMapWithoutInitialDiscard},
         [](MisuseTest& t) {
             const ComRef<ID3D11Buffer> dynamic = dynamicBuffer(t);
             return deferredMapRefused([&](MisuseTest&) { return dynamic.get(); }, 0, D3D11_MAP_WRITE_NO_OVERWRITE,
                                       D3D11_ERROR_DEFERRED_CONTEXT_MAP_WITHOUT_INITIAL_DISCARD)(t);
         }},
        {"map on a deferred context: WRITE_NO_OVERWRITE of a constant buffer",
         {Message::DeferredMapNoOverwriteResource},
         [](MisuseTest& t) {
             const ComRef<ID3D11Buffer> constants =
                 t.buffer(bufferDesc(16, D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC, D3D11_CPU_ACCESS_WRITE));
             return deferredMapRefused([&](MisuseTest&) { return constants.get(); }, 0, D3D11_MAP_WRITE_NO_OVERWRITE,
                                       E_INVALIDARG)(t);
         }},
        {"map on a deferred context: map type 99",
         {Message::DeferredMapType},
         [](MisuseTest& t) {
             const ComRef<ID3D11Buffer> dynamic = dynamicBuffer(t);
             return deferredMapRefused([&](MisuseTest&) { return dynamic.get(); }, 0, D3D11_MAP(99), E_INVALIDARG)(t);
         }},
        {"deferred vertex buffers: past the last slot",
         {Message::SetVertexBuffersSlots},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             ID3D11Buffer* buffers[2] = {t.vertexBuffer.get(), t.vertexBuffer.get()};
             const UINT strides[2] = {4, 4}, offsets[2] = {0, 0};
             deferred->IASetVertexBuffers(D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT - 1, 2, buffers, strides, offsets);
             ID3D11Buffer* bound = nullptr;
             deferred->IAGetVertexBuffers(D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT - 1, 1, &bound, nullptr, nullptr);
             return isNull(bound);
         }},
        {"deferred compute views: slots past the eight bound read empty",
         {},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             std::vector<ID3D11UnorderedAccessView*> views(D3D11_1_UAV_SLOT_COUNT,
                                                           reinterpret_cast<ID3D11UnorderedAccessView*>(1));
             deferred->CSGetUnorderedAccessViews(0, D3D11_1_UAV_SLOT_COUNT, views.data());
             for (ID3D11UnorderedAccessView* view : views) {
                 if (view) return AssertionFailure() << "a slot was not written empty";
             }
             return AssertionSuccess();
         }},
        {"deferred viewports: 17",
         {Message::SetViewportsCount},
         [](MisuseTest& t) {
             const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
             std::vector<D3D11_VIEWPORT> viewports(17, D3D11_VIEWPORT{0, 0, 4, 4, 0, 1});
             deferred->RSSetViewports(17, viewports.data());
             UINT count = 0;
             deferred->RSGetViewports(&count, nullptr);
             return count == 0 ? AssertionSuccess() : AssertionFailure() << count << " viewports set";
         }},
        {"deferred update: box one byte past the end",
         {Message::DeferredUpdateBufferBox},
         bufferUnchanged(
             [](MisuseTest& t) {
                 const ComRef<ID3D11DeviceContext> deferred = deferredContextOf(t);
                 const std::vector<std::uint8_t> zeros(kBytes + 1, 0);
                 const D3D11_BOX box{0, 0, 0, kBytes + 1, 1, 1};
                 deferred->UpdateSubresource(t.vertexBuffer.get(), 0, &box, zeros.data(), 0, 0);
                 ID3D11CommandList* list = nullptr;
                 deferred->FinishCommandList(FALSE, &list);
                 t.context->ExecuteCommandList(list, FALSE);
                 if (list) list->Release();
             },
             theVertexBuffer)},
    };
    return table;
}

INSTANTIATE_MISUSE_ROWS(CommandLists, commandListMisuses());

INSTANTIATE_MISUSE_ROWS(Formats, formatMisuses());

}  // namespace
}  // namespace d3d11_test::misuse
