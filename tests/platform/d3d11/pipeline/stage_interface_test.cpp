// How the stages of one pipeline meet: varyings by semantic whatever order the structs list
// them in, constant buffers of one name that stay each stage's own, and includes nested in
// included files.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

// Each stage lists its interface in its own order; the pixel shows COLOR0's red and green and
// TEXCOORD0's u.
const char* const kVertexShader = R"(
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
struct VertexOutput { float4 colour : COLOR0; float4 position : SV_Position; float2 uv : TEXCOORD0; };
VertexOutput main(VertexInput input) {
    VertexOutput output;
    output.position = float4(input.position, 1.0);
    output.colour = float4(0.25, 0.5, 0.0, 1.0);
    output.uv = float2(0.75, 0.0);
    return output;
}
)";

const char* const kGeometryShader = R"(
struct VertexOutput { float2 uv : TEXCOORD0; float4 colour : COLOR0; float4 position : SV_Position; };
struct GeometryOutput { float4 position : SV_Position; float2 uv : TEXCOORD0; float4 colour : COLOR0; };
[maxvertexcount(3)]
void main(triangle VertexOutput input[3], inout TriangleStream<GeometryOutput> stream) {
    [unroll] for (int i = 0; i < 3; ++i) {
        GeometryOutput output;
        output.position = input[i].position;
        output.uv = input[i].uv;
        output.colour = input[i].colour;
        stream.Append(output);
    }
}
)";

const char* const kHullShader = R"(
struct VertexOutput { float2 uv : TEXCOORD0; float4 position : SV_Position; float4 colour : COLOR0; };
struct ControlPoint { float4 colour : COLOR0; float2 uv : TEXCOORD0; float4 position : SV_Position; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<VertexOutput, 3> patch) {
    PatchFactors factors;
    factors.edges[0] = factors.edges[1] = factors.edges[2] = factors.inside = 4.0;
    return factors;
}
[domain("tri")]
[partitioning("integer")]
[outputtopology("triangle_cw")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<VertexOutput, 3> patch, uint id : SV_OutputControlPointID) {
    ControlPoint output;
    output.colour = patch[id].colour;
    output.uv = patch[id].uv;
    output.position = patch[id].position;
    return output;
}
)";

const char* const kDomainShader = R"(
struct ControlPoint { float4 position : SV_Position; float4 colour : COLOR0; float2 uv : TEXCOORD0; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
struct DomainOutput { float2 uv : TEXCOORD0; float4 colour : COLOR0; float4 position : SV_Position; };
[domain("tri")]
DomainOutput main(PatchFactors factors, float3 location : SV_DomainLocation,
                  const OutputPatch<ControlPoint, 3> patch) {
    DomainOutput output;
    output.position = location.x * patch[0].position + location.y * patch[1].position + location.z * patch[2].position;
    output.colour = location.x * patch[0].colour + location.y * patch[1].colour + location.z * patch[2].colour;
    output.uv = location.x * patch[0].uv + location.y * patch[1].uv + location.z * patch[2].uv;
    return output;
}
)";

const char* const kPixelShader = R"(
struct PixelInput { float2 uv : TEXCOORD0; float4 position : SV_Position; float4 colour : COLOR0; };
float4 main(PixelInput input) : SV_Target { return float4(input.colour.rg, input.uv.x, 1.0); }
)";

constexpr UINT kSize = 4;

bool near(const Rgba8& actual, const Rgba8& expected) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

class StageInterfaceTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        setRasterizer(D3D11_CULL_NONE, TRUE);
    }

    Target target;
};

TEST_F(StageInterfaceTest, StructsInDifferentOrdersMeetBySemantic) {
    ComRef<ID3D11PixelShader> pixel = pixelShader(kPixelShader);
    ComRef<ID3D11GeometryShader> geometry = geometryShader(kGeometryShader);
    ComRef<ID3D11HullShader> hull = hullShader(kHullShader);
    ComRef<ID3D11DomainShader> domain = domainShader(kDomainShader);
    const struct {
        const char* stages;
        ID3D11GeometryShader* geometry;
        ID3D11HullShader* hull;
        ID3D11DomainShader* domain;
        D3D11_PRIMITIVE_TOPOLOGY topology;
    } cases[] = {
        {"vertex, pixel", nullptr, nullptr, nullptr, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST},
        {"vertex, geometry, pixel", geometry.get(), nullptr, nullptr, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST},
        {"vertex, hull, domain, pixel", nullptr, hull.get(), domain.get(),
         D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST},
    };
    const Rgba8 expected{64, 128, 191, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stages);
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        bindVertices(kVertexShader, fullScreenQuad(), c.topology);
        context->GSSetShader(c.geometry, nullptr, 0);
        context->HSSetShader(c.hull, nullptr, 0);
        context->DSSetShader(c.domain, nullptr, 0);
        context->PSSetShader(pixel.get(), nullptr, 0);
        context->Draw(6, 0);
        for (const Rgba8& pixel : readRgba8(target.texture.get())) EXPECT_PRED2(near, pixel, expected);
    }
}

