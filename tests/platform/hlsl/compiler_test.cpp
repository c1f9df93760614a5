#include <gtest/gtest.h>

#include "compile_helpers.h"

namespace platform::hlsl {
namespace {

using testing::compile;
using testing::pixelShaderUsing;

constexpr const char* kVertexShader = R"(
cbuffer MatrixBuffer : register(b0) { matrix world; matrix view; matrix projection; };
struct VertexInput { float3 position : POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
struct PixelInput { float4 position : SV_POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
PixelInput main(VertexInput input) {
    PixelInput output;
    output.position = mul(mul(mul(float4(input.position, 1.0), world), view), projection);
    output.tex = input.tex;
    output.normal = input.normal;
    return output;
})";

constexpr const char* kHullShader = R"(
cbuffer TessellationBuffer : register(b0) { float4 factors; };
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors output;
    output.edges[0] = factors.x; output.edges[1] = factors.y; output.edges[2] = factors.z; output.inside = factors.w;
    return output;
}
[domain("tri")] [partitioning("fractional_odd")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; })";

constexpr const char* kDomainShader = R"(
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
struct ControlPoint { float3 position : POSITION; };
[domain("tri")]
float4 main(PatchFactors factors, float3 uvw : SV_DomainLocation, const OutputPatch<ControlPoint, 3> patch) : SV_POSITION {
    return float4(uvw.x * patch[0].position + uvw.y * patch[1].position + uvw.z * patch[2].position, 1.0);
})";

constexpr const char* kGeometryShader = R"(
struct Point { float4 position : POSITION; };
struct Corner { float4 position : SV_POSITION; float2 tex : TEXCOORD0; };
[maxvertexcount(4)]
void main(point Point input[1], inout TriangleStream<Corner> stream) {
    for (int i = 0; i < 4; ++i) {
        Corner corner;
        corner.tex = float2(i % 2, i / 2);
        corner.position = input[0].position + float4(corner.tex, 0.0, 0.0);
        stream.Append(corner);
    }
})";

constexpr const char* kPixelShader = R"(
Texture2D shaderTexture : register(t0);
SamplerState sampleType : register(s0);
float4 main(float4 position : SV_POSITION, float2 tex : TEXCOORD0) : SV_TARGET { return shaderTexture.Sample(sampleType, tex); })";

constexpr const char* kComputeShader = R"(
RWTexture2D<float4> target : register(u0);
[numthreads(8, 8, 1)]
void main(uint3 id : SV_DispatchThreadID) { target[id.xy] = float4(id.xy, 0.0, 1.0); })";

TEST(Compiler, CompilesEveryStage) {
    const struct {
        ShaderStage stage;
        const char* source;
        const char* glslMarker;
    } cases[] = {
        {ShaderStage::Vertex, kVertexShader, "gl_Position"},   {ShaderStage::Hull, kHullShader, "layout(vertices = 3) out;"},
        {ShaderStage::Domain, kDomainShader, "gl_TessCoord"},  {ShaderStage::Geometry, kGeometryShader, "EmitVertex()"},
        {ShaderStage::Pixel, kPixelShader, "texture("},        {ShaderStage::Compute, kComputeShader, "local_size_x = 8"},
    };
    for (const auto& c : cases) {
        const CompileResult result = compile(c.stage, c.source);
        ASSERT_TRUE(result.shader) << stageAbbreviation(c.stage) << ": " << result.messages;
        EXPECT_EQ(result.shader->stage, c.stage);
        EXPECT_EQ(result.shader->glsl.rfind("#version 450", 0), 0u);
        EXPECT_NE(result.shader->glsl.find(c.glslMarker), std::string::npos) << result.shader->glsl;
    }
}

TEST(Compiler, ErrorsNameTheFileAndLine) {
    const CompileResult result = compile(ShaderStage::Pixel, "float4 main() : SV_Target\n{\n    return undeclared;\n}\n");
    EXPECT_FALSE(result.shader);
    EXPECT_NE(result.messages.find("test.hlsl(3): error"), std::string::npos) << result.messages;
}

