// Shader Model 4 and 5 bytecode, as fxc writes it, through every creation call: drawn with a
// constant buffer, a texture and sampler and an input layout made from the vertex shader's blob,
// linked with the layer's own compiled shaders in one pipeline, dispatched writing a structured
// buffer, streamed out of a geometry shader, tessellated through hull and domain shaders; and
// damaged blobs refused with E_INVALIDARG.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bytecode_listings.h"
#include "hlsl/dxbc_container.h"
#include "stage_fixture.h"

namespace d3d11_test {
namespace {

constexpr UINT kSize = 4;

class BytecodeShaderTest : public StageTest {
protected:
    ComRef<ID3D11VertexShader> vertexShaderOf(const std::vector<std::uint8_t>& code) {
        ID3D11VertexShader* shader = nullptr;
        EXPECT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &shader), S_OK);
        return ComRef<ID3D11VertexShader>::adopt(shader);
    }
    ComRef<ID3D11PixelShader> pixelShaderOf(const std::vector<std::uint8_t>& code) {
        ID3D11PixelShader* shader = nullptr;
        EXPECT_EQ(device->CreatePixelShader(code.data(), code.size(), nullptr, &shader), S_OK);
        return ComRef<ID3D11PixelShader>::adopt(shader);
    }

    // Draws the full-screen quad through the vertex shader with an input layout made from its blob,
    // as triangles or as patches of three control points.
    void drawQuad(ID3D11VertexShader* vertex, const std::vector<std::uint8_t>& vertexCode, ID3D11PixelShader* pixel,
                  D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST) {
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0}};
        ID3D11InputLayout* layout = nullptr;
        ASSERT_EQ(device->CreateInputLayout(elements, 2, vertexCode.data(), vertexCode.size(), &layout), S_OK);
        const auto layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);
        const std::vector<Vertex> quad = fullScreenQuad();
        const ComRef<ID3D11Buffer> buffer =
            createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
        const UINT stride = sizeof(Vertex), offset = 0;
        ID3D11Buffer* vertices = buffer.get();
        context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
        context->IASetInputLayout(layout);
        context->IASetPrimitiveTopology(topology);
        setRasterizer(D3D11_CULL_NONE, FALSE);
        context->VSSetShader(vertex, nullptr, 0);
        context->PSSetShader(pixel, nullptr, 0);
        context->Draw(UINT(quad.size()), 0);
    }
};

TEST_F(BytecodeShaderTest, DrawsWithAConstantBufferATextureAndAnInputLayoutFromTheVertexShader) {
    Target target = createTarget(kSize, kSize);
    // A 2 x 2 texture, one colour a quadrant, sampled at its texel centres, tinted by half.
    const std::uint32_t texels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
    const D3D11_SUBRESOURCE_DATA data{texels, 8, 0};
    const ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    const ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
    const ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    const float tint[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    const ComRef<ID3D11Buffer> tintBuffer = constantBuffer(tint);
    ID3D11ShaderResourceView* views[] = {view.get()};
    ID3D11SamplerState* samplers[] = {sampler.get()};
    ID3D11Buffer* buffers[] = {tintBuffer.get()};
    context->PSSetShaderResources(0, 1, views);
    context->PSSetSamplers(0, 1, samplers);
    context->PSSetConstantBuffers(0, 1, buffers);

    const std::vector<std::uint8_t> vertexCode = bytecode::passThroughVertexShader();
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(bytecode::tintedTexturePixelShader());
    ASSERT_TRUE(vertex && pixel);
    drawQuad(vertex.get(), vertexCode, pixel.get());

    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    const Rgba8 expected[4] = {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 255, 255}, {255, 128, 255, 255}};
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) {
            EXPECT_EQ(pixels[y * kSize + x], expected[(y / 2) * 2 + x / 2]) << x << ", " << y;
        }
    }
}

