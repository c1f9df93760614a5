// Cube maps and cube arrays: faces in D3D's order (+X -X +Y -Y +Z -Z) and orientation, whether
// uploaded or rendered one face at a time, sampled by direction through TextureCube,
// TextureCubeArray and a 2D-array view of the faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// A direction and the texel it lands on: the face, and the quadrant of the face's image
// (column, row from the top-left), by the cube-face selection rules of Direct3D.
struct CubeLookup {
    float direction[3];
    UINT face, column, row;
};

const CubeLookup kLookups[] = {
    {{1, 0.5f, 0.5f}, 0, 0, 0},    {{1, -0.5f, 0.5f}, 0, 0, 1},    {{1, 0.5f, -0.5f}, 0, 1, 0},
    {{1, -0.5f, -0.5f}, 0, 1, 1},  {{-1, 0.5f, 0.5f}, 1, 1, 0},    {{-1, -0.5f, 0.5f}, 1, 1, 1},
    {{-1, 0.5f, -0.5f}, 1, 0, 0},  {{-1, -0.5f, -0.5f}, 1, 0, 1},  {{0.5f, 1, 0.5f}, 2, 1, 1},
    {{-0.5f, 1, 0.5f}, 2, 0, 1},   {{0.5f, 1, -0.5f}, 2, 1, 0},    {{-0.5f, 1, -0.5f}, 2, 0, 0},
    {{0.5f, -1, 0.5f}, 3, 1, 0},   {{-0.5f, -1, 0.5f}, 3, 0, 0},   {{0.5f, -1, -0.5f}, 3, 1, 1},
    {{-0.5f, -1, -0.5f}, 3, 0, 1}, {{0.5f, 0.5f, 1}, 4, 1, 0},     {{-0.5f, 0.5f, 1}, 4, 0, 0},
    {{0.5f, -0.5f, 1}, 4, 1, 1},   {{-0.5f, -0.5f, 1}, 4, 0, 1},   {{0.5f, 0.5f, -1}, 5, 0, 0},
    {{-0.5f, 0.5f, -1}, 5, 1, 0},  {{0.5f, -0.5f, -1}, 5, 0, 1},   {{-0.5f, -0.5f, -1}, 5, 1, 1},
};
constexpr UINT kLookupCount = sizeof(kLookups) / sizeof(kLookups[0]);

// The texel colour of a quadrant of a slice: red names the slice, green the column, blue the row.
Rgba8 quadrantColour(UINT slice, UINT column, UINT row) {
    return {std::uint8_t(slice * 20 + 10), std::uint8_t(column ? 220 : 20), std::uint8_t(row ? 220 : 20), 255};
}

// Pixel i of the target samples along direction i of the constant buffer; the declarations name
// the texture, the expression its lookup of `direction`.
std::string lookupShader(const char* texture, const char* lookup) {
    return std::string("cbuffer Directions : register(b0) { float4 directions[24]; };\n") + texture +
           " : register(t0);\nSamplerState pointSampler : register(s0);\n"
           "float4 main(float4 position : SV_Position) : SV_Target {\n"
           "    float3 direction = directions[uint(position.x)].xyz;\n    return " + lookup + ";\n}\n";
}

class CubeMapTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
        sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
        std::vector<float> directions;
        for (const CubeLookup& lookup : kLookups) {
            directions.insert(directions.end(), {lookup.direction[0], lookup.direction[1], lookup.direction[2], 0});
        }
        directionBuffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, UINT(directions.size() * 4), directions.data());
    }

    // A cube (or cube array) of slices faces, edge texels on a side, each face's quadrants in
    // quadrantColour; with initial data when upload is set.
    ComRef<ID3D11Texture2D> createCube(UINT edge, UINT slices, UINT bindFlags, bool upload) {
        faceTexels.assign(slices, std::vector<Rgba8>(edge * edge));
        std::vector<D3D11_SUBRESOURCE_DATA> data;
        for (UINT slice = 0; slice < slices; ++slice) {
            for (UINT y = 0; y < edge; ++y) {
                for (UINT x = 0; x < edge; ++x) {
                    faceTexels[slice][y * edge + x] = quadrantColour(slice, x >= edge / 2, y >= edge / 2);
                }
            }
            data.push_back({faceTexels[slice].data(), edge * 4, 0});
        }
        D3D11_TEXTURE2D_DESC desc = textureDesc(edge, edge, DXGI_FORMAT_R8G8B8A8_UNORM, bindFlags);
        desc.ArraySize = slices;
        desc.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE;
        return createTexture(desc, upload ? data.data() : nullptr);
    }

    // Samples every lookup direction through the view and returns one pixel per lookup.
    std::vector<Rgba8> lookUp(ID3D11ShaderResourceView* view, const std::string& shaderSource) {
        Target target = createTarget(kLookupCount, 1);
        ComRef<ID3D11PixelShader> shader = pixelShader(shaderSource.c_str());
        ID3D11Buffer* buffers[] = {directionBuffer.get()};
        ID3D11SamplerState* samplers[] = {sampler.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
        context->PSSetSamplers(0, 1, samplers);
        context->PSSetShaderResources(0, 1, &view);
        drawQuad(shader.get());
        return readRgba8(target.texture.get());
    }

    std::vector<std::vector<Rgba8>> faceTexels;
    ComRef<ID3D11SamplerState> sampler;
    ComRef<ID3D11Buffer> directionBuffer;
};

