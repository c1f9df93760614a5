// CheckFormatSupport and FORMAT_SUPPORT2 agree with what the device does: for every DXGI format,
// each use the device reports is tried and works, and the texture kinds and views it does not
// report are refused.
#include <gtest/gtest.h>

#include <string>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Checks the capability bits a device reports for a format against real attempts to use that
// format. The helpers create a texture, view or input layout, release it before returning and hand
// back the HRESULT, so a refusal is a value to compare and not a failure in itself. The sweep test
// reads a format's support bits once and drives the helpers from them, while the other tests
// compare reported bits with fixed expectations. Views go through storageFormatOf, because depth
// formats and their plane views need a typeless texture underneath.
class FormatSupportTest : public ResourceTest {
protected:
    // The typeless format whose storage the format's views read: a texture of it takes every view
    // of the family (a typed format with no family is its own storage).
    static DXGI_FORMAT storageFormatOf(DXGI_FORMAT format) {
        // Depth and plane formats that share storage meet at one typeless format:
        // D24_UNORM_S8_UINT, R24_UNORM_X8_TYPELESS and X24_TYPELESS_G8_UINT all give
        // R24G8_TYPELESS.
        switch (format) {
        case DXGI_FORMAT_D32_FLOAT_S8X24_UINT:
        case DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS:
        case DXGI_FORMAT_X32_TYPELESS_G8X24_UINT: return DXGI_FORMAT_R32G8X24_TYPELESS;
        case DXGI_FORMAT_D24_UNORM_S8_UINT:
        case DXGI_FORMAT_R24_UNORM_X8_TYPELESS:
        case DXGI_FORMAT_X24_TYPELESS_G8_UINT: return DXGI_FORMAT_R24G8_TYPELESS;
        // Only the depth format is redirected. R32_FLOAT takes the default branch and is tried on
        // a texture of its own type.
        case DXGI_FORMAT_D32_FLOAT: return DXGI_FORMAT_R32_TYPELESS;
        case DXGI_FORMAT_D16_UNORM: return DXGI_FORMAT_R16_TYPELESS;
        default: return format;
        }
    }
    // True for the formats that read just the depth or just the stencil plane of a combined
    // texture. They exist as view formats only, so the D24 and D32 depth formats themselves are
    // not in the list.
    static bool isDepthViewFormat(DXGI_FORMAT format) {
        return format == DXGI_FORMAT_R32_FLOAT_X8X24_TYPELESS || format == DXGI_FORMAT_X32_TYPELESS_G8X24_UINT ||
               format == DXGI_FORMAT_R24_UNORM_X8_TYPELESS || format == DXGI_FORMAT_X24_TYPELESS_G8_UINT;
    }