// "float4 value0 : NAME0; float4 value1 : NAME1; ..." for a struct of count varyings.
std::string varyingMembers(const char* semantic, int count) {
    std::string members;
    for (int i = 0; i < count; ++i) {
        members += "float4 value" + std::to_string(i) + " : " + semantic + std::to_string(i) + "; ";
    }
    return members;
}

// Each boundary of VS -> HS -> DS -> PS carries twelve semantics of its own, and the hull stage
// adds a per-patch one: 37 semantics in all, more than GL has locations for one interface, while
// no boundary uses more than 13. Every stage transforms what it reads, and the pixel stage turns
// green only when each value arrived where it was sent.
TEST_F(StageInterfaceTest, EachStageBoundaryHasLocationsOfItsOwn) {
    constexpr int kCount = 12;
    auto forEach = [](const char* statement) {
        std::string body;
        for (int i = 0; i < kCount; ++i) {
            std::string line = statement;
            for (std::size_t at; (at = line.find('#')) != std::string::npos;) line.replace(at, 1, std::to_string(i));
            body += line + "\n";
        }
        return body;
    };
    const std::string structs =
        "struct VertexOutput { float4 position : SV_Position; " + varyingMembers("FROMVERTEX", kCount) + "};\n" +
        "struct ControlPoint { float4 position : SV_Position; " + varyingMembers("FROMHULL", kCount) + "};\n" +
        "struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; "
        "float4 offset : PATCHOFFSET; };\n"
        "struct DomainOutput { float4 position : SV_Position; " + varyingMembers("FROMDOMAIN", kCount) + "};\n";
    const std::string vertexSource = structs +
        "VertexOutput main(float3 position : POSITION, float2 uv : TEXCOORD0) {\n"
        "    VertexOutput output; output.position = float4(position, 1.0);\n" +
        forEach("    output.value# = float4(#, # + 0.25, # + 0.5, # + 0.75) / 16.0;") +
        "    return output;\n}\n";
    const std::string hullSource = structs + R"(
PatchFactors patchFactors(InputPatch<VertexOutput, 3> patch) {
    PatchFactors factors;
    factors.edges[0] = factors.edges[1] = factors.edges[2] = factors.inside = 2.0;
    factors.offset = float4(1.0, 1.0, 1.0, 1.0);
    return factors;
}
[domain("tri")]
[partitioning("integer")]
[outputtopology("triangle_cw")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<VertexOutput, 3> patch, uint id : SV_OutputControlPointID) {
    ControlPoint output;
    output.position = patch[id].position;
)" + forEach("    output.value# = patch[id].value# * 2.0;") + "    return output;\n}\n";
    const std::string domainSource = structs + R"(
[domain("tri")]
DomainOutput main(PatchFactors factors, float3 location : SV_DomainLocation, const OutputPatch<ControlPoint, 3> patch) {
    DomainOutput output;
    output.position = location.x * patch[0].position + location.y * patch[1].position + location.z * patch[2].position;
)" + forEach("    output.value# = location.x * patch[0].value# + location.y * patch[1].value# + "
             "location.z * patch[2].value# + factors.offset;") +
        "    return output;\n}\n";
    const std::string pixelSource = structs + "float4 main(DomainOutput input) : SV_Target {\n    float wrong = 0.0;\n" +
        forEach("    wrong += any(abs(input.value# - (float4(#, # + 0.25, # + 0.5, # + 0.75) / 8.0 + 1.0)) > 0.002);") +
        "    return wrong == 0.0 ? float4(0.0, 1.0, 0.0, 1.0) : float4(1.0, 0.0, 0.0, 1.0);\n}\n";

    ComRef<ID3D11HullShader> hull = hullShader(hullSource.c_str());
    ComRef<ID3D11DomainShader> domain = domainShader(domainSource.c_str());
    ComRef<ID3D11PixelShader> pixel = pixelShader(pixelSource.c_str());
    ASSERT_TRUE(hull && domain && pixel);
    bindVertices(vertexSource.c_str(), fullScreenQuad(), D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    context->HSSetShader(hull.get(), nullptr, 0);
    context->DSSetShader(domain.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(6, 0);
    for (const Rgba8& pixel : readRgba8(target.texture.get())) EXPECT_PRED2(near, pixel, (Rgba8{0, 255, 0, 255}));
}

// "float" for one component, "float3" for three.
std::string floatType(int components) { return components == 1 ? "float" : "float" + std::to_string(components); }

// The expression of `from` components as one of `to`: its leading components, or it padded with
// zeros.
std::string resized(const std::string& expression, int from, int to) {
    if (to == from) return expression;
    if (to < from) return "(" + expression + ")." + std::string("xyzw").substr(0, to);
    std::string zeros;
    for (int i = from; i < to; ++i) zeros += ", 0.0";
    return floatType(to) + "(" + expression + zeros + ")";
}

// "struct Name { float4 position : SV_Position; floatN value : LINKED0; };"
std::string linkedStruct(const char* name, int components) {
    return std::string("struct ") + name + " { float4 position : SV_Position; " + floatType(components) +
           " value : LINKED0; };\n";
}

// Each stage declares LINKED0 with a component count of its own on either side of a boundary:
// D3D links them by semantic, the reader seeing the leading components it declares (those the
// writer does not write are undefined and go unchecked). The vertex stage writes
// (0.25, 0.5, 0.75, 1.0), every later stage passes on what it reads, and the pixel stage outputs it.
TEST_F(StageInterfaceTest, ReadersDeclareFewerOrMoreComponentsThanWritersWrite) {
    // Widths per side of each boundary; 0 leaves the stage (hull and domain together) out.
    struct Widths {
        int vertexOut, hullIn, hullOut, domainIn, domainOut, geometryIn, geometryOut, pixelIn;
    };
    const struct {
        const char* name;
        Widths widths;
    } cases[] = {
        {"vertex float4 to pixel float2", {4, 0, 0, 0, 0, 0, 0, 2}},
        {"vertex float2 to pixel float4", {2, 0, 0, 0, 0, 0, 0, 4}},
        {"vertex float4 to pixel float", {4, 0, 0, 0, 0, 0, 0, 1}},
        {"vertex to fewer in geometry, geometry to fewer in pixel", {4, 0, 0, 0, 0, 3, 3, 2}},
        {"vertex to more in geometry, geometry to more in pixel", {1, 0, 0, 0, 0, 2, 2, 4}},
        {"vertex to fewer in hull, hull to fewer in domain, domain to fewer in pixel", {4, 3, 3, 2, 2, 0, 0, 1}},
        {"vertex to more in hull, hull to more in domain, domain to more in pixel", {2, 3, 2, 3, 1, 0, 0, 4}},
        {"domain to fewer in geometry", {4, 4, 4, 4, 4, 2, 2, 2}},
        {"domain to more in geometry", {3, 3, 3, 3, 2, 4, 3, 3}},
    };
    const float written[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Widths& w = c.widths;
        const std::string vertexSource = linkedStruct("VertexOutput", w.vertexOut) +
            "VertexOutput main(float3 position : POSITION, float2 uv : TEXCOORD0) {\n"
            "    VertexOutput output; output.position = float4(position, 1.0);\n"
            "    output.value = " + resized("float4(0.25, 0.5, 0.75, 1.0)", 4, w.vertexOut) + ";\n"
            "    return output;\n}\n";
        const std::string hullSource = linkedStruct("HullInput", w.hullIn) + linkedStruct("HullOutput", w.hullOut) + R"(
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<HullInput, 3> patch) {
    PatchFactors factors;
    factors.edges[0] = factors.edges[1] = factors.edges[2] = factors.inside = 1.0;
    return factors;
}
[domain("tri")]
[partitioning("integer")]
[outputtopology("triangle_cw")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
HullOutput main(InputPatch<HullInput, 3> patch, uint id : SV_OutputControlPointID) {
    HullOutput output;
    output.position = patch[id].position;
    output.value = )" + resized("patch[id].value", w.hullIn, w.hullOut) + ";\n    return output;\n}\n";
        const std::string domainSource = linkedStruct("DomainInput", w.domainIn) +
            linkedStruct("DomainOutput", w.domainOut) + R"(
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
[domain("tri")]
DomainOutput main(PatchFactors factors, float3 location : SV_DomainLocation, const OutputPatch<DomainInput, 3> patch) {
    DomainOutput output;
    output.position = location.x * patch[0].position + location.y * patch[1].position + location.z * patch[2].position;
    output.value = )" +
            resized("location.x * patch[0].value + location.y * patch[1].value + location.z * patch[2].value",
                    w.domainIn, w.domainOut) +
            ";\n    return output;\n}\n";
        const std::string geometrySource = linkedStruct("GeometryInput", w.geometryIn) +
            linkedStruct("GeometryOutput", w.geometryOut) + R"(
[maxvertexcount(3)]
void main(triangle GeometryInput input[3], inout TriangleStream<GeometryOutput> stream) {
    [unroll] for (int i = 0; i < 3; ++i) {
        GeometryOutput output;
        output.position = input[i].position;
        output.value = )" + resized("input[i].value", w.geometryIn, w.geometryOut) + R"(;
        stream.Append(output);
    }
}
)";
        const std::string pixelSource = linkedStruct("PixelInput", w.pixelIn) +
            "float4 main(PixelInput input) : SV_Target { return " + resized("input.value", w.pixelIn, 4) + "; }\n";

        const bool tessellated = w.hullIn != 0, geometric = w.geometryIn != 0;
        ComRef<ID3D11HullShader> hull = tessellated ? hullShader(hullSource.c_str()) : nullptr;
        ComRef<ID3D11DomainShader> domain = tessellated ? domainShader(domainSource.c_str()) : nullptr;
        ComRef<ID3D11GeometryShader> geometry = geometric ? geometryShader(geometrySource.c_str()) : nullptr;
        ComRef<ID3D11PixelShader> pixel = pixelShader(pixelSource.c_str());
        ASSERT_TRUE(pixel && (!tessellated || (hull && domain)) && (!geometric || geometry));
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        bindVertices(vertexSource.c_str(), fullScreenQuad(),
                     tessellated ? D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST
                                 : D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->HSSetShader(hull.get(), nullptr, 0);
        context->DSSetShader(domain.get(), nullptr, 0);
        context->GSSetShader(geometry.get(), nullptr, 0);
        context->PSSetShader(pixel.get(), nullptr, 0);
        context->Draw(6, 0);

        // Only the components every stage on the way declares are defined.
        int defined = 4;
        for (int width : {w.vertexOut, w.hullIn, w.hullOut, w.domainIn, w.domainOut, w.geometryIn, w.geometryOut,
                          w.pixelIn}) {
            if (width != 0) defined = std::min(defined, width);
        }
        for (const Rgba8& pixel : readRgba8(target.texture.get())) {
            const int channels[4] = {pixel.r, pixel.g, pixel.b, pixel.a};
            for (int i = 0; i < defined; ++i) {
                EXPECT_NEAR(channels[i], written[i] * 255.0f, 1.0) << "component " << i;
            }
        }
    }
    context->HSSetShader(nullptr, nullptr, 0);
    context->DSSetShader(nullptr, nullptr, 0);
    context->GSSetShader(nullptr, nullptr, 0);
}