TEST_F(BytecodeShaderTest, LinksWithTheLayersOwnShadersBySemantic) {
    const std::vector<std::uint8_t> vertexCode = bytecode::passThroughVertexShader();
    const ComRef<ID3D11VertexShader> bytecodeVertex = vertexShaderOf(vertexCode);
    const ComRef<ID3D11PixelShader> bytecodePixel = pixelShaderOf(bytecode::coordinatePixelShader());
    // Declares of TEXCOORD0 only the component it reads, where the vertex shaders write two: the
    // varying still has the element's two, as the stage before declares it.
    const ComRef<ID3D11PixelShader> partialPixel = pixelShaderOf(bytecode::firstCoordinatePixelShader());
    const char* const hlslPixelSource =
        "float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target { return float4(uv, 0, 1); }";
    const ComRef<ID3D11PixelShader> hlslPixel = pixelShader(hlslPixelSource);
    const std::vector<std::uint8_t> hlslVertexCode = compile(kPassThroughVertexShader, "vs_5_0");
    const ComRef<ID3D11VertexShader> hlslVertex = vertexShaderOf(hlslVertexCode);
    ASSERT_TRUE(bytecodeVertex && bytecodePixel && partialPixel && hlslPixel && hlslVertex);
    struct Pair {
        const char* what;
        ID3D11VertexShader* vertex;
        const std::vector<std::uint8_t>* vertexCode;
        ID3D11PixelShader* pixel;
        bool green = true;  // the pixel shader writes v as green
    };
    const Pair pairs[] = {
        {"bytecode to bytecode", bytecodeVertex.get(), &vertexCode, bytecodePixel.get()},
        {"bytecode to HLSL", bytecodeVertex.get(), &vertexCode, hlslPixel.get()},
        {"HLSL to bytecode", hlslVertex.get(), &hlslVertexCode, bytecodePixel.get()},
        {"bytecode to bytecode reading one component", bytecodeVertex.get(), &vertexCode, partialPixel.get(), false},
        {"HLSL to bytecode reading one component", hlslVertex.get(), &hlslVertexCode, partialPixel.get(), false}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        Target target = createTarget(kSize, kSize);
        drawQuad(pair.vertex, *pair.vertexCode, pair.pixel);
        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        // uv runs from the top left: the pixel centre (x + 0.5) / 4.
        for (UINT y = 0; y < kSize; ++y) {
            for (UINT x = 0; x < kSize; ++x) {
                const Rgba8 p = pixels[y * kSize + x];
                EXPECT_NEAR(p.r, (x + 0.5) / kSize * 255, 1.0) << x << ", " << y;
                EXPECT_NEAR(p.g, pair.green ? (y + 0.5) / kSize * 255 : 0.0, 1.0) << x << ", " << y;
                EXPECT_EQ(p.a, 255);
            }
        }
    }
}