    // The defaults describe a single-sampled texture with one slice and one level, so a caller
    // names only what it is testing. A mipLevels of 0 asks Direct3D for the full chain.
    HRESULT createTexture2D(DXGI_FORMAT format, UINT bindFlags, UINT miscFlags = 0, UINT arraySize = 1,
                            UINT mipLevels = 1, UINT samples = 1) {
        // Four by four is the smallest size that suits the whole sweep: block-compressed formats
        // need a top level in multiples of 4, and cube faces must be square.
        D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, format, bindFlags);
        desc.ArraySize = arraySize;
        desc.MipLevels = mipLevels;
        desc.MiscFlags = miscFlags;
        desc.SampleDesc.Count = samples;
        ID3D11Texture2D* texture = nullptr;
        const HRESULT result = device->CreateTexture2D(&desc, nullptr, &texture);
        // The pointer stays null when creation is refused, so there is something to release only
        // on success.
        if (texture) texture->Release();
        return result;
    }
    HRESULT createTexture1D(DXGI_FORMAT format) {
        // Width 4, one mip level and one slice, with no bind, CPU access or misc flags, so the
        // format alone decides the result.
        const D3D11_TEXTURE1D_DESC desc{4, 1, 1, format, D3D11_USAGE_DEFAULT, 0, 0, 0};
        ID3D11Texture1D* texture = nullptr;
        const HRESULT result = device->CreateTexture1D(&desc, nullptr, &texture);
        if (texture) texture->Release();
        return result;
    }
    HRESULT createTexture3D(DXGI_FORMAT format) {
        // A 4x4x4 volume with one level keeps width and height on the block size for the
        // compressed formats.
        const D3D11_TEXTURE3D_DESC desc{4, 4, 4, 1, format, D3D11_USAGE_DEFAULT, 0, 0, 0};
        ID3D11Texture3D* texture = nullptr;
        const HRESULT result = device->CreateTexture3D(&desc, nullptr, &texture);
        if (texture) texture->Release();
        return result;
    }
    // A texture of the format's storage with the bind flags, viewed in the format.
    HRESULT viewAs(DXGI_FORMAT format, UINT bindFlag, UINT samples = 1) {
        // The texture takes the storage format and the view takes the format under test. For
        // D32_FLOAT as a shader resource, the texture is R32_TYPELESS and can be created, so the
        // refusal comes from the view format, which is the thing being asked about.
        D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, storageFormatOf(format), bindFlag);
        desc.SampleDesc.Count = samples;
        ID3D11Texture2D* created = nullptr;
        const HRESULT texture = device->CreateTexture2D(&desc, nullptr, &created);
        // A bind flag that the storage format cannot take fails here already. Callers compare with
        // S_OK, so this counts as unsupported just like a refused view.
        if (FAILED(texture)) return texture;
        // Owns the texture from here on, so it is released on return, after the branch below has
        // released its view.
        ComRef<ID3D11Texture2D> owner = ComRef<ID3D11Texture2D>::adopt(created);
        HRESULT result = E_FAIL;
        if (bindFlag == D3D11_BIND_SHADER_RESOURCE) {
            D3D11_SHADER_RESOURCE_VIEW_DESC view{};
            view.Format = format;
            // The view dimension has to match the sample count of the texture: a multisampled
            // texture can only be viewed through the MS dimension.
            view.ViewDimension = samples > 1 ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D;
            // The view must cover at least one mip level, and a zeroed description would ask for
            // none. The multisampled dimension has no such field.
            view.Texture2D.MipLevels = 1;
            ID3D11ShaderResourceView* srv = nullptr;
            result = device->CreateShaderResourceView(created, &view, &srv);
            if (srv) srv->Release();
        } else if (bindFlag == D3D11_BIND_RENDER_TARGET) {
            D3D11_RENDER_TARGET_VIEW_DESC view{};
            view.Format = format;
            view.ViewDimension = samples > 1 ? D3D11_RTV_DIMENSION_TEXTURE2DMS : D3D11_RTV_DIMENSION_TEXTURE2D;
            ID3D11RenderTargetView* rtv = nullptr;
            result = device->CreateRenderTargetView(created, &view, &rtv);
            if (rtv) {
                const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
                // The clear returns nothing, so it puts the new view to use without affecting the
                // result, which remains that of the view creation.
                context->ClearRenderTargetView(rtv, colour);
                rtv->Release();
            }
        } else {
            D3D11_DEPTH_STENCIL_VIEW_DESC view{};
            view.Format = format;
            view.ViewDimension = samples > 1 ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D;
            ID3D11DepthStencilView* dsv = nullptr;
            result = device->CreateDepthStencilView(created, &view, &dsv);
            if (dsv) {
                // Both flags are passed for each depth format, including D16_UNORM and D32_FLOAT,
                // which hold no stencil.
                context->ClearDepthStencilView(dsv, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.5f, 7);
                dsv->Release();
            }
        }
        return result;
    }
    // CreateInputLayout validates the element against the input signature in the shader bytecode,
    // so a vertex shader has to be compiled first. The integer flag chooses between uint4 and
    // float4 input, to suit the type the format delivers.
    HRESULT inputLayoutOf(DXGI_FORMAT format, bool integer) {
        const std::vector<std::uint8_t> code =
            compile(integer ? "float4 main(uint4 p : POSITION) : SV_Position { return float4(p); }"
                            : "float4 main(float4 p : POSITION) : SV_Position { return p; }",
                    "vs_5_0");
        // The semantic name and index must match POSITION in the shader, or creation would fail
        // whatever the format. The element reads slot 0 at offset 0, once per vertex.
        const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, format, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0};
        ID3D11InputLayout* layout = nullptr;
        const HRESULT result = device->CreateInputLayout(&element, 1, code.data(), code.size(), &layout);
        if (layout) layout->Release();
        return result;
    }
};

// Last value of the sweep, inclusive. The loop relies on the enumeration being numbered without
// gaps up to here.
constexpr UINT kLastFormat = UINT(DXGI_FORMAT_B4G4R4A4_UNORM);

