// The CD3D11_* helper structures fill their descriptions as documented: the defaults of the
// CD3D11_DEFAULT constructors equal the runtime's default states, and the view constructors
// given a resource resolve "all remaining" counts and an unknown format against it.
#include <d3d11_4.h>

#include <cstring>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// Adds nothing to the device fixture; it gives these tests a suite name of their own.
class HelperStructsTest : public D3D11Test {};

TEST_F(HelperStructsTest, DefaultStatesEqualTheStatesOfANullDescription) {
    // The runtime uses these same defaults when a stage has no state object set.
    const CD3D11_RASTERIZER_DESC rasterizer(D3D11_DEFAULT);
    EXPECT_EQ(rasterizer.FillMode, D3D11_FILL_SOLID);
    EXPECT_EQ(rasterizer.CullMode, D3D11_CULL_BACK);
    EXPECT_FALSE(rasterizer.FrontCounterClockwise);
    EXPECT_TRUE(rasterizer.DepthClipEnable);
    EXPECT_FALSE(rasterizer.ScissorEnable);

    const CD3D11_BLEND_DESC blend(D3D11_DEFAULT);
    // All eight targets must hold valid defaults, not just the first, although the others count
    // only when independent blending is on.
    for (const D3D11_RENDER_TARGET_BLEND_DESC& target : blend.RenderTarget) {
        EXPECT_FALSE(target.BlendEnable);
        EXPECT_EQ(target.SrcBlend, D3D11_BLEND_ONE);
        EXPECT_EQ(target.DestBlend, D3D11_BLEND_ZERO);
        EXPECT_EQ(target.RenderTargetWriteMask, D3D11_COLOR_WRITE_ENABLE_ALL);
    }

    const CD3D11_DEPTH_STENCIL_DESC depth(D3D11_DEFAULT);
    EXPECT_TRUE(depth.DepthEnable);
    EXPECT_EQ(depth.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ALL);
    EXPECT_EQ(depth.DepthFunc, D3D11_COMPARISON_LESS);
    // The masks are bytes, and 0xff lets all eight stencil bits take part.
    EXPECT_EQ(depth.StencilReadMask, 0xff);
    EXPECT_EQ(depth.BackFace.StencilFunc, D3D11_COMPARISON_ALWAYS);

    const CD3D11_SAMPLER_DESC sampler(D3D11_DEFAULT);
    EXPECT_EQ(sampler.Filter, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
    EXPECT_EQ(sampler.AddressW, D3D11_TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(sampler.MaxAnisotropy, 1u);
    EXPECT_EQ(sampler.ComparisonFunc, D3D11_COMPARISON_NEVER);
    EXPECT_EQ(sampler.BorderColor[3], 1.0f);
    // The documented limits are the largest finite floats, about -3.4e38 and 3.4e38. Comparing
    // with 1e38 tells them from ordinary values without depending on the last digit of the
    // constant.
    EXPECT_LT(sampler.MinLOD, -1e38f);
    EXPECT_GT(sampler.MaxLOD, 1e38f);

    // Each default description creates a state object, and the device hands the default
    // states back when given the same description, as it de-duplicates them.
    ID3D11RasterizerState* rasterizerStateCreated = nullptr;
    // The helper structures derive from the plain descriptions, so their addresses can be passed
    // straight to the creation calls.
    ASSERT_EQ(device->CreateRasterizerState(&rasterizer, &rasterizerStateCreated), S_OK);
    const ComRef<ID3D11RasterizerState> rasterizerState = ComRef<ID3D11RasterizerState>::adopt(rasterizerStateCreated);
    ID3D11BlendState* blendStateCreated = nullptr;
    ASSERT_EQ(device->CreateBlendState(&blend, &blendStateCreated), S_OK);
    const ComRef<ID3D11BlendState> blendState = ComRef<ID3D11BlendState>::adopt(blendStateCreated);
    ID3D11DepthStencilState* depthStateCreated = nullptr;
    ASSERT_EQ(device->CreateDepthStencilState(&depth, &depthStateCreated), S_OK);
    const ComRef<ID3D11DepthStencilState> depthState = ComRef<ID3D11DepthStencilState>::adopt(depthStateCreated);
    ID3D11SamplerState* samplerStateCreated = nullptr;
    ASSERT_EQ(device->CreateSamplerState(&sampler, &samplerStateCreated), S_OK);
    const ComRef<ID3D11SamplerState> samplerState = ComRef<ID3D11SamplerState>::adopt(samplerStateCreated);
}

// Arguments left out of a constructor must take their defaults, while those given must land in the
// right field. The values mostly differ from one another so that swapped arguments show up.
TEST_F(HelperStructsTest, ResourceDescriptionsTakeTheDocumentedDefaults) {
    const CD3D11_BUFFER_DESC buffer(256, D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC, D3D11_CPU_ACCESS_WRITE);
    EXPECT_EQ(buffer.ByteWidth, 256u);
    EXPECT_EQ(buffer.Usage, D3D11_USAGE_DYNAMIC);
    // The field is a plain UINT and the constant an enumerator; the cast lets EXPECT_EQ compare
    // two values of the same type.
    EXPECT_EQ(buffer.BindFlags, UINT(D3D11_BIND_CONSTANT_BUFFER));
    EXPECT_EQ(buffer.CPUAccessFlags, UINT(D3D11_CPU_ACCESS_WRITE));
    EXPECT_EQ(buffer.MiscFlags, 0u);
    EXPECT_EQ(buffer.StructureByteStride, 0u);

    const CD3D11_TEXTURE2D_DESC texture(DXGI_FORMAT_R8G8B8A8_UNORM, 64, 32);
    EXPECT_EQ(texture.Width, 64u);
    EXPECT_EQ(texture.Height, 32u);
    EXPECT_EQ(texture.ArraySize, 1u);
    // Zero asks the runtime to allocate every level down to 1x1, which for 64x32 would be seven:
    // 64, 32, 16, 8, 4, 2 and 1 wide.
    EXPECT_EQ(texture.MipLevels, 0u) << "a full chain";
    EXPECT_EQ(texture.BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE));
    EXPECT_EQ(texture.Usage, D3D11_USAGE_DEFAULT);
    EXPECT_EQ(texture.SampleDesc.Count, 1u);
    EXPECT_EQ(texture.SampleDesc.Quality, 0u);

    // The first five arguments are width, height, depth, mip levels and bind flags, so the depth
    // is the 2 and the single level is the 1 after it.
    const CD3D11_TEXTURE3D_DESC volume(DXGI_FORMAT_R32_FLOAT, 8, 4, 2, 1, D3D11_BIND_UNORDERED_ACCESS);
    EXPECT_EQ(volume.Depth, 2u);
    EXPECT_EQ(volume.BindFlags, UINT(D3D11_BIND_UNORDERED_ACCESS));

    // The four arguments are the top left corner and the size; the depth range is left to default
    // to 0 to 1.
    const CD3D11_VIEWPORT viewport(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(viewport.MinDepth, 0.0f);
    EXPECT_EQ(viewport.MaxDepth, 1.0f);
    // The order is left, top, front, right, bottom, back: the near corner first, then the far one.
    // The 5 is therefore the right edge and the last 1 the back.
    const CD3D11_BOX box(1, 2, 0, 5, 6, 1);
    EXPECT_EQ(box.right, 5u);
    EXPECT_EQ(box.back, 1u);
    const CD3D11_RECT rect(1, 2, 3, 4);
    // A rectangle's fields are signed, so the expected value has no u suffix here, unlike the box
    // above.
    EXPECT_EQ(rect.bottom, 4);
}

TEST_F(HelperStructsTest, ViewsOfAResourceResolveRemainingCountsAndFormat) {
    // Twelve slices with five mip levels each (16, 8, 4, 2, 1). The counts expected below are all
    // worked out from these two numbers.
    const CD3D11_TEXTURE2D_DESC desc(DXGI_FORMAT_R8G8B8A8_UNORM, 16, 16, 12, 5,
                                     D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
    const ComRef<ID3D11Texture2D> texture = createTexture(desc);

    // ~0u asks for all remaining mips: 5 - 1 = 4. The slice count is left out, which means the
    // same for slices: 12 - 4 = 8. The unknown format is replaced by the texture's own.
    const CD3D11_SHADER_RESOURCE_VIEW_DESC arrayView(texture.get(), D3D11_SRV_DIMENSION_TEXTURE2DARRAY,
                                                     DXGI_FORMAT_UNKNOWN, 1, ~0u, 4);
    EXPECT_EQ(arrayView.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(arrayView.Texture2DArray.MostDetailedMip, 1u);
    EXPECT_EQ(arrayView.Texture2DArray.MipLevels, 4u);
    EXPECT_EQ(arrayView.Texture2DArray.FirstArraySlice, 4u);
    EXPECT_EQ(arrayView.Texture2DArray.ArraySize, 8u);

    const CD3D11_SHADER_RESOURCE_VIEW_DESC cubes(texture.get(), D3D11_SRV_DIMENSION_TEXTURECUBEARRAY);
    // A cube takes six slices, so 12 slices make 2 cubes.
    EXPECT_EQ(cubes.TextureCubeArray.NumCubes, 2u);

    // The view starts at slice 10 of mip 2 and gives no slice count, so the slices 10 and 11
    // remain.
    const CD3D11_RENDER_TARGET_VIEW_DESC target(texture.get(), D3D11_RTV_DIMENSION_TEXTURE2DARRAY,
                                                DXGI_FORMAT_UNKNOWN, 2, 10);
    EXPECT_EQ(target.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(target.Texture2DArray.MipSlice, 2u);
    EXPECT_EQ(target.Texture2DArray.ArraySize, 2u);

    // The descriptions create views, and the views report what the helper wrote.
    ID3D11ShaderResourceView* shaderViewCreated = nullptr;
    ASSERT_EQ(device->CreateShaderResourceView(texture.get(), &arrayView, &shaderViewCreated), S_OK);
    const ComRef<ID3D11ShaderResourceView> shaderView = ComRef<ID3D11ShaderResourceView>::adopt(shaderViewCreated);
    D3D11_SHADER_RESOURCE_VIEW_DESC reported{};
    shaderView->GetDesc(&reported);
    // Comparing raw bytes works because the array member fills the whole union and the structure
    // has no padding, so no byte is left undefined. The cast picks out the plain base description.
    EXPECT_EQ(std::memcmp(&reported, static_cast<const D3D11_SHADER_RESOURCE_VIEW_DESC*>(&arrayView),
                          sizeof(reported)),
              0);
    ID3D11RenderTargetView* targetViewCreated = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(texture.get(), &target, &targetViewCreated), S_OK);
    const ComRef<ID3D11RenderTargetView> targetView = ComRef<ID3D11RenderTargetView>::adopt(targetViewCreated);

    // The helper takes the size from the mip the view selects: 16 >> 2 = 4 in both directions.
    const CD3D11_VIEWPORT viewport(texture.get(), targetView.get());
    EXPECT_EQ(viewport.Width, 4.0f) << "mip 2 of 16";
    EXPECT_EQ(viewport.Height, 4.0f);

    // For a buffer, the arguments that are a mip slice and a first array slice for textures become
    // the first element and the element count. The 0 after them is an array size, which a buffer
    // does not use.
    const CD3D11_UNORDERED_ACCESS_VIEW_DESC bufferView(D3D11_UAV_DIMENSION_BUFFER, DXGI_FORMAT_R32_TYPELESS, 3,
                                                       12, 0, D3D11_BUFFER_UAV_FLAG_RAW);
    EXPECT_EQ(bufferView.Buffer.FirstElement, 3u);
    EXPECT_EQ(bufferView.Buffer.NumElements, 12u);
    EXPECT_EQ(bufferView.Buffer.Flags, UINT(D3D11_BUFFER_UAV_FLAG_RAW));

    const CD3D11_DEPTH_STENCIL_VIEW_DESC depthView(D3D11_DSV_DIMENSION_TEXTURE2D, DXGI_FORMAT_D32_FLOAT);
    EXPECT_EQ(depthView.Texture2D.MipSlice, 0u);
    EXPECT_EQ(depthView.Flags, 0u);
}

TEST_F(HelperStructsTest, TheDeviceTypeMatchesTheRunTimeLookUpType) {
    // The assignment is itself a test: it compiles only if the declared function has exactly the
    // signature of the pointer type that programs use when they look the function up at run time.
    const PFN_D3D11_CREATE_DEVICE create = D3D11CreateDevice;
    ID3D11Device* created = nullptr;
    ASSERT_EQ(create(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &created, nullptr,
                     nullptr),
              S_OK);
    // Released by hand, since no ComRef has adopted this device.
    created->Release();
    const PFN_D3D11_CREATE_DEVICE_AND_SWAP_CHAIN createWithSwapChain = D3D11CreateDeviceAndSwapChain;
    // The swap chain variant is checked for its type and for having an address; it is not called,
    // as that would need a window.
    EXPECT_NE(createWithSwapChain, nullptr);
}

}  // namespace
}  // namespace d3d11_test
