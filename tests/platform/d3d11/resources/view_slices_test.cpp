// Views of parts of textures: render targets of one array slice or one depth slice of a volume,
// depth views of one cascade of a depth array read back by comparison sampling, shader views of
// slice and mip ranges, hazards tracked per subresource, and mip generation of arrays and cubes.
#include <gtest/gtest.h>

#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Writes or reads one part of a texture through a view and then checks that the right part, and no
// other, was touched. The usual path is to create a texture, make a view of a slice or level,
// clear or draw through it, unbind it, and either read the subresource back or sample it into a
// small target. Subresources are numbered slice by slice with the mips of a slice together, and
// several tests derive a colour from that number so that a misplaced write or read shows up.
// Output views have to leave the pipeline before the same subresources are bound for reading,
// which fixes the order of many calls.
class ViewSlicesTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Culling is off, so the quads are drawn whichever way their triangles wind.
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }

    // The second argument is a callable that fills in a zeroed description, not a description.
    // Callers leave the format at zero, DXGI_FORMAT_UNKNOWN, which makes the view take the
    // texture's own format. A failed creation is recorded by EXPECT without ending the test, so
    // the returned reference is then null.
    template <typename Desc>
    ComRef<ID3D11RenderTargetView> renderTargetView(ID3D11Resource* resource, const Desc& setUp) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        setUp(desc);
        ID3D11RenderTargetView* view = nullptr;
        EXPECT_EQ(device->CreateRenderTargetView(resource, &desc, &view), S_OK);
        return ComRef<ID3D11RenderTargetView>::adopt(view);
    }
};

TEST_F(ViewSlicesTest, EachArraySliceIsItsOwnRenderTarget) {
    D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET);
    desc.ArraySize = 3;
    desc.MipLevels = 2;
    ComRef<ID3D11Texture2D> texture = createTexture(desc);
    const float clear[4] = {0, 0, 0, 0};
    for (UINT slice = 0; slice < 3; ++slice) {
        for (UINT level = 0; level < 2; ++level) {
            ComRef<ID3D11RenderTargetView> view = renderTargetView(texture.get(), [&](D3D11_RENDER_TARGET_VIEW_DESC& d) {
                d.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
                d.Texture2DArray = {level, slice, 1};
            });
            // With two levels per slice, slice * 2 + level is the subresource index: slice 2,
            // level 1 is 5. The check after the loops uses the same index to find the expected
            // colour.
            const Rgba8 colour = colourOf(slice * 2 + level);
            const float rgba[4] = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1};
            // Level 0 gets its colour from the clear itself. Level 1 is cleared to zero and gets
            // its colour from the draw below, so both ways of writing through a slice view are
            // exercised.
            context->ClearRenderTargetView(view.get(), level == 0 ? rgba : clear);
            if (level == 1) {
                // Level 1 is drawn into, through a viewport of its size.
                ID3D11RenderTargetView* views[] = {view.get()};
                context->OMSetRenderTargets(1, views, nullptr);
                setViewport(2, 2);
                // The colour goes into the shader source as text. Six decimals are far finer than
                // a step of 1/255, so it converts back to the same byte: 100 / 255 prints as
                // 0.392157, which times 255 rounds to 100.
                const std::string expression = "float4(" + std::to_string(rgba[0]) + ", " + std::to_string(rgba[1]) +
                                               ", " + std::to_string(rgba[2]) + ", 1)";
                drawQuad(pixelShaderReturning("", expression.c_str()).get());
            }
        }
    }
    context->OMSetRenderTargets(0, nullptr, nullptr);
    // Reading starts only after the writes to all six subresources, so a later write that spilled
    // into an earlier slice or level is caught too. The expected size follows the level: 16 texels
    // at level 0, 4 at level 1.
    for (UINT subresource = 0; subresource < 6; ++subresource) {
        const std::vector<Rgba8> texels = readRgba8(texture.get(), subresource);
        EXPECT_EQ(texels, std::vector<Rgba8>(texels.size(), colourOf(subresource))) << "subresource " << subresource;
    }
}