// Some bits are checked both ways and some one way. Where creation is compared with has(), an
// unreported use must also fail; where the check sits behind an if, only a reported use is tried.
TEST_F(FormatSupportTest, EveryReportedUseOfEveryFormatWorks) {
    // Starts at 1 because 0 is DXGI_FORMAT_UNKNOWN, which has its own check in the last test.
    for (UINT value = 1; value <= kLastFormat; ++value) {
        const auto format = static_cast<DXGI_FORMAT>(value);
        SCOPED_TRACE("DXGI_FORMAT " + std::to_string(value));
        // A nonzero filler, so that the zero expected on failure proves that the call wrote the
        // output and did not leave it alone.
        UINT support = 0xdeadbeef;
        const HRESULT answer = device->CheckFormatSupport(format, &support);
        // An unsupported format must be refused consistently: no bits, and no plain texture
        // either. The remaining checks all depend on the bits, so the loop moves on.
        if (FAILED(answer)) {
            EXPECT_EQ(answer, E_FAIL);
            EXPECT_EQ(support, 0u);
            EXPECT_EQ(createTexture2D(format, 0), E_INVALIDARG);
            continue;
        }
        const auto has = [&](UINT bit) { return (support & bit) != 0; };
        EXPECT_EQ(createTexture2D(format, 0) == S_OK, has(D3D11_FORMAT_SUPPORT_TEXTURE2D));
        EXPECT_EQ(createTexture1D(format) == S_OK, has(D3D11_FORMAT_SUPPORT_TEXTURE1D));
        EXPECT_EQ(createTexture3D(format) == S_OK, has(D3D11_FORMAT_SUPPORT_TEXTURE3D));
        // A cube needs six slices, and the misc flag is what makes the array a cube.
        EXPECT_EQ(createTexture2D(format, 0, D3D11_RESOURCE_MISC_TEXTURECUBE, 6) == S_OK,
                  has(D3D11_FORMAT_SUPPORT_TEXTURECUBE));
        // Three levels are the complete chain of a 4x4 texture: 4, 2 and 1.
        if (has(D3D11_FORMAT_SUPPORT_MIP)) EXPECT_EQ(createTexture2D(format, 0, 0, 1, 3), S_OK);
        if (has(D3D11_FORMAT_SUPPORT_MIP_AUTOGEN)) {
            // Generating mips renders into the levels and samples them, so Direct3D demands both
            // bind flags together with the misc flag. Level count 0 requests the full chain.
            EXPECT_EQ(createTexture2D(format, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE,
                                      D3D11_RESOURCE_MISC_GENERATE_MIPS, 1, 0),
                      S_OK);
        }
        if (has(D3D11_FORMAT_SUPPORT_CPU_LOCKABLE)) {
            D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, format, 0);
            // Staging textures accept no bind flags, and mapping for READ_WRITE needs both CPU
            // access flags.
            desc.Usage = D3D11_USAGE_STAGING;
            desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
            ComRef<ID3D11Texture2D> staging = createTexture(desc);
            D3D11_MAPPED_SUBRESOURCE mapped{};
            EXPECT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ_WRITE, 0, &mapped), S_OK);
            context->Unmap(staging.get(), 0);
        }
        // Typeless formats are storage only: they have no views of their own.
        const bool typelessStorage = has(D3D11_FORMAT_SUPPORT_TEXTURE2D) && !has(D3D11_FORMAT_SUPPORT_SHADER_LOAD) &&
                                     !has(D3D11_FORMAT_SUPPORT_RENDER_TARGET) &&
                                     !has(D3D11_FORMAT_SUPPORT_DEPTH_STENCIL);
        // The plane formats do not count as typeless storage, because they lack the TEXTURE2D bit.
        // They are still tried here, on the texture that storageFormatOf picks.
        if (!typelessStorage) {
            EXPECT_EQ(viewAs(format, D3D11_BIND_SHADER_RESOURCE) == S_OK, has(D3D11_FORMAT_SUPPORT_SHADER_LOAD));
            EXPECT_EQ(viewAs(format, D3D11_BIND_RENDER_TARGET) == S_OK, has(D3D11_FORMAT_SUPPORT_RENDER_TARGET));
            EXPECT_EQ(viewAs(format, D3D11_BIND_DEPTH_STENCIL) == S_OK, has(D3D11_FORMAT_SUPPORT_DEPTH_STENCIL));
        }
        // Blending and sampling are what float and normalized formats do, never integer ones.
        if (has(D3D11_FORMAT_SUPPORT_BLENDABLE)) EXPECT_TRUE(has(D3D11_FORMAT_SUPPORT_RENDER_TARGET));
        // These bits form a chain: comparison sampling implies sampling, and sampling implies
        // loading.
        if (has(D3D11_FORMAT_SUPPORT_SHADER_SAMPLE)) EXPECT_TRUE(has(D3D11_FORMAT_SUPPORT_SHADER_LOAD));
        if (has(D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON)) EXPECT_TRUE(has(D3D11_FORMAT_SUPPORT_SHADER_SAMPLE));
        if (has(D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET)) {
            UINT levels = 0;
            // A level count of 0 would mean that four samples are not supported, and the quality
            // level 0 used by viewAs needs at least one. A failed ASSERT ends the whole sweep, not
            // just this format.
            ASSERT_EQ(device->CheckMultisampleQualityLevels(format, 4, &levels), S_OK);
            ASSERT_GT(levels, 0u);
            // The same support bit covers colour and depth formats, so the depth bit decides which
            // kind of target to create.
            const UINT bind = has(D3D11_FORMAT_SUPPORT_DEPTH_STENCIL) ? D3D11_BIND_DEPTH_STENCIL : D3D11_BIND_RENDER_TARGET;
            EXPECT_EQ(viewAs(format, bind, 4), S_OK);
            if (has(D3D11_FORMAT_SUPPORT_MULTISAMPLE_LOAD)) EXPECT_EQ(viewAs(format, D3D11_BIND_SHADER_RESOURCE, 4), S_OK);
        }
        if (has(D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER)) {
            // A format that can be loaded but not sampled is taken as integer, and the shader
            // input type follows from that.
            const bool integer = has(D3D11_FORMAT_SUPPORT_SHADER_LOAD) && !has(D3D11_FORMAT_SUPPORT_SHADER_SAMPLE);
            EXPECT_EQ(inputLayoutOf(format, integer), S_OK);
        } else {
            EXPECT_EQ(inputLayoutOf(format, false), E_INVALIDARG);
        }
        // The first member is the question and the second the answer, filled beforehand with a
        // value that the call has to overwrite.
        D3D11_FEATURE_DATA_FORMAT_SUPPORT2 support2{format, 0xdeadbeef};
        EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_FORMAT_SUPPORT2, &support2, sizeof(support2)), S_OK);
        // Typed unordered access is offered exactly where both reports agree.
        EXPECT_EQ((support2.OutFormatSupport2 & D3D11_FORMAT_SUPPORT2_UAV_TYPED_STORE) != 0,
                  has(D3D11_FORMAT_SUPPORT_TYPED_UNORDERED_ACCESS_VIEW));
        // These formats can only name a view, so a texture in them must not be on offer. This
        // agrees with the direct creation attempt above.
        if (isDepthViewFormat(format)) EXPECT_FALSE(has(D3D11_FORMAT_SUPPORT_TEXTURE2D));
    }
}