TEST_F(CubeMapTest, EachDirectionSamplesTheFaceAndQuadrantDirect3DSelects) {
    ComRef<ID3D11Texture2D> cube = createCube(2, 6, D3D11_BIND_SHADER_RESOURCE, true);
    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(cube.get());
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    view->GetDesc(&desc);
    EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);

    const std::vector<Rgba8> pixels =
        lookUp(view.get(), lookupShader("TextureCube cube", "cube.SampleLevel(pointSampler, direction, 0)"));
    for (UINT i = 0; i < kLookupCount; ++i) {
        const CubeLookup& lookup = kLookups[i];
        EXPECT_EQ(pixels[i], quadrantColour(lookup.face, lookup.column, lookup.row)) << "lookup " << i;
    }
}

TEST_F(CubeMapTest, FacesRenderedOneAtATimeKeepTheirOrientationWhenSampled) {
    ComRef<ID3D11Texture2D> cube =
        createCube(4, 6, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, false);
    // Each face is drawn through a render-target view of its slice: quadrants by the pixel's uv
    // (0, 0 at the top left of the viewport), red naming the face.
    ComRef<ID3D11Buffer> faceBuffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, nullptr);
    ComRef<ID3D11PixelShader> quadrants = pixelShaderReturning(
        "cbuffer Face : register(b0) { float4 face; };",
        "float4((face.x * 20 + 10) / 255, uv.x > 0.5 ? 220.0 / 255 : 20.0 / 255, uv.y > 0.5 ? 220.0 / 255 : 20.0 / 255, 1)");
    setViewport(4, 4);
    for (UINT face = 0; face < 6; ++face) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
        desc.Texture2DArray = {0, face, 1};
        ID3D11RenderTargetView* created = nullptr;
        ASSERT_EQ(device->CreateRenderTargetView(cube.get(), &desc, &created), S_OK);
        ComRef<ID3D11RenderTargetView> faceView = ComRef<ID3D11RenderTargetView>::adopt(created);
        const float constants[4] = {float(face), 0, 0, 0};
        context->UpdateSubresource(faceBuffer.get(), 0, nullptr, constants, 0, 0);
        ID3D11Buffer* buffers[] = {faceBuffer.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
        context->OMSetRenderTargets(1, &created, nullptr);
        drawQuad(quadrants.get());
    }
    context->OMSetRenderTargets(0, nullptr, nullptr);
    // Row 0 of each face's image is the top of the viewport it was drawn in.
    for (UINT face = 0; face < 6; ++face) EXPECT_EQ(readRgba8(cube.get(), face), faceTexels[face]) << "face " << face;

    ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(cube.get());
    const std::vector<Rgba8> pixels =
        lookUp(view.get(), lookupShader("TextureCube cube", "cube.SampleLevel(pointSampler, direction, 0)"));
    for (UINT i = 0; i < kLookupCount; ++i) {
        const CubeLookup& lookup = kLookups[i];
        EXPECT_EQ(pixels[i], quadrantColour(lookup.face, lookup.column, lookup.row)) << "lookup " << i;
    }
}

TEST_F(CubeMapTest, ACubeArraySamplesTheCubeItsIndexNamesAndItsViewsSelectCubesAndFaces) {
    ComRef<ID3D11Texture2D> cubes = createCube(2, 12, D3D11_BIND_SHADER_RESOURCE, true);

    ComRef<ID3D11ShaderResourceView> whole = createShaderResourceView(cubes.get());
    std::vector<Rgba8> pixels = lookUp(
        whole.get(), lookupShader("TextureCubeArray cubes", "cubes.SampleLevel(pointSampler, float4(direction, 1), 0)"));
    for (UINT i = 0; i < kLookupCount; ++i) {
        EXPECT_EQ(pixels[i], quadrantColour(6 + kLookups[i].face, kLookups[i].column, kLookups[i].row)) << i;
    }

    // The second cube alone, as a TextureCube.
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBEARRAY;
    desc.TextureCubeArray = {0, 1, 6, 1};
    ComRef<ID3D11ShaderResourceView> second = createShaderResourceView(cubes.get(), &desc);
    pixels = lookUp(second.get(),
                    lookupShader("TextureCubeArray cubes", "cubes.SampleLevel(pointSampler, float4(direction, 0), 0)"));
    for (UINT i = 0; i < kLookupCount; ++i) {
        EXPECT_EQ(pixels[i], quadrantColour(6 + kLookups[i].face, kLookups[i].column, kLookups[i].row)) << i;
    }

    // Face 3 of the second cube (slice 9) as one slice of a 2D array.
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    desc.Texture2DArray = {0, 1, 9, 1};
    ComRef<ID3D11ShaderResourceView> face = createShaderResourceView(cubes.get(), &desc);
    pixels = lookUp(face.get(), lookupShader("Texture2DArray faces",
                                             "faces.SampleLevel(pointSampler, float3(0.75, 0.25, 0), 0)"));
    EXPECT_EQ(pixels[0], quadrantColour(9, 1, 0));
}

}  // namespace
}  // namespace d3d11_test