// Every stage declares a "MatrixBuffer" of its own layout in b0, bound to its own buffer: the
// vertex stage's moves the quad, the hull stage's sets the factors, the domain stage's
// gives the colour and the pixel stage's scales it.
TEST_F(StageInterfaceTest, ConstantBuffersOfOneNameStayEachStagesOwn) {
    const char* const vertexSource = R"(
cbuffer MatrixBuffer : register(b0) { float4 offset; };
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
float4 main(VertexInput input) : SV_Position { return float4(input.position, 1.0) + offset; }
)";
    const char* const hullSource = R"(
cbuffer MatrixBuffer : register(b0) { float4 factor; };
struct ControlPoint { float4 position : SV_Position; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors factors;
    factors.edges[0] = factors.edges[1] = factors.edges[2] = factors.inside = factor.x;
    return factors;
}
[domain("tri")]
[partitioning("integer")]
[outputtopology("triangle_cw")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";
    const char* const domainSource = R"(
cbuffer MatrixBuffer : register(b0) { float4 unused; float4 colour; };
struct ControlPoint { float4 position : SV_Position; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
struct DomainOutput { float4 position : SV_Position; float4 colour : COLOR0; };
[domain("tri")]
DomainOutput main(PatchFactors factors, float3 location : SV_DomainLocation,
                  const OutputPatch<ControlPoint, 3> patch) {
    DomainOutput output;
    output.position = location.x * patch[0].position + location.y * patch[1].position + location.z * patch[2].position;
    output.colour = colour;
    return output;
}
)";
    const char* const pixelSource = R"(
cbuffer MatrixBuffer : register(b0) { float4 scale; };
float4 main(float4 position : SV_Position, float4 colour : COLOR0) : SV_Target { return colour * scale; }
)";
    struct Float4 {
        float x, y, z, w;
    };
    struct TwoFloat4 {
        Float4 first, second;
    };
    // Moved right by half the target: only the right half is covered.
    ComRef<ID3D11Buffer> vertexData = constantBuffer(Float4{1.0f, 0, 0, 0});
    ComRef<ID3D11Buffer> hullData = constantBuffer(Float4{3.0f, 0, 0, 0});
    ComRef<ID3D11Buffer> domainData = constantBuffer(TwoFloat4{{9, 9, 9, 9}, {1.0f, 0.5f, 1.0f, 1.0f}});
    ComRef<ID3D11Buffer> pixelData = constantBuffer(Float4{1.0f, 1.0f, 0.5f, 1.0f});
    ComRef<ID3D11HullShader> hull = hullShader(hullSource);
    ComRef<ID3D11DomainShader> domain = domainShader(domainSource);
    ComRef<ID3D11PixelShader> pixel = pixelShader(pixelSource);
    bindVertices(vertexSource, fullScreenQuad(), D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    ID3D11Buffer* buffers[] = {vertexData.get(), hullData.get(), domainData.get(), pixelData.get()};
    context->VSSetConstantBuffers(0, 1, &buffers[0]);
    context->HSSetConstantBuffers(0, 1, &buffers[1]);
    context->DSSetConstantBuffers(0, 1, &buffers[2]);
    context->PSSetConstantBuffers(0, 1, &buffers[3]);
    context->HSSetShader(hull.get(), nullptr, 0);
    context->DSSetShader(domain.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);

    const UINT64 primitives = primitivesGenerated([&] { context->Draw(6, 0); });
    EXPECT_GT(primitives, 2u);  // factor 3 from the hull stage's own buffer split both patches
    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    for (UINT row = 0; row < kSize; ++row) {
        for (UINT column = 0; column < kSize; ++column) {
            const Rgba8 expected = column < kSize / 2 ? Rgba8{0, 0, 0, 0} : Rgba8{255, 128, 128, 255};
            EXPECT_PRED2(near, pixels[row * kSize + column], expected) << "pixel " << column << ", " << row;
        }
    }
}