TEST_F(ViewSlicesTest, ARenderTargetOfOneDepthSliceOfAVolumeWritesOnlyThatSlice) {
    const D3D11_TEXTURE3D_DESC desc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
    ID3D11Texture3D* created = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, nullptr, &created), S_OK);
    ComRef<ID3D11Texture3D> volume = ComRef<ID3D11Texture3D>::adopt(created);
    ComRef<ID3D11RenderTargetView> slice = renderTargetView(volume.get(), [](D3D11_RENDER_TARGET_VIEW_DESC& d) {
        d.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE3D;
        // Mip 0, first depth slice 2, one slice.
        d.Texture3D = {0, 2, 1};
    });
    ID3D11RenderTargetView* views[] = {slice.get()};
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(4, 4);
    drawQuad(pixelShaderReturning("", "float4(1, 0, 0, 1)").get());
    // The volume is bound as a shader resource further down. D3D11 puts null into a shader slot
    // whose resource is still bound for output, so the target has to go first.
    context->OMSetRenderTargets(0, nullptr, nullptr);

    const std::vector<Rgba8> texels = readRgba8(volume.get(), 0);
    // The readback holds the depth slices one after another, 16 texels each, so slice 2 is texels
    // 32 to 47. The other slices were given no data and no clear, and are expected to read as
    // zero.
    for (UINT z = 0; z < 4; ++z) {
        const Rgba8 expected = z == 2 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 0, 0};
        for (UINT i = 0; i < 16; ++i) EXPECT_EQ(texels[z * 16 + i], expected) << "slice " << z;
    }
    // Sampled as a Texture3D, each pixel at the centre of one depth slice.
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(volume.get());
    ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    Target target = createTarget(4, 1);
    ID3D11ShaderResourceView* views3d[] = {view.get()};
    ID3D11SamplerState* samplers[] = {sampler.get()};
    context->PSSetShaderResources(0, 1, views3d);
    context->PSSetSamplers(0, 1, samplers);
    // Pixel centres are at 0.5, 1.5, 2.5 and 3.5, so dividing by 4 gives depths 0.125, 0.375,
    // 0.625 and 0.875, the centres of the four slices. The third pixel therefore reads slice 2,
    // the red one.
    drawQuad(pixelShaderReturning("Texture3D volume : register(t0); SamplerState s : register(s0);",
                                  "volume.SampleLevel(s, float3(0.5, 0.5, position.x / 4.0), 0)")
                 .get());
    EXPECT_EQ(readRgba8(target.texture.get()),
              (std::vector<Rgba8>{{0, 0, 0, 0}, {0, 0, 0, 0}, {255, 0, 0, 255}, {0, 0, 0, 0}}));
}