// fxc packs TEXCOORD0 and TEXCOORD1 of two components each into one register: the stages still
// meet by semantic, each kind with the other, whether a vertex or a geometry shader packs them or
// a geometry or hull shader reads them packed.
TEST_F(BytecodeShaderTest, RegistersPackedWithTwoElementsLinkBySemantic) {
    const std::vector<std::uint8_t> packedVertexCode = bytecode::packedVertexShader();
    const ComRef<ID3D11VertexShader> packedVertex = vertexShaderOf(packedVertexCode);
    const ComRef<ID3D11PixelShader> packedPixel = pixelShaderOf(bytecode::packedPixelShader());
    const std::vector<std::uint8_t> hlslVertexCode = compile(R"(
struct Out { float4 p : SV_Position; float2 a : TEXCOORD0; float2 b : TEXCOORD1; };
Out main(float3 p : POSITION, float2 uv : TEXCOORD0) { Out o; o.p = float4(p, 1); o.a = uv; o.b = 1 - uv; return o; }
)",
                                                             "vs_5_0");
    const ComRef<ID3D11VertexShader> hlslVertex = vertexShaderOf(hlslVertexCode);
    const ComRef<ID3D11PixelShader> hlslPixel = pixelShader(
        "float4 main(float4 p : SV_Position, float2 a : TEXCOORD0, float2 b : TEXCOORD1) : SV_Target { return float4(a, b); }");
    const std::vector<std::uint8_t> packingGeometryCode = bytecode::packingGeometryShader();
    ID3D11GeometryShader* packingGeometry = nullptr;
    EXPECT_EQ(device->CreateGeometryShader(packingGeometryCode.data(), packingGeometryCode.size(), nullptr,
                                           &packingGeometry),
              S_OK);
    const auto packingGeometryRef = ComRef<ID3D11GeometryShader>::adopt(packingGeometry);
    const std::vector<std::uint8_t> unpackingGeometryCode = bytecode::unpackingGeometryShader();
    ID3D11GeometryShader* unpackingGeometry = nullptr;
    EXPECT_EQ(device->CreateGeometryShader(unpackingGeometryCode.data(), unpackingGeometryCode.size(), nullptr,
                                           &unpackingGeometry),
              S_OK);
    const auto unpackingGeometryRef = ComRef<ID3D11GeometryShader>::adopt(unpackingGeometry);
    const std::vector<std::uint8_t> hullCode = bytecode::unpackingHullShader();
    const std::vector<std::uint8_t> domainCode = bytecode::coordinateDomainShader();
    ID3D11HullShader* unpackingHull = nullptr;
    ID3D11DomainShader* domain = nullptr;
    EXPECT_EQ(device->CreateHullShader(hullCode.data(), hullCode.size(), nullptr, &unpackingHull), S_OK);
    const auto unpackingHullRef = ComRef<ID3D11HullShader>::adopt(unpackingHull);
    EXPECT_EQ(device->CreateDomainShader(domainCode.data(), domainCode.size(), nullptr, &domain), S_OK);
    const auto domainRef = ComRef<ID3D11DomainShader>::adopt(domain);
    ASSERT_TRUE(packedVertex && packedPixel && hlslVertex && hlslPixel && packingGeometry && unpackingGeometry &&
                unpackingHull && domain);
    struct Pair {
        const char* what;
        ID3D11VertexShader* vertex;
        const std::vector<std::uint8_t>* vertexCode;
        ID3D11GeometryShader* geometry;
        ID3D11PixelShader* pixel;
        ID3D11HullShader* hull = nullptr;
    };
    const Pair pairs[] = {
        {"bytecode to bytecode", packedVertex.get(), &packedVertexCode, nullptr, packedPixel.get()},
        {"bytecode to HLSL", packedVertex.get(), &packedVertexCode, nullptr, hlslPixel.get()},
        {"HLSL to bytecode", hlslVertex.get(), &hlslVertexCode, nullptr, packedPixel.get()},
        {"HLSL through a packing geometry shader to bytecode", hlslVertex.get(), &hlslVertexCode, packingGeometry,
         packedPixel.get()},
        {"HLSL through a packing geometry shader to HLSL", hlslVertex.get(), &hlslVertexCode, packingGeometry,
         hlslPixel.get()},
        {"bytecode through an unpacking geometry shader to HLSL", packedVertex.get(), &packedVertexCode,
         unpackingGeometry, hlslPixel.get()},
        {"bytecode through an unpacking geometry shader to bytecode", packedVertex.get(), &packedVertexCode,
         unpackingGeometry, packedPixel.get()},
        {"HLSL through an unpacking geometry shader to HLSL", hlslVertex.get(), &hlslVertexCode, unpackingGeometry,
         hlslPixel.get()},
        {"bytecode through an unpacking hull shader to HLSL", packedVertex.get(), &packedVertexCode, nullptr,
         hlslPixel.get(), unpackingHull},
        {"HLSL through an unpacking hull shader to bytecode", hlslVertex.get(), &hlslVertexCode, nullptr,
         packedPixel.get(), unpackingHull},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        Target target = createTarget(kSize, kSize);
        context->GSSetShader(pair.geometry, nullptr, 0);
        context->HSSetShader(pair.hull, nullptr, 0);
        context->DSSetShader(pair.hull ? domain : nullptr, nullptr, 0);
        drawQuad(pair.vertex, *pair.vertexCode, pair.pixel,
                 pair.hull ? D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST : D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        for (UINT y = 0; y < kSize; ++y) {
            for (UINT x = 0; x < kSize; ++x) {
                const Rgba8 p = pixels[y * kSize + x];
                const double u = (x + 0.5) / kSize * 255, v = (y + 0.5) / kSize * 255;
                EXPECT_NEAR(p.r, u, 1.0) << x << ", " << y;
                EXPECT_NEAR(p.g, v, 1.0) << x << ", " << y;
                EXPECT_NEAR(p.b, 255 - u, 1.0) << x << ", " << y;
                EXPECT_NEAR(p.a, 255 - v, 1.0) << x << ", " << y;
            }
        }
    }
}