// Files in a fresh temporary folder, removed afterwards.
class IncludeFolder {
public:
    IncludeFolder() {
        path = std::filesystem::temp_directory_path() /
               ("stage-includes-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path / "common");
    }
    ~IncludeFolder() { std::filesystem::remove_all(path); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }

    std::filesystem::path path;
};

// The shader includes "common/outer.hlsli", which includes "inner.hlsli" beside itself: fxc's
// standard handler looks for it in the including file's folder.
TEST(NestedIncludes, ResolveAgainstTheIncludingFile) {
    IncludeFolder folder;
    folder.write("shader_ps.hlsl", "#include \"common/outer.hlsli\"\n"
                                   "float4 main() : SV_Target { return outerColour(); }\n");
    folder.write("common/outer.hlsli", "#include \"inner.hlsli\"\n"
                                       "float4 outerColour() { return innerColour() * 0.5; }\n");
    const std::wstring shaderPath = (folder.path / "shader_ps.hlsl").wstring();

    const struct {
        const char* inner;
        HRESULT expected;
    } cases[] = {
        {"float4 innerColour() { return float4(1, 1, 1, 1); }\n", S_OK},
        {"float4 innerColour() { return undefinedName; }\n", E_FAIL},
    };
    for (const auto& c : cases) {
        folder.write("common/inner.hlsli", c.inner);
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        EXPECT_EQ(D3DCompileFromFile(shaderPath.c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "main", "ps_5_0",
                                     0, 0, &code, &errors),
                  c.expected);
        if (FAILED(c.expected)) {
            // The error names the nested file by its path, at its line.
            ASSERT_NE(errors, nullptr);
            const std::string messages(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
            EXPECT_NE(messages.find((folder.path / "common" / "inner.hlsli").string() + "(1)"), std::string::npos)
                << messages;
        }
        if (code) code->Release();
        if (errors) errors->Release();
    }
}

}  // namespace
}  // namespace d3d11_test
