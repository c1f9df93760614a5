// Creation of 1D, 3D, array and cube textures and of their views: what the runtime refuses, with
// its code, and the descriptions it fills in.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Asks the device for textures and views that each break a rule, checks the code of the refusal,
// and checks close neighbours of those descriptions that must pass. Most accepted descriptions go
// in with a null out-pointer, so the answer is S_FALSE and no object needs releasing. Where a
// refused call gets a real out-pointer, that pointer starts as a non-null marker, which shows
// whether the device resets it. View checks need real textures, so those tests create them first
// and then vary the view description against their slice and level counts. The last test goes the
// other way and reads back what a view made without a description reports.
class TextureValidationTest : public ResourceTest {};

// One mip level and one sample are fixed, so a test varies only size, slice count, bind flags and
// misc flags. The zero between bind and misc is the CPU access field; misc comes last in the
// structure although it precedes bind in the parameters.
D3D11_TEXTURE2D_DESC arrayDesc(UINT width, UINT height, UINT slices, UINT misc, UINT bind = D3D11_BIND_SHADER_RESOURCE) {
    D3D11_TEXTURE2D_DESC desc{width, height, 1, slices, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              bind, 0, misc};
    return desc;
}

TEST_F(TextureValidationTest, TextureDescriptionsTheRuntimeRefuses) {
    struct Case {
        const char* name;
        // A callable hides which of the three creation functions a case uses, so 1D, 2D and 3D
        // cases share one table and one loop. The lambdas capture locals by reference and are
        // valid only while this test body runs.
        std::function<HRESULT()> create;
    };
    // The baseline is valid in itself, which the S_FALSE checks at the end of the test prove.
    // Cases copy it and spoil the copy, so a refusal can be put down to the changed fields.
    const D3D11_TEXTURE1D_DESC good1D{16, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                      D3D11_BIND_SHADER_RESOURCE, 0, 0};
    const D3D11_TEXTURE3D_DESC good3D{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                      D3D11_BIND_SHADER_RESOURCE, 0, 0};
    auto create1D = [this](D3D11_TEXTURE1D_DESC desc) {
        // The address 1 is a marker and is never dereferenced. A failed creation has to overwrite
        // it with null; a pointer left alone would still compare unequal to nullptr and fail the
        // check.
        ID3D11Texture1D* texture = reinterpret_cast<ID3D11Texture1D*>(1);
        const HRESULT result = device->CreateTexture1D(&desc, nullptr, &texture);
        EXPECT_EQ(texture, nullptr);
        return result;
    };
    auto create2D = [this](D3D11_TEXTURE2D_DESC desc) {
        ID3D11Texture2D* texture = reinterpret_cast<ID3D11Texture2D*>(1);
        const HRESULT result = device->CreateTexture2D(&desc, nullptr, &texture);
        EXPECT_EQ(texture, nullptr);
        return result;
    };
    auto create3D = [this](D3D11_TEXTURE3D_DESC desc) {
        ID3D11Texture3D* texture = reinterpret_cast<ID3D11Texture3D*>(1);
        const HRESULT result = device->CreateTexture3D(&desc, nullptr, &texture);
        EXPECT_EQ(texture, nullptr);
        return result;
    };
    // Sizes sit one past the limit: 2049 slices, 16385 texels. Cubes need a multiple of six square
    // faces, so 5, 8 and 8x4 are wrong. A 16-texel chain is 16, 8, 4, 2, 1, five levels, so 6 is
    // too many; the 3D case sets the depth to 16 because the largest dimension decides the length.
    // The 1D cube has six slices so that the count is not what is refused.
    const Case cases[] = {
        {"cube of five faces", [&] { return create2D(arrayDesc(4, 4, 5, D3D11_RESOURCE_MISC_TEXTURECUBE)); }},
        {"cube array of eight faces", [&] { return create2D(arrayDesc(4, 4, 8, D3D11_RESOURCE_MISC_TEXTURECUBE)); }},
        {"cube of oblong faces", [&] { return create2D(arrayDesc(8, 4, 6, D3D11_RESOURCE_MISC_TEXTURECUBE)); }},
        {"array beyond 2048 slices", [&] { return create2D(arrayDesc(4, 4, 2049, 0)); }},
        {"1D texture of no texels", [&] { auto d = good1D; d.Width = 0; return create1D(d); }},
        {"1D texture wider than 16384", [&] { auto d = good1D; d.Width = 16385; return create1D(d); }},
        {"1D array beyond 2048 slices", [&] { auto d = good1D; d.ArraySize = 2049; return create1D(d); }},
        {"1D cube", [&] { auto d = good1D; d.ArraySize = 6; d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE; return create1D(d); }},
        {"1D block-compressed", [&] { auto d = good1D; d.Format = DXGI_FORMAT_BC1_UNORM; return create1D(d); }},
        {"1D more levels than the chain", [&] { auto d = good1D; d.MipLevels = 6; return create1D(d); }},
        {"3D deeper than 2048", [&] { auto d = good3D; d.Depth = 2049; return create3D(d); }},
        {"3D of no depth", [&] { auto d = good3D; d.Depth = 0; return create3D(d); }},
        {"3D depth-stencil", [&] { auto d = good3D; d.Format = DXGI_FORMAT_D32_FLOAT; d.BindFlags = D3D11_BIND_DEPTH_STENCIL; return create3D(d); }},
        {"3D cube", [&] { auto d = good3D; d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE; return create3D(d); }},
        {"3D more levels than the chain", [&] { auto d = good3D; d.Depth = 16; d.MipLevels = 6; return create3D(d); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.create(), E_INVALIDARG) << c.name;

    // Valid descriptions with a null out-pointer are only checked.
    D3D11_TEXTURE1D_DESC oneD = good1D;
    EXPECT_EQ(device->CreateTexture1D(&oneD, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(device->CreateTexture3D(&good3D, nullptr, nullptr), S_FALSE);
    // Twelve slices make two whole cubes, the accepted counterpart of the eight-face case.
    const D3D11_TEXTURE2D_DESC cubeArray = arrayDesc(4, 4, 12, D3D11_RESOURCE_MISC_TEXTURECUBE);
    EXPECT_EQ(device->CreateTexture2D(&cubeArray, nullptr, nullptr), S_FALSE);
}

TEST_F(TextureValidationTest, InitialDataNeedsRowAndDepthPitchesThatHoldTheImage) {
    std::vector<std::uint8_t> bytes(4 * 4 * 4 * 4);
    const D3D11_TEXTURE3D_DESC desc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_SHADER_RESOURCE, 0, 0};
    // A row is 4 texels of 4 bytes, 16 bytes, and a slice is 4 such rows, 64 bytes. Here the row
    // pitch fits but a slice pitch of 32 holds only two rows.
    const D3D11_SUBRESOURCE_DATA shortSlices{bytes.data(), 16, 32};
    // The reverse fault: the slice pitch is ample, but 8 bytes hold only two of the four texels in
    // a row.
    const D3D11_SUBRESOURCE_DATA shortRows{bytes.data(), 8, 64};
    const D3D11_SUBRESOURCE_DATA good{bytes.data(), 16, 64};
    // The out-pointer is null, yet the initial data still has to be checked: the same description
    // passes below once both pitches fit.
    EXPECT_EQ(device->CreateTexture3D(&desc, &shortSlices, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateTexture3D(&desc, &shortRows, nullptr), E_INVALIDARG);
    EXPECT_EQ(device->CreateTexture3D(&desc, &good, nullptr), S_FALSE);
}

TEST_F(TextureValidationTest, ViewDescriptionsMustFitTheTexture) {
    ComRef<ID3D11Texture2D> array = createTexture(
        arrayDesc(4, 4, 4, 0, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
    ComRef<ID3D11Texture2D> cube = createTexture(
        arrayDesc(4, 4, 6, D3D11_RESOURCE_MISC_TEXTURECUBE, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
    D3D11_TEXTURE2D_DESC depthDesc = arrayDesc(4, 4, 3, 0, D3D11_BIND_DEPTH_STENCIL);
    // A typeless format lets the depth view choose D32_FLOAT. The view format is then acceptable,
    // and the refusals below come from the slice or the dimension.
    depthDesc.Format = DXGI_FORMAT_R32_TYPELESS;
    ComRef<ID3D11Texture2D> depth = createTexture(depthDesc);

    struct ShaderCase {
        const char* name;
        ID3D11Resource* resource;
        D3D11_SRV_DIMENSION dimension;
        UINT a, b, c, d;  // the four fields of the dimension's range
    };
    // For array views the numbers are first mip, mip count, first slice and slice count. Slices 3
    // and 4 of a four-slice array run past slice 3, mip 1 does not exist in a one-level texture,
    // and two cubes need 12 faces where the texture has 6.
    const ShaderCase shaderCases[] = {
        {"2D view of an array", array.get(), D3D11_SRV_DIMENSION_TEXTURE2D, 0, 1, 0, 0},
        {"slices past the end", array.get(), D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 0, 1, 3, 2},
        {"no slices", array.get(), D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 0, 1, 0, 0},
        {"mips past the end", array.get(), D3D11_SRV_DIMENSION_TEXTURE2DARRAY, 1, 1, 0, 1},
        {"cube view of an array", array.get(), D3D11_SRV_DIMENSION_TEXTURECUBE, 0, 1, 0, 0},
        {"two cubes of one", cube.get(), D3D11_SRV_DIMENSION_TEXTURECUBEARRAY, 0, 1, 0, 2},
        {"3D view of a 2D texture", cube.get(), D3D11_SRV_DIMENSION_TEXTURE3D, 0, 1, 0, 0},
        {"1D view of a 2D texture", cube.get(), D3D11_SRV_DIMENSION_TEXTURE1D, 0, 1, 0, 0},
    };
    for (const ShaderCase& c : shaderCases) {
        D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.ViewDimension = c.dimension;
        // The dimension structures share a union, so writing the four-field array form also fills
        // the shorter ones and the cube-array form, whose last field counts cubes instead of
        // slices.
        desc.Texture2DArray = {c.a, c.b, c.c, c.d};
        ID3D11ShaderResourceView* view = reinterpret_cast<ID3D11ShaderResourceView*>(1);
        EXPECT_EQ(device->CreateShaderResourceView(c.resource, &desc, &view), E_INVALIDARG) << c.name;
        EXPECT_EQ(view, nullptr) << c.name;
    }

    D3D11_RENDER_TARGET_VIEW_DESC target{};
    target.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
    // The fields are mip, first slice and slice count. Slice 4 is one past the last of the four,
    // and the next description asks for mip 1 of a single-level texture.
    target.Texture2DArray = {0, 4, 1};
    EXPECT_EQ(device->CreateRenderTargetView(array.get(), &target, nullptr), E_INVALIDARG);
    target.Texture2DArray = {1, 0, 1};
    EXPECT_EQ(device->CreateRenderTargetView(array.get(), &target, nullptr), E_INVALIDARG);
    target.Texture2DArray = {0, 5, 1};  // a face of the cube, by its slice
    EXPECT_EQ(device->CreateRenderTargetView(cube.get(), &target, nullptr), S_FALSE);

    D3D11_DEPTH_STENCIL_VIEW_DESC cascade{};
    cascade.Format = DXGI_FORMAT_D32_FLOAT;
    cascade.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DARRAY;
    // The depth array has slices 0 to 2, so 3 is refused and 2, the last, is accepted.
    cascade.Texture2DArray = {0, 3, 1};
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &cascade, nullptr), E_INVALIDARG);
    cascade.Texture2DArray = {0, 2, 1};
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &cascade, nullptr), S_FALSE);
    // Only the dimension changes. The mip field is at the start of both union members and still
    // reads 0, so the refusal is about viewing an array as a plain 2D texture.
    cascade.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    EXPECT_EQ(device->CreateDepthStencilView(depth.get(), &cascade, nullptr), E_INVALIDARG);

    // GL attaches one depth slice of a volume or all of them; a run in between is not offered.
    const D3D11_TEXTURE3D_DESC volumeDesc{4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_DEFAULT,
                                          D3D11_BIND_RENDER_TARGET, 0, 0};
    ID3D11Texture3D* volume = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&volumeDesc, nullptr, &volume), S_OK);
    ComRef<ID3D11Texture3D> volumeRef = ComRef<ID3D11Texture3D>::adopt(volume);
    target.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE3D;
    // Slices 1 and 2 lie inside the volume, so the request is well formed and the answer is
    // E_NOTIMPL instead of E_INVALIDARG.
    target.Texture3D = {0, 1, 2};
    EXPECT_EQ(device->CreateRenderTargetView(volume, &target, nullptr), E_NOTIMPL);
    // Slices 1 to 4 are also a partial run, but slice 4 does not exist. The expected code shows
    // that the range error wins over the unsupported one.
    target.Texture3D = {0, 1, 4};
    EXPECT_EQ(device->CreateRenderTargetView(volume, &target, nullptr), E_INVALIDARG);
    // A count of all ones means the slices from the first to the end, here all four.
    target.Texture3D = {0, 0, UINT(-1)};
    EXPECT_EQ(device->CreateRenderTargetView(volume, &target, nullptr), S_FALSE);
}

TEST_F(TextureValidationTest, NullViewDescriptionsViewTheWholeTextureInItsOwnDimension) {
    ComRef<ID3D11Texture2D> cubes = createTexture(arrayDesc(4, 4, 12, D3D11_RESOURCE_MISC_TEXTURECUBE));
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(cubes.get());
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    view->GetDesc(&desc);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    // With no description the view takes its dimension from the texture: the cube flag with more
    // than six faces gives a cube array, and 12 faces count as 2 cubes.
    EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBEARRAY);
    EXPECT_EQ(desc.TextureCubeArray.MipLevels, 1u);
    EXPECT_EQ(desc.TextureCubeArray.First2DArrayFace, 0u);
    EXPECT_EQ(desc.TextureCubeArray.NumCubes, 2u);

    ComRef<ID3D11Texture2D> array = createTexture(arrayDesc(4, 4, 3, 0));
    view = createShaderResourceView(array.get());
    view->GetDesc(&desc);
    // The same helper without the cube flag yields a 2D array view that covers all three slices.
    EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2DARRAY);
    EXPECT_EQ(desc.Texture2DArray.ArraySize, 3u);
}

}  // namespace
}  // namespace d3d11_test