TEST_F(BytecodeShaderTest, AComputeShaderWritesAStructuredBuffer) {
    const std::vector<std::uint8_t> code = bytecode::indexWritingComputeShader();
    ID3D11ComputeShader* shader = nullptr;
    ASSERT_EQ(device->CreateComputeShader(code.data(), code.size(), nullptr, &shader), S_OK);
    const auto shaderRef = ComRef<ID3D11ComputeShader>::adopt(shader);
    D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_UNORDERED_ACCESS, 0,
                           D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4};
    ID3D11Buffer* buffer = nullptr;
    ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
    const auto bufferRef = ComRef<ID3D11Buffer>::adopt(buffer);
    D3D11_UNORDERED_ACCESS_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_UNKNOWN;
    viewDesc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    viewDesc.Buffer.NumElements = 4;
    ID3D11UnorderedAccessView* view = nullptr;
    ASSERT_EQ(device->CreateUnorderedAccessView(buffer, &viewDesc, &view), S_OK);
    const auto viewRef = ComRef<ID3D11UnorderedAccessView>::adopt(view);
    context->CSSetShader(shader, nullptr, 0);
    context->CSSetUnorderedAccessViews(0, 1, &view, nullptr);
    context->Dispatch(1, 1, 1);

    const D3D11_BUFFER_DESC stagingDesc{16, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
    ID3D11Buffer* staging = nullptr;
    ASSERT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
    const auto stagingRef = ComRef<ID3D11Buffer>::adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    std::uint32_t values[4];
    std::memcpy(values, mapped.pData, sizeof values);
    context->Unmap(staging, 0);
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(values[i], 100 + i);
}

TEST_F(BytecodeShaderTest, AGeometryShaderStreamsOutWhatItEmits) {
    const std::vector<std::uint8_t> vertexCode = bytecode::positionVertexShader();
    const std::vector<std::uint8_t> geometryCode = bytecode::doublingGeometryShader();
    const D3D11_SO_DECLARATION_ENTRY entry{0, "POSITION", 0, 0, 4, 0};
    const UINT stride = 16;
    ID3D11GeometryShader* geometry = nullptr;
    ASSERT_EQ(device->CreateGeometryShaderWithStreamOutput(geometryCode.data(), geometryCode.size(), &entry, 1, &stride,
                                                           1, D3D11_SO_NO_RASTERIZED_STREAM, nullptr, &geometry),
              S_OK);
    const auto geometryRef = ComRef<ID3D11GeometryShader>::adopt(geometry);
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                           D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(&element, 1, vertexCode.data(), vertexCode.size(), &layout), S_OK);
    const auto layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);

    const float points[2][4] = {{1, 2, 3, 4}, {-5, -6, -7, -8}};
    const ComRef<ID3D11Buffer> input = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof points, points);
    const std::vector<float> sentinels(4 * 5, -99.0f);
    const ComRef<ID3D11Buffer> output =
        createBuffer(D3D11_BIND_STREAM_OUTPUT, UINT(sentinels.size() * sizeof(float)), sentinels.data());
    const UINT inputStride = 16, offset = 0;
    ID3D11Buffer* inputs = input.get();
    ID3D11Buffer* outputs = output.get();
    context->IASetVertexBuffers(0, 1, &inputs, &inputStride, &offset);
    context->IASetInputLayout(layout);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->GSSetShader(geometry, nullptr, 0);
    context->SOSetTargets(1, &outputs, &offset);
    context->Draw(2, 0);

    const D3D11_BUFFER_DESC stagingDesc{UINT(sentinels.size() * sizeof(float)), D3D11_USAGE_STAGING, 0,
                                        D3D11_CPU_ACCESS_READ, 0, 0};
    ID3D11Buffer* staging = nullptr;
    ASSERT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
    const auto stagingRef = ComRef<ID3D11Buffer>::adopt(staging);
    context->CopyResource(staging, output.get());
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    std::vector<float> captured(sentinels.size());
    std::memcpy(captured.data(), mapped.pData, captured.size() * sizeof(float));
    context->Unmap(staging, 0);
    const std::vector<float> expected = {1, 2, 3, 4, 2, 3, 4, 5, -5, -6, -7, -8, -4, -5, -6, -7, -99, -99, -99, -99};
    EXPECT_EQ(captured, expected);
}