TEST_F(ViewSlicesTest, EachCascadeOfADepthArrayIsDrawnThroughItsOwnDepthViewAndComparedBySampleCmp) {
    constexpr UINT kCascades = 3;
    // The typeless format is what allows two readings of the same memory: D32_FLOAT through the
    // depth views and R32_FLOAT through the shader view.
    D3D11_TEXTURE2D_DESC desc =
        textureDesc(4, 4, DXGI_FORMAT_R32_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
    desc.ArraySize = kCascades;
    ComRef<ID3D11Texture2D> cascades = createTexture(desc);
    // The passes bind no colour target, so the value returned here is written nowhere; only the
    // depth of the quad counts.
    ComRef<ID3D11PixelShader> depthOnly = pixelShaderReturning("", "float4(0, 0, 0, 0)");
    setViewport(4, 4);
    // Cascade c holds the depth of a quad at z = 0.2 (c + 1).
    for (UINT cascade = 0; cascade < kCascades; ++cascade) {
        D3D11_DEPTH_STENCIL_VIEW_DESC viewDesc{};
        viewDesc.Format = DXGI_FORMAT_D32_FLOAT;
        viewDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DARRAY;
        viewDesc.Texture2DArray = {0, cascade, 1};
        ID3D11DepthStencilView* view = nullptr;
        ASSERT_EQ(device->CreateDepthStencilView(cascades.get(), &viewDesc, &view), S_OK);
        ComRef<ID3D11DepthStencilView> viewRef = ComRef<ID3D11DepthStencilView>::adopt(view);
        // A clear to the far value 1 lets depths of 0.2, 0.4 and 0.6 pass a less-than depth test.
        // It goes through the view of a single slice, so it must leave the cascades drawn earlier
        // as they are.
        context->ClearDepthStencilView(view, D3D11_CLEAR_DEPTH, 1.0f, 0);
        context->OMSetRenderTargets(0, nullptr, view);
        drawTriangles(depthOnly.get(), fullScreenQuad(0.2f * float(cascade + 1)));
    }
    // The last depth view has to be unbound before the array is bound for sampling, as it shares
    // slice 2 with the shader view.
    context->OMSetRenderTargets(0, nullptr, nullptr);

    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_R32_FLOAT;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    // Mip 0, one level, then all slices from 0, so the shader picks a cascade by the third
    // coordinate.
    viewDesc.Texture2DArray = {0, 1, 0, kCascades};
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(cascades.get(), &viewDesc);
    D3D11_SAMPLER_DESC samplerDesc{};
    // SampleCmp needs a comparison filter. With point filtering a single texel is compared, so the
    // result is exactly 0 or 1 and never a blend.
    samplerDesc.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT;
    samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    samplerDesc.ComparisonFunc = D3D11_COMPARISON_LESS;
    samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
    ID3D11SamplerState* comparison = nullptr;
    ASSERT_EQ(device->CreateSamplerState(&samplerDesc, &comparison), S_OK);
    ComRef<ID3D11SamplerState> comparisonRef = ComRef<ID3D11SamplerState>::adopt(comparison);

    // Pixel 2c compares just below cascade c's depth, pixel 2c + 1 just above it: reference < depth passes.
    Target target = createTarget(2 * kCascades, 1);
    ID3D11ShaderResourceView* views[] = {view.get()};
    context->PSSetShaderResources(0, 1, views);
    context->PSSetSamplers(0, 1, &comparison);
    // Pixel 2 has x = 2.5, so floor(2.5 / 2) picks cascade 1 with depth 0.4; its reference is
    // 0.35, which is less, and gives 1. Pixel 3 has the same cascade but the reference 0.45, and
    // gives 0. The result is spread to all four channels, alpha included.
    drawQuad(pixelShaderReturning(
                 "Texture2DArray<float> cascades : register(t0); SamplerComparisonState shadow : register(s0);",
                 "cascades.SampleCmpLevelZero(shadow, float3(0.5, 0.5, floor(position.x / 2)),"
                 " 0.2 * (floor(position.x / 2) + 1) + (fmod(floor(position.x), 2) == 0 ? -0.05 : 0.05)).xxxx")
                 .get());
    // A wrong cascade would break the pattern: pixel 2 read from cascade 0 compares 0.35 with 0.2
    // and turns dark, and pixel 3 read from cascade 2 compares 0.45 with 0.6 and turns lit.
    const Rgba8 lit{255, 255, 255, 255}, shadowed{0, 0, 0, 0};
    EXPECT_EQ(readRgba8(target.texture.get()), (std::vector<Rgba8>{lit, shadowed, lit, shadowed, lit, shadowed}));
}

TEST_F(ViewSlicesTest, ShaderViewsSeeOnlyTheirSlicesAndLevels) {
    // Slice s, level l of the array is colourOf(2 s + l).
    std::vector<std::vector<Rgba8>> texels;
    std::vector<D3D11_SUBRESOURCE_DATA> data;
    for (UINT subresource = 0; subresource < 8; ++subresource) {
        // Even subresources are level 0 with 4x4 texels, odd ones level 1 with 2x2.
        texels.emplace_back(subresource % 2 == 0 ? 16 : 4, colourOf(subresource));
    }
    for (UINT subresource = 0; subresource < 8; ++subresource) {
        // The row pitch follows the level: 4 texels are 16 bytes, 2 texels are 8. The entries
        // point into texels, which must stay unchanged until the texture is created.
        data.push_back({texels[subresource].data(), subresource % 2 == 0 ? 16u : 8u, 0});
    }
    D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
    desc.ArraySize = 4;
    desc.MipLevels = 2;
    ComRef<ID3D11Texture2D> texture = createTexture(desc, data.data());
    ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);

    struct Case {
        UINT mostDetailedMip, firstSlice;
        UINT expectedSubresource;  // what slice 0, level 0 of the view samples
    };
    // The expected index is 2 * firstSlice + mostDetailedMip: slice 3 at mip 1 gives 7.
    const Case cases[] = {{0, 0, 0}, {0, 2, 4}, {1, 1, 3}, {1, 3, 7}};
    for (const Case& c : cases) {
        D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
        // One level and one slice. The shader below always asks for slice 0 and level 0, and these
        // count from the start of the view, so the case {1, 1} must reach subresource 3 of the
        // texture.
        viewDesc.Texture2DArray = {c.mostDetailedMip, 1, c.firstSlice, 1};
        ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get(), &viewDesc);
        Target target = createTarget(2, 2);
        ID3D11ShaderResourceView* views[] = {view.get()};
        ID3D11SamplerState* samplers[] = {sampler.get()};
        context->PSSetShaderResources(0, 1, views);
        context->PSSetSamplers(0, 1, samplers);
        drawQuad(pixelShaderReturning("Texture2DArray slices : register(t0); SamplerState s : register(s0);",
                                      "slices.SampleLevel(s, float3(uv, 0), 0)")
                     .get());
        EXPECT_EQ(readRgba8(target.texture.get()), std::vector<Rgba8>(4, colourOf(c.expectedSubresource)))
            << "mip " << c.mostDetailedMip << ", slice " << c.firstSlice;
    }
}