TEST(Compiler, WrongEntryPointOrStageFails) {
    EXPECT_FALSE(compile(ShaderStage::Pixel, "float4 notMain() : SV_Target { return 0; }").shader);
    EXPECT_FALSE(compile(ShaderStage::Hull, kVertexShader).shader);
}

TEST(Compiler, VertexSignatureGivesAttributeLocationsInDeclarationOrder) {
    const CompileResult result = compile(ShaderStage::Vertex, kVertexShader);
    ASSERT_TRUE(result.shader) << result.messages;
    const std::vector<SignatureElement>& inputs = result.shader->reflection.inputs;
    ASSERT_EQ(inputs.size(), 3u);
    const struct {
        const char* name;
        std::uint32_t components;
    } expected[] = {{"POSITION", 3}, {"TEXCOORD", 2}, {"NORMAL", 3}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(inputs[i].semanticName, expected[i].name);
        EXPECT_EQ(inputs[i].semanticIndex, 0u);
        EXPECT_EQ(inputs[i].componentCount, expected[i].components);
        EXPECT_EQ(inputs[i].location, i);
        EXPECT_FALSE(inputs[i].systemValue);
    }
    const std::vector<SignatureElement>& outputs = result.shader->reflection.outputs;
    const auto position = std::find_if(outputs.begin(), outputs.end(),
                                       [](const SignatureElement& e) { return e.semanticName == "SV_POSITION"; });
    ASSERT_NE(position, outputs.end());
    EXPECT_TRUE(position->systemValue);
}

TEST(Compiler, VaryingsNameTheirSemanticsLocationMacro) {
    // The pixel stage declares its inputs in another order than the vertex stage's outputs.
    const CompileResult vertex = compile(ShaderStage::Vertex, kVertexShader);
    const CompileResult pixel = compile(ShaderStage::Pixel, R"(
        struct PixelInput { float3 normal : NORMAL; float2 tex : TEXCOORD0; float4 position : SV_POSITION; };
        float4 main(PixelInput input) : SV_Target { return float4(input.normal + input.tex.x, 1.0); })");
    ASSERT_TRUE(vertex.shader && pixel.shader) << vertex.messages << pixel.messages;
    for (const char* semantic : {"TEXCOORD_0", "NORMAL_0"}) {
        const std::string output = std::string("layout(location = LOCATION_OUT_") + semantic + ") out";
        const std::string input = std::string("layout(location = LOCATION_IN_") + semantic + ") in";
        EXPECT_NE(vertex.shader->glsl.find(output), std::string::npos) << vertex.shader->glsl;
        EXPECT_NE(pixel.shader->glsl.find(input), std::string::npos) << pixel.shader->glsl;
    }
    EXPECT_EQ(pixel.shader->reflection.outputs.at(0).semanticName, "SV_TARGET");
    EXPECT_EQ(pixel.shader->reflection.outputs.at(0).location, 0u);
}