TEST_F(BytecodeShaderTest, HullAndDomainShadersTessellateAsTheSamePatchInHlslDoes) {
    // The reference: the same factors and domain, compiled from HLSL.
    const char* const hlslHull = R"(
struct ControlPoint { float4 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors factors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors result = { { 4.0, 4.0, 4.0 }, 4.0 };
    return result;
}
[domain("tri")] [partitioning("integer")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
[patchconstantfunc("factors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";
    const char* const hlslDomain = R"(
struct ControlPoint { float4 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
[domain("tri")]
float4 main(PatchFactors factors, float3 at : SV_DomainLocation, const OutputPatch<ControlPoint, 3> patch)
    : SV_Position {
    return at.x * patch[0].position + at.y * patch[1].position + at.z * patch[2].position;
}
)";
    const std::vector<std::uint8_t> vertexCode = bytecode::positionVertexShader();
    const std::vector<std::uint8_t> hullCode = bytecode::factorFourHullShader();
    const std::vector<std::uint8_t> domainCode = bytecode::interpolatingDomainShader();
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    ID3D11HullShader* hull = nullptr;
    ID3D11DomainShader* domain = nullptr;
    ASSERT_EQ(device->CreateHullShader(hullCode.data(), hullCode.size(), nullptr, &hull), S_OK);
    const auto hullRef = ComRef<ID3D11HullShader>::adopt(hull);
    ASSERT_EQ(device->CreateDomainShader(domainCode.data(), domainCode.size(), nullptr, &domain), S_OK);
    const auto domainRef = ComRef<ID3D11DomainShader>::adopt(domain);
    const ComRef<ID3D11HullShader> referenceHull = hullShader(hlslHull);
    const ComRef<ID3D11DomainShader> referenceDomain = domainShader(hlslDomain);
    const ComRef<ID3D11PixelShader> bytecodeGreen = pixelShaderOf(bytecode::greenPixelShader());
    const ComRef<ID3D11PixelShader> hlslGreen =
        pixelShader("float4 main(float4 p : SV_Position) : SV_Target { return float4(0, 1, 0, 1); }");
    ASSERT_TRUE(vertex && referenceHull && referenceDomain && bytecodeGreen && hlslGreen);

    const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                           D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(&element, 1, vertexCode.data(), vertexCode.size(), &layout), S_OK);
    const auto layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);
    // One patch over the whole target.
    const float corners[3][4] = {{-1, -1, 0.5f, 1}, {-1, 3, 0.5f, 1}, {3, -1, 0.5f, 1}};
    const ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof corners, corners);
    const UINT stride = 16, offset = 0;
    ID3D11Buffer* vertices = buffer.get();
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->IASetInputLayout(layout);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    setRasterizer(D3D11_CULL_NONE, FALSE);
    context->VSSetShader(vertex.get(), nullptr, 0);

    Target target = createTarget(kSize, kSize);
    context->HSSetShader(referenceHull.get(), nullptr, 0);
    context->DSSetShader(referenceDomain.get(), nullptr, 0);
    context->PSSetShader(hlslGreen.get(), nullptr, 0);
    const UINT64 expected = primitivesGenerated([&] { context->Draw(3, 0); });
    ASSERT_GT(expected, 1u);

    context->HSSetShader(hull, nullptr, 0);
    context->DSSetShader(domain, nullptr, 0);
    for (ID3D11PixelShader* pixel : {bytecodeGreen.get(), hlslGreen.get()}) {
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        context->PSSetShader(pixel, nullptr, 0);
        EXPECT_EQ(primitivesGenerated([&] { context->Draw(3, 0); }), expected);
        for (const Rgba8& p : readRgba8(target.texture.get())) EXPECT_EQ(p, (Rgba8{0, 255, 0, 255}));
    }
}