TEST_F(ViewSlicesTest, ATargetUnbindsOnlyTheShaderViewsThatShareItsSubresources) {
    D3D11_TEXTURE2D_DESC desc =
        textureDesc(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
    desc.MipLevels = 2;
    ComRef<ID3D11Texture2D> texture = createTexture(desc);
    D3D11_SHADER_RESOURCE_VIEW_DESC levelZero{};
    levelZero.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    levelZero.Texture2D = {0, 1};
    ComRef<ID3D11ShaderResourceView> source = createShaderResourceView(texture.get(), &levelZero);
    ComRef<ID3D11RenderTargetView> levelOne = renderTargetView(texture.get(), [](D3D11_RENDER_TARGET_VIEW_DESC& d) {
        d.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
        d.Texture2D.MipSlice = 1;
    });
    ComRef<ID3D11RenderTargetView> levelZeroTarget = createRenderTargetView(texture.get());
    const float red[4] = {1, 0, 0, 1};
    // Level 0 is made red while it is still a target; the pass below copies that red into level 1.
    context->ClearRenderTargetView(levelZeroTarget.get(), red);

    // Level 1 drawn from level 0 of the same texture: both stay bound, as their subresources differ.
    ID3D11ShaderResourceView* views[] = {source.get()};
    // The shader view is bound before the target because the test is about what binding a target
    // does to shader slots that are already filled.
    context->PSSetShaderResources(0, 1, views);
    ID3D11RenderTargetView* targets[] = {levelOne.get()};
    context->OMSetRenderTargets(1, targets, nullptr);
    ID3D11ShaderResourceView* bound = nullptr;
    context->PSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, source.get());
    // PSGetShaderResources adds a reference to the view it returns, so it is released here. The
    // pointer is null if the view was unbound by mistake.
    if (bound) bound->Release();
    setViewport(2, 2);
    // Load takes integer texel coordinates and needs no sampler. The four pixels of level 1 all
    // read the same red texel of level 0.
    drawQuad(pixelShaderReturning("Texture2D source : register(t0);", "source.Load(int3(0, 0, 0))").get());
    context->OMSetRenderTargets(0, nullptr, nullptr);
    EXPECT_EQ(readRgba8(texture.get(), 1), std::vector<Rgba8>(4, Rgba8{255, 0, 0, 255}));

    // Level 0 as a target overlaps the view: the view is unbound.
    targets[0] = levelZeroTarget.get();
    context->OMSetRenderTargets(1, targets, nullptr);
    context->PSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, nullptr);
}

TEST_F(ViewSlicesTest, GenerateMipsFillsTheChainOfEverySliceOfAnArrayAndEveryFaceOfACube) {
    // Six slices serve both rounds: as a plain array they are six images, and with the cube flag
    // they are the faces of one cube.
    for (const bool cube : {false, true}) {
        constexpr UINT kSlices = 6;
        std::vector<std::vector<Rgba8>> texels;
        D3D11_TEXTURE2D_DESC desc =
            textureDesc(8, 8, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
        desc.ArraySize = kSlices;
        // The full chain of an 8x8 image: 8, 4, 2, 1.
        desc.MipLevels = 4;
        // GenerateMips works only on textures created with this flag, which in turn requires both
        // the render-target and the shader-resource bind flags.
        desc.MiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS | (cube ? D3D11_RESOURCE_MISC_TEXTURECUBE : 0);
        ComRef<ID3D11Texture2D> texture = createTexture(desc);
        for (UINT slice = 0; slice < kSlices; ++slice) {
            const std::vector<Rgba8> solid(64, colourOf(slice));
            // Only level 0 is uploaded, at subresource slice * 4. A null box means the whole
            // level, and 32 is the pitch of 8 texels of 4 bytes.
            context->UpdateSubresource(texture.get(), D3D11CalcSubresource(0, slice, 4), nullptr, solid.data(), 32, 0);
        }
        ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
        context->GenerateMips(view.get());
        for (UINT slice = 0; slice < kSlices; ++slice) {
            for (UINT level = 1; level < 4; ++level) {
                const std::vector<Rgba8> mip = readRgba8(texture.get(), D3D11CalcSubresource(level, slice, 4));
                // The average of a solid colour is that colour, so the check does not depend on
                // the filter used. A level left unfilled, or filled from another slice, is what it
                // detects.
                EXPECT_EQ(mip, std::vector<Rgba8>(mip.size(), colourOf(slice)))
                    << (cube ? "cube face " : "slice ") << slice << ", level " << level;
            }
        }
    }
}

}  // namespace
}  // namespace d3d11_test