TEST(Compiler, UnregisteredResourcesTakeTheFirstFreeRegisterOfTheirKind) {
    const struct {
        const char* declarations;
        const char* expression;
        std::vector<TextureSamplerPair> pairs;
        std::vector<std::uint32_t> bufferSlots;
    } cases[] = {
        // The pixel stage's texture units are the lowest, from 0.
        {"Texture2D t; SamplerState s; cbuffer C { float4 c; };", "t.Sample(s, c.xy)",
         {{0, 0, 0}}, {0}},
        {"Texture2D a : register(t0); Texture2D b; SamplerState x : register(s1); SamplerState y;"
         "cbuffer First { float4 f; }; cbuffer Second : register(b0) { float4 g; };",
         "a.Sample(x, f.xy) + b.Sample(y, g.xy)",
         {{0, 1, 0}, {1, 0, 1}}, {0, 1}},
        {"Texture2D t : register(t3); SamplerState s : register(s2);", "t.Sample(s, 0.5) + t.Load(int3(0, 0, 0))",
         {{3, 2, 0}, {3, TextureSamplerPair::kNoSampler, 1}}, {}},
        // An array of textures takes one register and one unit per element.
        {"Texture2D t : register(t0); Texture2D maps[3] : register(t4); SamplerState s : register(s1);"
         "cbuffer C { int4 c; };",
         "t.Sample(s, 0.5) + maps[c.x].Sample(s, 0.5)",
         {{0, 1, 0}, {4, 1, 1}, {5, 1, 2}, {6, 1, 3}}, {0}},
    };
    for (const auto& c : cases) {
        const CompileResult result = compile(ShaderStage::Pixel, pixelShaderUsing(c.declarations, c.expression));
        ASSERT_TRUE(result.shader) << result.messages;
        EXPECT_EQ(result.shader->reflection.textureSamplerPairs, c.pairs) << c.declarations;
        std::vector<std::uint32_t> slots;
        for (const ConstantBufferInfo& buffer : result.shader->reflection.constantBuffers) slots.push_back(buffer.slot);
        EXPECT_EQ(slots, c.bufferSlots) << c.declarations;
    }
}

TEST(Compiler, AStageSamplingMoreTexturesThanItHasUnitsIsAnError) {
    const CompileResult result =
        compile(ShaderStage::Pixel, pixelShaderUsing("Texture2D maps[17]; SamplerState s; cbuffer C { int4 c; };",
                                                     "maps[c.x].Sample(s, 0.5)"));
    EXPECT_FALSE(result.shader);
    EXPECT_NE(result.messages.find("more than 16 textures"), std::string::npos) << result.messages;
}

TEST(Compiler, EachStageHasItsOwnBindingRange) {
    const CompileResult vertex = compile(ShaderStage::Vertex, kVertexShader);
    const CompileResult pixel = compile(ShaderStage::Pixel, pixelShaderUsing("cbuffer Light : register(b1) { float4 colour; };", "colour"));
    ASSERT_TRUE(vertex.shader && pixel.shader);
    EXPECT_NE(vertex.shader->glsl.find("layout(binding = 0, std140) uniform MatrixBuffer"), std::string::npos);
    EXPECT_NE(pixel.shader->glsl.find("layout(binding = 57, std140) uniform Light"), std::string::npos);
}

TEST(Compiler, ConstantBufferReflectionUsesHlslPacking) {
    const struct {
        const char* declaration;
        const char* expression;
        std::vector<ConstantBufferMember> members;
        std::uint32_t size;
    } cases[] = {
        {"cbuffer C { matrix world; float4 colour; float3 position; float power; float2 pair; float2 other; };",
         "world[0] + colour + position.x + power + pair.x + other.y",
         {{"world", 0, 64}, {"colour", 64, 16}, {"position", 80, 12}, {"power", 92, 4}, {"pair", 96, 8}, {"other", 104, 8}},
         112},
        {"cbuffer C { float4 values[3]; float4 tail; };", "values[1] + tail", {{"values", 0, 48}, {"tail", 48, 16}}, 64},
        {"cbuffer C { float2 distance; float2 factors; float3 camera; float padding; };",
         "float4(distance, factors) + camera.x + padding",
         {{"distance", 0, 8}, {"factors", 8, 8}, {"camera", 16, 12}, {"padding", 28, 4}}, 32},
        {"struct S { float4 a; float b; }; cbuffer C { S s; float4 t; };", "s.a + s.b + t",
         {{"s", 0, 32}, {"t", 32, 16}}, 48},
        {"cbuffer C { float single; };", "single", {{"single", 0, 4}}, 16},
    };
    for (const auto& c : cases) {
        const CompileResult result = compile(ShaderStage::Pixel, pixelShaderUsing(c.declaration, c.expression));
        ASSERT_TRUE(result.shader) << c.declaration << "\n" << result.messages;
        ASSERT_EQ(result.shader->reflection.constantBuffers.size(), 1u);
        const ConstantBufferInfo& buffer = result.shader->reflection.constantBuffers[0];
        EXPECT_EQ(buffer.name, "C");
        EXPECT_EQ(buffer.members, c.members) << c.declaration;
        EXPECT_EQ(buffer.size, c.size) << c.declaration;
    }
}