// A geometry shader reads one component of the vertex shader's float2 TEXCOORD0 and writes one,
// which a pixel shader reads as float2: the stages link and the component arrives.
TEST_F(BytecodeShaderTest, StagesDeclaringFewerOrMoreComponentsThanTheirNeighbourLink) {
    const std::vector<std::uint8_t> vertexCode = bytecode::passThroughVertexShader();
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    const std::vector<std::uint8_t> geometryCode = bytecode::firstCoordinateGeometryShader();
    ID3D11GeometryShader* geometry = nullptr;
    ASSERT_EQ(device->CreateGeometryShader(geometryCode.data(), geometryCode.size(), nullptr, &geometry), S_OK);
    const auto geometryRef = ComRef<ID3D11GeometryShader>::adopt(geometry);
    const ComRef<ID3D11PixelShader> pixel =
        pixelShader("float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target { return float4(uv.x, 0, 0, 1); }");
    ASSERT_TRUE(vertex && pixel);
    Target target = createTarget(kSize, kSize);
    context->GSSetShader(geometry, nullptr, 0);
    drawQuad(vertex.get(), vertexCode, pixel.get());
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) {
            EXPECT_NEAR(pixels[y * kSize + x].r, (x + 0.5) / kSize * 255, 1.0) << x << ", " << y;
            EXPECT_EQ(pixels[y * kSize + x].a, 255) << x << ", " << y;
        }
    }
}

// A domain shader's TEXCOORD0 and TEXCOORD1 packed into one register reach pixel shaders of both
// kinds by semantic.
TEST_F(BytecodeShaderTest, ADomainShadersPackedOutputsLinkBySemantic) {
    const std::vector<std::uint8_t> vertexCode = bytecode::positionVertexShader();
    const std::vector<std::uint8_t> hullCode = bytecode::factorFourHullShader();
    const std::vector<std::uint8_t> domainCode = bytecode::packingDomainShader();
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    ID3D11HullShader* hull = nullptr;
    ID3D11DomainShader* domain = nullptr;
    ASSERT_EQ(device->CreateHullShader(hullCode.data(), hullCode.size(), nullptr, &hull), S_OK);
    const auto hullRef = ComRef<ID3D11HullShader>::adopt(hull);
    ASSERT_EQ(device->CreateDomainShader(domainCode.data(), domainCode.size(), nullptr, &domain), S_OK);
    const auto domainRef = ComRef<ID3D11DomainShader>::adopt(domain);
    const ComRef<ID3D11PixelShader> packedPixel = pixelShaderOf(bytecode::packedPixelShader());
    const ComRef<ID3D11PixelShader> hlslPixel = pixelShader(
        "float4 main(float4 p : SV_Position, float2 a : TEXCOORD0, float2 b : TEXCOORD1) : SV_Target { return float4(a, b); }");
    ASSERT_TRUE(vertex && packedPixel && hlslPixel);

    const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0,
                                           D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(&element, 1, vertexCode.data(), vertexCode.size(), &layout), S_OK);
    const auto layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);
    const float corners[3][4] = {{-1, -1, 0.5f, 1}, {-1, 3, 0.5f, 1}, {3, -1, 0.5f, 1}};
    const ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof corners, corners);
    const UINT stride = 16, offset = 0;
    ID3D11Buffer* vertices = buffer.get();
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->IASetInputLayout(layout);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    setRasterizer(D3D11_CULL_NONE, FALSE);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->HSSetShader(hull, nullptr, 0);
    context->DSSetShader(domain, nullptr, 0);

    Target target = createTarget(kSize, kSize);
    for (ID3D11PixelShader* pixel : {packedPixel.get(), hlslPixel.get()}) {
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        context->PSSetShader(pixel, nullptr, 0);
        context->Draw(3, 0);
        for (const Rgba8& p : readRgba8(target.texture.get())) {
            EXPECT_NEAR(p.r, 64, 1);
            EXPECT_NEAR(p.g, 128, 1);
            EXPECT_NEAR(p.b, 191, 1);
            EXPECT_EQ(p.a, 255);
        }
    }
}