// The formats every feature-level 11_0 device offers for these uses, by the documented table.
struct RequiredUse {
    DXGI_FORMAT format;
    // All of these bits must be reported; the device may report more.
    UINT bits;
};
const RequiredUse kRequiredUses[] = {
    {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, D3D11_FORMAT_SUPPORT_RENDER_TARGET | D3D11_FORMAT_SUPPORT_BLENDABLE |
                                          D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_DISPLAY |
                                          D3D11_FORMAT_SUPPORT_MIP_AUTOGEN},
    {DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, D3D11_FORMAT_SUPPORT_RENDER_TARGET | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE},
    {DXGI_FORMAT_R11G11B10_FLOAT, D3D11_FORMAT_SUPPORT_RENDER_TARGET | D3D11_FORMAT_SUPPORT_BLENDABLE |
                                      D3D11_FORMAT_SUPPORT_TEXTURE3D | D3D11_FORMAT_SUPPORT_TYPED_UNORDERED_ACCESS_VIEW},
    {DXGI_FORMAT_R10G10B10A2_UNORM, D3D11_FORMAT_SUPPORT_RENDER_TARGET | D3D11_FORMAT_SUPPORT_DISPLAY |
                                        D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER},
    {DXGI_FORMAT_R10G10B10A2_UINT, D3D11_FORMAT_SUPPORT_RENDER_TARGET | D3D11_FORMAT_SUPPORT_SHADER_LOAD},
    {DXGI_FORMAT_R9G9B9E5_SHAREDEXP, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_TEXTURE3D},
    {DXGI_FORMAT_BC4_UNORM, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_TEXTURECUBE},
    {DXGI_FORMAT_BC5_SNORM, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE},
    {DXGI_FORMAT_BC6H_UF16, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_TEXTURE3D},
    {DXGI_FORMAT_BC7_UNORM_SRGB, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_TEXTURE3D},
    {DXGI_FORMAT_R32_FLOAT, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON},
    {DXGI_FORMAT_R24_UNORM_X8_TYPELESS, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON},
    {DXGI_FORMAT_X24_TYPELESS_G8_UINT, D3D11_FORMAT_SUPPORT_SHADER_LOAD},
    {DXGI_FORMAT_D32_FLOAT_S8X24_UINT, D3D11_FORMAT_SUPPORT_DEPTH_STENCIL | D3D11_FORMAT_SUPPORT_TEXTURECUBE},
    {DXGI_FORMAT_D16_UNORM, D3D11_FORMAT_SUPPORT_DEPTH_STENCIL | D3D11_FORMAT_SUPPORT_TEXTURE1D},
    {DXGI_FORMAT_A8_UNORM, D3D11_FORMAT_SUPPORT_SHADER_SAMPLE},
    {DXGI_FORMAT_R8G8B8A8_TYPELESS, D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_CAST_WITHIN_BIT_LAYOUT},
    {DXGI_FORMAT_R16_UINT, D3D11_FORMAT_SUPPORT_IA_INDEX_BUFFER},
};