// Legal HLSL layouts whose offsets a GLSL uniform block cannot reproduce must fail to compile,
// naming the member, rather than read wrong values at run time.
TEST(Compiler, ConstantBufferLayoutsGlslCannotReproduceAreErrors) {
    const struct {
        const char* declaration;
        const char* expression;
        const char* member;
    } cases[] = {
        {"cbuffer C { float a; float3 b; };", "a + b.x", "'b'"},
        {"cbuffer C { float a; float2 b; };", "a + b.x", "'b'"},
        {"cbuffer C { float list[2]; float after; };", "list[1] + after", "'after'"},
        {"cbuffer C { float3x3 rotation; float after; };", "rotation[0].x + after", "'after'"},
    };
    for (const auto& c : cases) {
        const CompileResult result = compile(ShaderStage::Pixel, pixelShaderUsing(c.declaration, c.expression));
        EXPECT_FALSE(result.shader) << c.declaration;
        EXPECT_NE(result.messages.find(std::string("member ") + c.member), std::string::npos) << result.messages;
        EXPECT_NE(result.messages.find("test.hlsl: error"), std::string::npos) << result.messages;
    }
}

TEST(Compiler, HullShaderRecordsTheTessellationModes) {
    const struct {
        const char* partitioning;
        const char* topology;
        TessellationModes modes;
    } cases[] = {
        {"fractional_odd", "triangle_cw",
         {TessellationDomain::Triangle, TessellationPartitioning::FractionalOdd, TessellationOutputTopology::TriangleCw, 3}},
        {"integer", "triangle_ccw",
         {TessellationDomain::Triangle, TessellationPartitioning::Integer, TessellationOutputTopology::TriangleCcw, 3}},
        {"fractional_even", "triangle_cw",
         {TessellationDomain::Triangle, TessellationPartitioning::FractionalEven, TessellationOutputTopology::TriangleCw, 3}},
    };
    for (const auto& c : cases) {
        std::string source = kHullShader;
        source.replace(source.find("fractional_odd"), 14, c.partitioning);
        source.replace(source.find("triangle_cw"), 11, c.topology);
        const CompileResult result = compile(ShaderStage::Hull, source);
        ASSERT_TRUE(result.shader) << result.messages;
        EXPECT_EQ(result.shader->reflection.tessellation, c.modes) << c.partitioning << " " << c.topology;
    }
}

TEST(Compiler, DefinesAndIncludesReachThePreprocessor) {
    class OneHeader : public IncludeHandler {
    public:
        std::optional<std::string> open(const std::string& name, const std::string&, bool) override {
            if (name != "colour.hlsli") return std::nullopt;
            return std::string("float4 colour() { return float4(1, 0, 0, 1) * SCALE; }\n");
        }
    } includes;
    CompileRequest request;
    request.source = "#include \"colour.hlsli\"\nfloat4 main() : SV_Target { return colour(); }\n";
    request.stage = ShaderStage::Pixel;
    request.defines = {{"SCALE", "2.0"}};
    request.includes = &includes;
    EXPECT_TRUE(compileHlsl(request, compileToSpirvInProcess).shader) << compileHlsl(request, compileToSpirvInProcess).messages;

    request.defines.clear();
    EXPECT_FALSE(compileHlsl(request, compileToSpirvInProcess).shader);
    request.defines = {{"SCALE", "2.0"}};
    request.includes = nullptr;
    EXPECT_FALSE(compileHlsl(request, compileToSpirvInProcess).shader);
}

}  // namespace
}  // namespace platform::hlsl