// Blobs fxc never writes, or writes for another stage: refused with E_INVALIDARG, the
// out-pointer nulled.
TEST_F(BytecodeShaderTest, RefusesDamagedBytecodeAndBytecodeOfAnotherStage) {
    using platform::hlsl::dxbc::checksum;
    const std::vector<std::uint8_t> pixel = bytecode::tintedTexturePixelShader();
    // The code part is the last: its tokens start 8 bytes into it.
    const auto codeAt = [](const std::vector<std::uint8_t>& blob) {
        std::uint32_t last = 0;
        std::memcpy(&last, blob.data() + 32 + 4 * (blob[28] - 1), 4);
        return std::size_t(last) + 8;
    };
    const auto resealed = [](std::vector<std::uint8_t> blob) {
        const auto sum = checksum(blob.data(), blob.size());
        std::memcpy(blob.data() + 4, sum.data(), 16);
        return blob;
    };
    const auto withToken = [&](std::size_t index, std::uint32_t value) {
        std::vector<std::uint8_t> blob = pixel;
        std::memcpy(blob.data() + codeAt(blob) + 4 * index, &value, 4);
        return resealed(blob);
    };
    std::vector<std::uint8_t> badChecksum = pixel;
    badChecksum[codeAt(pixel) + 40] ^= 1;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> blob;
    };
    const std::vector<Case> cases = {
        {"truncated by one byte", {pixel.begin(), pixel.end() - 1}},
        {"cut in the middle of the code", {pixel.begin(), pixel.begin() + codeAt(pixel) + 16}},
        {"a bad checksum", badChecksum},
        {"a program length past the part", withToken(1, 4096)},
        {"a program length of one token", withToken(1, 1)},
        {"an instruction of length zero", withToken(2, 0x0000086A)},
        {"an instruction longer than the program", withToken(3, 0x7F000059)},
        {"an unknown opcode", withToken(22, 0x090007FF)},
        {"a constant buffer register past the stage's", withToken(5, 5000)},
        {"shader model 3", withToken(0, 0xFFFF0300)},
        {"shader model 6", withToken(0, 0x00000060)},
        {"an unknown program type", withToken(0, 0x00090050)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ID3D11PixelShader* shader = reinterpret_cast<ID3D11PixelShader*>(std::uintptr_t(0x10));
        EXPECT_EQ(device->CreatePixelShader(c.blob.data(), c.blob.size(), nullptr, &shader), E_INVALIDARG);
        EXPECT_EQ(shader, nullptr);
    }
    // Bytecode of one stage offered to another creation call.
    ID3D11VertexShader* vertex = nullptr;
    EXPECT_EQ(device->CreateVertexShader(pixel.data(), pixel.size(), nullptr, &vertex), E_INVALIDARG);
    ID3D11ComputeShader* compute = nullptr;
    EXPECT_EQ(device->CreateComputeShader(pixel.data(), pixel.size(), nullptr, &compute), E_INVALIDARG);
    const std::vector<std::uint8_t> vertexCode = bytecode::passThroughVertexShader();
    ID3D11PixelShader* wrongPixel = nullptr;
    EXPECT_EQ(device->CreatePixelShader(vertexCode.data(), vertexCode.size(), nullptr, &wrongPixel), E_INVALIDARG);
    ID3D11GeometryShader* geometry = nullptr;
    const D3D11_SO_DECLARATION_ENTRY entry{0, "TEXCOORD", 0, 0, 2, 0};
    const UINT stride = 8;
    EXPECT_EQ(device->CreateGeometryShaderWithStreamOutput(pixel.data(), pixel.size(), &entry, 1, &stride, 1,
                                                           D3D11_SO_NO_RASTERIZED_STREAM, nullptr, &geometry),
              E_INVALIDARG);
}

}  // namespace
}  // namespace d3d11_test