TEST_F(FormatSupportTest, FeatureLevel11FormatsReportTheirRequiredUses) {
    for (const RequiredUse& use : kRequiredUses) {
        UINT support = 0;
        EXPECT_EQ(device->CheckFormatSupport(use.format, &support), S_OK) << use.format;
        // Masking with the required bits ignores extras, so a row fails only when one of its own
        // bits is missing.
        EXPECT_EQ(support & use.bits, use.bits) << "DXGI_FORMAT " << use.format;
    }
}

TEST_F(FormatSupportTest, AtomicsAreReportedForThirtyTwoBitIntegersOnly) {
    const UINT atomics = D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_ADD | D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_BITWISE_OPS |
                         D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_COMPARE_STORE_OR_COMPARE_EXCHANGE |
                         D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_EXCHANGE | D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_SIGNED_MIN_OR_MAX |
                         D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_UNSIGNED_MIN_OR_MAX;
    // Each row gives the expected value under the whole atomics mask. The 32-bit integers must
    // report all of the operations and the others none, so partial support fails in either case.
    const std::pair<DXGI_FORMAT, UINT> cases[] = {
        {DXGI_FORMAT_R32_UINT, atomics}, {DXGI_FORMAT_R32_SINT, atomics}, {DXGI_FORMAT_R32_FLOAT, 0},
        {DXGI_FORMAT_R16_UINT, 0}, {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 0}};
    for (const auto& [format, expected] : cases) {
        D3D11_FEATURE_DATA_FORMAT_SUPPORT2 support{format, 0};
        EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_FORMAT_SUPPORT2, &support, sizeof(support)), S_OK);
        EXPECT_EQ(support.OutFormatSupport2 & atomics, expected) << "DXGI_FORMAT " << format;
    }
    // Shared-exponent and sRGB texels cannot be stored typed.
    D3D11_FEATURE_DATA_FORMAT_SUPPORT2 shared{DXGI_FORMAT_R9G9B9E5_SHAREDEXP, 0};
    EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_FORMAT_SUPPORT2, &shared, sizeof(shared)), S_OK);
    // Compares the whole field and not just the store bit, so any other second-report use of this
    // format would fail too.
    EXPECT_EQ(shared.OutFormatSupport2, 0u);
}

TEST_F(FormatSupportTest, PackedYuvAndUnknownFormatsAreNotSupported) {
    // The last two entries are no real texel formats: the zero value, and a number far above the
    // enumeration. Both must be answered with an error and cleared outputs, like the known but
    // unsupported formats before them.
    for (DXGI_FORMAT format : {DXGI_FORMAT_R8G8_B8G8_UNORM, DXGI_FORMAT_G8R8_G8B8_UNORM, DXGI_FORMAT_R1_UNORM,
                               DXGI_FORMAT_UNKNOWN, static_cast<DXGI_FORMAT>(0x7fffffff)}) {
        UINT support = 0xdeadbeef;
        EXPECT_EQ(device->CheckFormatSupport(format, &support), E_FAIL) << format;
        EXPECT_EQ(support, 0u);
        D3D11_FEATURE_DATA_FORMAT_SUPPORT2 support2{format, 0xdeadbeef};
        EXPECT_EQ(device->CheckFeatureSupport(D3D11_FEATURE_FORMAT_SUPPORT2, &support2, sizeof(support2)), E_FAIL);
        EXPECT_EQ(support2.OutFormatSupport2, 0u);
    }
}

}  // namespace
}  // namespace d3d11_test
