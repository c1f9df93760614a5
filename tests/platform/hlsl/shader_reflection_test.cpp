#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/com_object.h"
#include "hlsl/container.h"
#include "hlsl/dxbc_container.h"

namespace {

using platform::ComRef;
namespace dxbc = platform::hlsl::dxbc;

using Bytes = std::vector<std::uint8_t>;

Bytes compiled(const std::string& source, const char* target, UINT flags = 0) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result = D3DCompile(source.data(), source.size(), "reflected.hlsl", nullptr, nullptr, "main", target,
                                      flags, 0, &code, &errors);
    const ComRef<ID3DBlob> codeRef = ComRef<ID3DBlob>::adopt(code), errorRef = ComRef<ID3DBlob>::adopt(errors);
    EXPECT_EQ(result, S_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    if (!code) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
    return {bytes, bytes + code->GetBufferSize()};
}

Bytes bytesOf(ID3DBlob* blob) {
    const auto* bytes = static_cast<const std::uint8_t*>(blob->GetBufferPointer());
    return {bytes, bytes + blob->GetBufferSize()};
}

std::string listingOf(const Bytes& blob) {
    ID3DBlob* listing = nullptr;
    EXPECT_EQ(D3DDisassemble(blob.data(), blob.size(), 0, nullptr, &listing), S_OK);
    if (!listing) return {};
    const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(listing);
    return static_cast<const char*>(listing->GetBufferPointer());
}

ComRef<ID3D11ShaderReflection> reflect(const Bytes& blob) {
    void* reflection = nullptr;
    EXPECT_EQ(D3DReflect(blob.data(), blob.size(), IID_ID3D11ShaderReflection, &reflection), S_OK);
    return ComRef<ID3D11ShaderReflection>::adopt(static_cast<ID3D11ShaderReflection*>(reflection));
}

class ShaderReflectionTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(platform::liveComObjectCount(), liveAtStart) << "objects leaked"; }

    long liveAtStart = platform::liveComObjectCount();
};

const char* const kLitPixelShader = R"(
struct Light { float4 colour; float3 direction; float range; };
cbuffer Lighting : register(b2) {
    float4 ambient;
    Light lights[2];
    float4x4 view;
    row_major float4x4 world;
    float3 tint;
    float strength;
    float4 unusedVector;
};
cbuffer Camera : register(b0) { float4 eye; };
Texture2D diffuse : register(t1);
Texture2DArray<uint4> layers : register(t4);
SamplerState linearSampler : register(s3);
StructuredBuffer<float4> palette : register(t6);
float4 main(float4 position : SV_Position, float2 uv : TEXCOORD3, nointerpolation uint id : BLENDINDICES) : SV_Target1 {
    float4 colour = diffuse.Sample(linearSampler, uv) + float4(layers.Load(int4(0, 0, 1, 0)));
    colour += ambient + lights[1].colour * lights[0].range * strength + mul(view, world)[2] + float4(tint, 0) + palette[id];
    return colour + eye * position.x;
}
)";

TEST_F(ShaderReflectionTest, DescribesConstantBuffersVariablesAndTypesAsTheHlslDeclaresThem) {
    const ComRef<ID3D11ShaderReflection> reflection = reflect(compiled(kLitPixelShader, "ps_5_0"));
    ASSERT_TRUE(reflection);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(D3D11_SHVER_GET_TYPE(desc.Version), UINT(D3D11_SHVER_PIXEL_SHADER));
    EXPECT_EQ(D3D11_SHVER_GET_MAJOR(desc.Version), 5u);
    EXPECT_EQ(D3D11_SHVER_GET_MINOR(desc.Version), 0u);
    ASSERT_NE(desc.Creator, nullptr);
    EXPECT_GT(desc.InstructionCount, 0u);
    EXPECT_EQ(desc.ConstantBuffers, 3u);  // Camera, Lighting, and palette's element layout
    EXPECT_EQ(desc.InputParameters, 3u);
    EXPECT_EQ(desc.OutputParameters, 1u);

    ID3D11ShaderReflectionConstantBuffer* lighting = reflection->GetConstantBufferByName("Lighting");
    D3D11_SHADER_BUFFER_DESC buffer{};
    ASSERT_EQ(lighting->GetDesc(&buffer), S_OK);
    EXPECT_STREQ(buffer.Name, "Lighting");
    EXPECT_EQ(buffer.Type, D3D_CT_CBUFFER);
    EXPECT_EQ(buffer.Size, 240u);
    const struct {
        const char* name;
        UINT offset, size;
        D3D_SHADER_VARIABLE_CLASS variableClass;
        D3D_SHADER_VARIABLE_TYPE type;
        UINT rows, columns, elements, members;
        bool used;
    } variables[] = {
        {"ambient", 0, 16, D3D_SVC_VECTOR, D3D_SVT_FLOAT, 1, 4, 0, 0, true},
        {"lights", 16, 64, D3D_SVC_STRUCT, D3D_SVT_VOID, 1, 8, 2, 3, true},
        {"view", 80, 64, D3D_SVC_MATRIX_COLUMNS, D3D_SVT_FLOAT, 4, 4, 0, 0, true},
        {"world", 144, 64, D3D_SVC_MATRIX_ROWS, D3D_SVT_FLOAT, 4, 4, 0, 0, true},
        {"tint", 208, 12, D3D_SVC_VECTOR, D3D_SVT_FLOAT, 1, 3, 0, 0, true},
        {"strength", 220, 4, D3D_SVC_SCALAR, D3D_SVT_FLOAT, 1, 1, 0, 0, true},
        {"unusedVector", 224, 16, D3D_SVC_VECTOR, D3D_SVT_FLOAT, 1, 4, 0, 0, false},
    };
    ASSERT_EQ(buffer.Variables, std::size(variables));
    for (UINT i = 0; i < std::size(variables); ++i) {
        const auto& expected = variables[i];
        ID3D11ShaderReflectionVariable* variable = lighting->GetVariableByIndex(i);
        D3D11_SHADER_VARIABLE_DESC v{};
        ASSERT_EQ(variable->GetDesc(&v), S_OK) << expected.name;
        EXPECT_STREQ(v.Name, expected.name);
        EXPECT_EQ(v.StartOffset, expected.offset) << expected.name;
        EXPECT_EQ(v.Size, expected.size) << expected.name;
        EXPECT_EQ((v.uFlags & D3D_SVF_USED) != 0, expected.used) << expected.name;
        EXPECT_EQ(variable->GetBuffer(), lighting);
        EXPECT_EQ(reflection->GetVariableByName(expected.name), variable);
        D3D11_SHADER_TYPE_DESC t{};
        ASSERT_EQ(variable->GetType()->GetDesc(&t), S_OK) << expected.name;
        EXPECT_EQ(t.Class, expected.variableClass) << expected.name;
        EXPECT_EQ(t.Type, expected.type) << expected.name;
        EXPECT_EQ(t.Rows, expected.rows) << expected.name;
        EXPECT_EQ(t.Columns, expected.columns) << expected.name;
        EXPECT_EQ(t.Elements, expected.elements) << expected.name;
        EXPECT_EQ(t.Members, expected.members) << expected.name;
    }
    ID3D11ShaderReflectionType* light = lighting->GetVariableByName("lights")->GetType();
    EXPECT_STREQ(light->GetMemberTypeName(2), "range");
    D3D11_SHADER_TYPE_DESC range{};
    ASSERT_EQ(light->GetMemberTypeByName("range")->GetDesc(&range), S_OK);
    EXPECT_EQ(range.Offset, 28u);
    EXPECT_EQ(range.Class, D3D_SVC_SCALAR);
    EXPECT_EQ(light->GetMemberTypeByIndex(1)->IsEqual(lighting->GetVariableByName("tint")->GetType()), S_OK);
    EXPECT_EQ(light->GetMemberTypeByIndex(0)->IsEqual(lighting->GetVariableByName("tint")->GetType()), S_FALSE);
}

TEST_F(ShaderReflectionTest, DescribesBoundResourcesInTheOrderFxcListsThem) {
    const ComRef<ID3D11ShaderReflection> reflection = reflect(compiled(kLitPixelShader, "ps_5_0"));
    ASSERT_TRUE(reflection);
    const struct {
        const char* name;
        D3D_SHADER_INPUT_TYPE type;
        UINT bindPoint;
        D3D_SRV_DIMENSION dimension;
        D3D_RESOURCE_RETURN_TYPE returnType;
        UINT numSamples;
    } bindings[] = {
        {"linearSampler", D3D_SIT_SAMPLER, 3, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0), 0},
        {"diffuse", D3D_SIT_TEXTURE, 1, D3D_SRV_DIMENSION_TEXTURE2D, D3D_RETURN_TYPE_FLOAT, ~0u},
        {"layers", D3D_SIT_TEXTURE, 4, D3D_SRV_DIMENSION_TEXTURE2DARRAY, D3D_RETURN_TYPE_UINT, ~0u},
        {"palette", D3D_SIT_STRUCTURED, 6, D3D_SRV_DIMENSION_BUFFER, D3D_RETURN_TYPE_MIXED, 16},
        {"Camera", D3D_SIT_CBUFFER, 0, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0), 0},
        {"Lighting", D3D_SIT_CBUFFER, 2, D3D_SRV_DIMENSION_UNKNOWN, D3D_RESOURCE_RETURN_TYPE(0), 0},
    };
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    ASSERT_EQ(desc.BoundResources, std::size(bindings));
    for (UINT i = 0; i < std::size(bindings); ++i) {
        const auto& expected = bindings[i];
        D3D11_SHADER_INPUT_BIND_DESC b{};
        ASSERT_EQ(reflection->GetResourceBindingDesc(i, &b), S_OK);
        EXPECT_STREQ(b.Name, expected.name);
        EXPECT_EQ(b.Type, expected.type) << expected.name;
        EXPECT_EQ(b.BindPoint, expected.bindPoint) << expected.name;
        EXPECT_EQ(b.BindCount, 1u) << expected.name;
        EXPECT_EQ(b.Dimension, expected.dimension) << expected.name;
        EXPECT_EQ(b.ReturnType, expected.returnType) << expected.name;
        EXPECT_EQ(b.NumSamples, expected.numSamples) << expected.name;
        D3D11_SHADER_INPUT_BIND_DESC byName{};
        ASSERT_EQ(reflection->GetResourceBindingDescByName(expected.name, &byName), S_OK);
        EXPECT_EQ(byName.BindPoint, b.BindPoint);
    }
    D3D11_SHADER_BUFFER_DESC element{};
    ASSERT_EQ(reflection->GetConstantBufferByName("palette")->GetDesc(&element), S_OK);
    EXPECT_EQ(element.Type, D3D_CT_RESOURCE_BIND_INFO);
    EXPECT_EQ(element.Size, 16u);
    D3D11_SHADER_VARIABLE_DESC elementVariable{};
    ASSERT_EQ(reflection->GetConstantBufferByName("palette")->GetVariableByIndex(0)->GetDesc(&elementVariable), S_OK);
    EXPECT_STREQ(elementVariable.Name, "$Element");
}

struct Parameter {
    const char* semantic;
    UINT index, reg;
    D3D_NAME systemValue;
    D3D_REGISTER_COMPONENT_TYPE componentType;
    BYTE mask;
};

void expectParameters(ID3D11ShaderReflection* reflection, HRESULT (STDMETHODCALLTYPE ID3D11ShaderReflection::*get)(UINT, D3D11_SIGNATURE_PARAMETER_DESC*),
                      const std::vector<Parameter>& expected, const char* what) {
    for (UINT i = 0; i < expected.size(); ++i) {
        D3D11_SIGNATURE_PARAMETER_DESC p{};
        ASSERT_EQ((reflection->*get)(i, &p), S_OK) << what << " " << i;
        EXPECT_STREQ(p.SemanticName, expected[i].semantic) << what;
        EXPECT_EQ(p.SemanticIndex, expected[i].index) << what << " " << expected[i].semantic;
        EXPECT_EQ(p.Register, expected[i].reg) << what << " " << expected[i].semantic;
        EXPECT_EQ(p.SystemValueType, expected[i].systemValue) << what << " " << expected[i].semantic;
        EXPECT_EQ(p.ComponentType, expected[i].componentType) << what << " " << expected[i].semantic;
        EXPECT_EQ(p.Mask, expected[i].mask) << what << " " << expected[i].semantic;
    }
    D3D11_SIGNATURE_PARAMETER_DESC past{};
    EXPECT_EQ((reflection->*get)(UINT(expected.size()), &past), E_INVALIDARG) << what;
}

TEST_F(ShaderReflectionTest, DescribesSignaturesOfEveryKindOfStage) {
    const ComRef<ID3D11ShaderReflection> pixel = reflect(compiled(kLitPixelShader, "ps_5_0"));
    ASSERT_TRUE(pixel);
    expectParameters(pixel.get(), &ID3D11ShaderReflection::GetInputParameterDesc,
                     {{"SV_POSITION", 0, 0, D3D_NAME_POSITION, D3D_REGISTER_COMPONENT_FLOAT32, 0xF},
                      {"TEXCOORD", 3, 1, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x3},
                      {"BLENDINDICES", 0, 2, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_UINT32, 0x1}},
                     "pixel inputs");
    expectParameters(pixel.get(), &ID3D11ShaderReflection::GetOutputParameterDesc,
                     {{"SV_TARGET", 1, 1, D3D_NAME_TARGET, D3D_REGISTER_COMPONENT_FLOAT32, 0xF}}, "pixel outputs");

    const ComRef<ID3D11ShaderReflection> vertex = reflect(compiled(R"(
struct Out { float4 position : SV_Position; float3 normal : NORMAL; int2 cell : CELL; };
Out main(float3 position : POSITION, float3 normal : NORMAL, uint instance : SV_InstanceID) {
    Out o; o.position = float4(position, 1); o.normal = normal; o.cell = int2(instance, 0); return o;
})", "vs_4_0"));
    ASSERT_TRUE(vertex);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(vertex->GetDesc(&desc), S_OK);
    EXPECT_EQ(D3D11_SHVER_GET_TYPE(desc.Version), UINT(D3D11_SHVER_VERTEX_SHADER));
    EXPECT_EQ(D3D11_SHVER_GET_MAJOR(desc.Version), 4u);
    D3D_FEATURE_LEVEL level{};
    ASSERT_EQ(vertex->GetMinFeatureLevel(&level), S_OK);
    EXPECT_EQ(level, D3D_FEATURE_LEVEL_10_0);
    expectParameters(vertex.get(), &ID3D11ShaderReflection::GetInputParameterDesc,
                     {{"POSITION", 0, 0, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x7},
                      {"NORMAL", 0, 1, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x7},
                      {"SV_INSTANCEID", 0, 2, D3D_NAME_INSTANCE_ID, D3D_REGISTER_COMPONENT_UINT32, 0x1}},
                     "vertex inputs");
    expectParameters(vertex.get(), &ID3D11ShaderReflection::GetOutputParameterDesc,
                     {{"SV_POSITION", 0, 0, D3D_NAME_POSITION, D3D_REGISTER_COMPONENT_FLOAT32, 0xF},
                      {"NORMAL", 0, 1, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x7},
                      {"CELL", 0, 2, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_SINT32, 0x3}},
                     "vertex outputs");

    const ComRef<ID3D11ShaderReflection> geometry = reflect(compiled(R"(
struct V { float4 p : SV_Position; };
[maxvertexcount(4)] void main(point V input[1], inout TriangleStream<V> output) {
    for (int i = 0; i < 4; ++i) { V v = input[0]; v.p.x += i; output.Append(v); }
})", "gs_5_0"));
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->GetGSInputPrimitive(), D3D_PRIMITIVE_POINT);
    ASSERT_EQ(geometry->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.GSMaxOutputVertexCount, 4u);
    EXPECT_EQ(desc.GSOutputTopology, D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    EXPECT_EQ(desc.InputPrimitive, D3D_PRIMITIVE_POINT);
    EXPECT_GT(desc.EmitInstructionCount, 0u);

    const ComRef<ID3D11ShaderReflection> compute = reflect(compiled(R"(
RWStructuredBuffer<uint> counts : register(u2);
[numthreads(8, 4, 2)] void main(uint3 id : SV_DispatchThreadID) { InterlockedAdd(counts[0], 1); })", "cs_5_0"));
    ASSERT_TRUE(compute);
    UINT x = 0, y = 0, z = 0;
    EXPECT_EQ(compute->GetThreadGroupSize(&x, &y, &z), 64u);
    EXPECT_EQ(x * 100 + y * 10 + z, 842u);
    ASSERT_EQ(compute->GetDesc(&desc), S_OK);
    EXPECT_GT(desc.cInterlockedInstructions, 0u);
    D3D11_SHADER_INPUT_BIND_DESC counts{};
    ASSERT_EQ(compute->GetResourceBindingDescByName("counts", &counts), S_OK);
    EXPECT_EQ(counts.Type, D3D_SIT_UAV_RWSTRUCTURED);
    EXPECT_EQ(counts.BindPoint, 2u);
    EXPECT_EQ(counts.NumSamples, 4u);
}

// Every input the entry point declares is in its signature, in declaration order, whether the
// code reads it or not; what it never reads has no components marked used.
TEST_F(ShaderReflectionTest, InputSignaturesKeepTheInputsTheCodeNeverReads) {
    struct Input {
        const char* semantic;
        UINT reg;
        BYTE mask, used;
    };
    const struct {
        const char* name;
        const char* profile;
        const char* source;
        std::vector<Input> inputs;
    } cases[] = {
        {"vertex", "vs_5_0", R"(
float4 main(float3 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0, uint id : SV_VertexID,
            uint instance : SV_InstanceID) : SV_Position { return float4(normal, instance); })",
         {{"POSITION", 0, 0x7, 0}, {"NORMAL", 1, 0x7, 0x7}, {"TEXCOORD", 2, 0x3, 0}, {"SV_VERTEXID", 3, 0x1, 0},
          {"SV_INSTANCEID", 4, 0x1, 0x1}}},
        {"vertex, a struct read in part", "vs_4_0", R"(
struct In { float4 colour : COLOR0; float3 position : POSITION; float4 weights : BLENDWEIGHT; };
float4 main(In input) : SV_Position { return float4(input.position, 1); })",
         {{"COLOR", 0, 0xF, 0}, {"POSITION", 1, 0x7, 0x7}, {"BLENDWEIGHT", 2, 0xF, 0}}},
        {"pixel", "ps_5_0", R"(
struct In { float4 position : SV_Position; float4 colour : COLOR0; float2 uv : TEXCOORD0; };
float4 main(In input) : SV_Target { return float4(input.uv, 0, 1); })",
         {{"SV_POSITION", 0, 0xF, 0}, {"COLOR", 1, 0xF, 0}, {"TEXCOORD", 2, 0x3, 0x3}}},
        {"pixel, nothing read", "ps_4_0", R"(
float4 main(float4 position : SV_Position, float3 normal : NORMAL) : SV_Target { return 1; })",
         {{"SV_POSITION", 0, 0xF, 0}, {"NORMAL", 1, 0x7, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComRef<ID3D11ShaderReflection> reflection = reflect(compiled(c.source, c.profile));
        ASSERT_TRUE(reflection);
        D3D11_SHADER_DESC desc{};
        ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
        ASSERT_EQ(desc.InputParameters, c.inputs.size());
        for (UINT i = 0; i < c.inputs.size(); ++i) {
            D3D11_SIGNATURE_PARAMETER_DESC p{};
            ASSERT_EQ(reflection->GetInputParameterDesc(i, &p), S_OK);
            EXPECT_STREQ(p.SemanticName, c.inputs[i].semantic);
            EXPECT_EQ(p.Register, c.inputs[i].reg) << c.inputs[i].semantic;
            EXPECT_EQ(p.Mask, c.inputs[i].mask) << c.inputs[i].semantic;
            EXPECT_EQ(p.ReadWriteMask, c.inputs[i].used) << c.inputs[i].semantic;
        }
    }
}

TEST_F(ShaderReflectionTest, HullAndDomainShadersDescribeTheirPatchConstantsAndTessellator) {
    const char* const hullSource = R"(
struct ControlPoint { float3 position : POSITION; };
struct Factors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
Factors constants(InputPatch<ControlPoint, 3> patch) {
    Factors f; f.edges[0] = f.edges[1] = f.edges[2] = patch[0].position.x; f.inside = 2; return f;
}
[domain("tri")] [partitioning("fractional_odd")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
[patchconstantfunc("constants")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";
    const ComRef<ID3D11ShaderReflection> hull = reflect(compiled(hullSource, "hs_5_0"));
    ASSERT_TRUE(hull);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(hull->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.TessellatorDomain, D3D_TESSELLATOR_DOMAIN_TRI);
    EXPECT_EQ(desc.HSPartitioning, D3D_TESSELLATOR_PARTITIONING_FRACTIONAL_ODD);
    EXPECT_EQ(desc.HSOutputPrimitive, D3D_TESSELLATOR_OUTPUT_TRIANGLE_CW);
    EXPECT_EQ(desc.cControlPoints, 3u);
    EXPECT_EQ(desc.PatchConstantParameters, 4u);
    expectParameters(hull.get(), &ID3D11ShaderReflection::GetPatchConstantParameterDesc,
                     {{"SV_TESSFACTOR", 0, 0, D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, D3D_REGISTER_COMPONENT_FLOAT32, 0x1},
                      {"SV_TESSFACTOR", 1, 1, D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, D3D_REGISTER_COMPONENT_FLOAT32, 0x1},
                      {"SV_TESSFACTOR", 2, 2, D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR, D3D_REGISTER_COMPONENT_FLOAT32, 0x1},
                      {"SV_INSIDETESSFACTOR", 0, 3, D3D_NAME_FINAL_TRI_INSIDE_TESSFACTOR,
                       D3D_REGISTER_COMPONENT_FLOAT32, 0x1}},
                     "hull patch constants");
    expectParameters(hull.get(), &ID3D11ShaderReflection::GetOutputParameterDesc,
                     {{"POSITION", 0, 0, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x7}}, "hull outputs");
}

// Lookups that match nothing give objects whose calls fail, never null pointers, as the
// runtime's reflection does; out-of-range descriptions are E_INVALIDARG.
TEST_F(ShaderReflectionTest, LookupsThatMatchNothingGiveObjectsThatFail) {
    const ComRef<ID3D11ShaderReflection> reflection = reflect(compiled(kLitPixelShader, "ps_5_0"));
    ASSERT_TRUE(reflection);
    D3D11_SHADER_BUFFER_DESC buffer{};
    D3D11_SHADER_VARIABLE_DESC variable{};
    D3D11_SHADER_TYPE_DESC type{};
    ID3D11ShaderReflectionConstantBuffer* missing[] = {reflection->GetConstantBufferByIndex(99),
                                                       reflection->GetConstantBufferByName("Nothing"),
                                                       reflection->GetConstantBufferByName(nullptr)};
    for (ID3D11ShaderReflectionConstantBuffer* m : missing) {
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetDesc(&buffer), E_FAIL);
        ASSERT_NE(m->GetVariableByIndex(0), nullptr);
        EXPECT_EQ(m->GetVariableByIndex(0)->GetDesc(&variable), E_FAIL);
    }
    ID3D11ShaderReflectionVariable* nothing = reflection->GetVariableByName("nothing");
    EXPECT_EQ(nothing->GetDesc(&variable), E_FAIL);
    EXPECT_EQ(nothing->GetType()->GetDesc(&type), E_FAIL);
    EXPECT_EQ(nothing->GetBuffer()->GetDesc(&buffer), E_FAIL);
    ID3D11ShaderReflectionType* ambient = reflection->GetVariableByName("ambient")->GetType();
    EXPECT_EQ(ambient->GetMemberTypeByIndex(0)->GetDesc(&type), E_FAIL);
    EXPECT_EQ(ambient->GetMemberTypeByName("x")->GetDesc(&type), E_FAIL);
    EXPECT_EQ(ambient->GetMemberTypeName(0), nullptr);
    EXPECT_EQ(reflection->GetConstantBufferByName("Lighting")->GetVariableByName("eye")->GetDesc(&variable), E_FAIL);
    D3D11_SHADER_INPUT_BIND_DESC binding{};
    EXPECT_EQ(reflection->GetResourceBindingDesc(99, &binding), E_INVALIDARG);
    EXPECT_EQ(reflection->GetResourceBindingDescByName("nothing", &binding), E_INVALIDARG);
    EXPECT_EQ(reflection->GetResourceBindingDesc(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(reflection->GetDesc(nullptr), E_FAIL);
}

TEST_F(ShaderReflectionTest, RefusesWhatIsNotAWholeContainer) {
    const Bytes blob = compiled(kLitPixelShader, "ps_5_0");
    void* reflection = reinterpret_cast<void*>(1);
    EXPECT_EQ(D3DReflect(blob.data(), blob.size(), __uuidof(IUnknown), &reflection), E_NOINTERFACE);
    EXPECT_EQ(reflection, nullptr);
    EXPECT_EQ(D3DReflect(nullptr, 64, IID_ID3D11ShaderReflection, &reflection), E_INVALIDARG);
    EXPECT_EQ(D3DReflect(blob.data(), blob.size(), IID_ID3D11ShaderReflection, nullptr), E_INVALIDARG);
    for (std::size_t size = 0; size < blob.size(); size += 7) {
        EXPECT_EQ(D3DReflect(blob.data(), size, IID_ID3D11ShaderReflection, &reflection), E_INVALIDARG) << size;
        EXPECT_EQ(reflection, nullptr);
    }
}

// Corrupt parts behind a right checksum: every description the reflection hands out stays
// inside what it read, whatever the offsets and counts say.
TEST_F(ShaderReflectionTest, CorruptPartsAreRefusedOrDescribedWithoutReadingOutsideThem) {
    const Bytes original = compiled(kLitPixelShader, "ps_5_0");
    std::mt19937 random(20270103);
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = original;
        const int flips = 1 + round % 4;
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = dxbc::kHeaderSize + random() % (bytes.size() - dxbc::kHeaderSize);
            bytes[at] = std::uint8_t(random());
        }
        const dxbc::Checksum sum = dxbc::checksum(bytes.data(), bytes.size());
        std::memcpy(bytes.data() + dxbc::kChecksumOffset, sum.data(), sizeof sum);
        void* object = nullptr;
        if (D3DReflect(bytes.data(), bytes.size(), IID_ID3D11ShaderReflection, &object) != S_OK) continue;
        const auto reflection = ComRef<ID3D11ShaderReflection>::adopt(static_cast<ID3D11ShaderReflection*>(object));
        D3D11_SHADER_DESC desc{};
        ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
        for (UINT b = 0; b < desc.ConstantBuffers; ++b) {
            ID3D11ShaderReflectionConstantBuffer* buffer = reflection->GetConstantBufferByIndex(b);
            D3D11_SHADER_BUFFER_DESC bufferDesc{};
            ASSERT_EQ(buffer->GetDesc(&bufferDesc), S_OK);
            for (UINT v = 0; v < bufferDesc.Variables; ++v) {
                D3D11_SHADER_TYPE_DESC type{};
                ASSERT_EQ(buffer->GetVariableByIndex(v)->GetType()->GetDesc(&type), S_OK);
                for (UINT m = 0; m < type.Members; ++m) (void)buffer->GetVariableByIndex(v)->GetType()->GetMemberTypeName(m);
            }
        }
        for (UINT r = 0; r < desc.BoundResources; ++r) {
            D3D11_SHADER_INPUT_BIND_DESC binding{};
            ASSERT_EQ(reflection->GetResourceBindingDesc(r, &binding), S_OK);
            ASSERT_NE(binding.Name, nullptr);
        }
    }
}

TEST_F(ShaderReflectionTest, SignatureBlobsHoldTheSignaturePartsAlone) {
    const Bytes blob = compiled(kLitPixelShader, "ps_5_0");
    const struct {
        D3D_BLOB_PART part;
        std::vector<std::uint32_t> codes;
    } cases[] = {
        {D3D_BLOB_INPUT_SIGNATURE_BLOB, {dxbc::fourCc("ISGN")}},
        {D3D_BLOB_OUTPUT_SIGNATURE_BLOB, {dxbc::fourCc("OSGN")}},
        {D3D_BLOB_INPUT_AND_OUTPUT_SIGNATURE_BLOB, {dxbc::fourCc("ISGN"), dxbc::fourCc("OSGN")}},
        {D3D_BLOB_ALL_SIGNATURE_BLOB, {dxbc::fourCc("ISGN"), dxbc::fourCc("OSGN")}},
    };
    for (const auto& c : cases) {
        ID3DBlob* part = nullptr;
        ASSERT_EQ(D3DGetBlobPart(blob.data(), blob.size(), c.part, 0, &part), S_OK) << c.part;
        const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(part);
        const Bytes bytes = bytesOf(part);
        const auto parts = dxbc::parse(bytes.data(), bytes.size());
        ASSERT_TRUE(parts) << c.part;
        ASSERT_EQ(parts->size(), c.codes.size()) << c.part;
        for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ((*parts)[i].fourCc, c.codes[i]) << c.part;
    }
    ID3DBlob* part = reinterpret_cast<ID3DBlob*>(1);
    EXPECT_EQ(D3DGetBlobPart(blob.data(), blob.size(), D3D_BLOB_PATCH_CONSTANT_SIGNATURE_BLOB, 0, &part), E_FAIL);
    EXPECT_EQ(part, nullptr);
    EXPECT_EQ(D3DGetBlobPart(blob.data(), blob.size(), D3D_BLOB_DEBUG_INFO, 0, &part), E_FAIL);
    EXPECT_EQ(D3DGetBlobPart(blob.data(), blob.size(), D3D_BLOB_INPUT_SIGNATURE_BLOB, 1, &part), E_INVALIDARG);
    EXPECT_EQ(D3DGetBlobPart(blob.data(), 20, D3D_BLOB_INPUT_SIGNATURE_BLOB, 0, &part), E_INVALIDARG);

    ID3DBlob* input = nullptr;
    ASSERT_EQ(D3DGetInputSignatureBlob(blob.data(), blob.size(), &input), S_OK);
    const ComRef<ID3DBlob> inputOwned = ComRef<ID3DBlob>::adopt(input);
    const ComRef<ID3D11ShaderReflection> reflection = reflect(bytesOf(input));
    ASSERT_TRUE(reflection);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.InputParameters, 3u);
    EXPECT_EQ(desc.OutputParameters, 0u);
    EXPECT_EQ(desc.ConstantBuffers, 0u);
}

TEST_F(ShaderReflectionTest, StrippingReflectionLeavesTheSignaturesAndTheCode) {
    const Bytes blob = compiled(kLitPixelShader, "ps_5_0");
    ID3DBlob* stripped = nullptr;
    ASSERT_EQ(D3DStripShader(blob.data(), blob.size(), D3DCOMPILER_STRIP_REFLECTION_DATA, &stripped), S_OK);
    const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(stripped);
    const Bytes bytes = bytesOf(stripped);
    const auto parts = dxbc::parse(bytes.data(), bytes.size());
    ASSERT_TRUE(parts);
    EXPECT_EQ(dxbc::find(*parts, dxbc::fourCc("RDEF")), nullptr);
    EXPECT_EQ(dxbc::find(*parts, dxbc::fourCc("STAT")), nullptr);
    EXPECT_NE(dxbc::find(*parts, dxbc::fourCc("ISGN")), nullptr);
    EXPECT_NE(dxbc::find(*parts, dxbc::fourCc("SPRV")), nullptr);
    const ComRef<ID3D11ShaderReflection> reflection = reflect(bytes);
    ASSERT_TRUE(reflection);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.ConstantBuffers, 0u);
    EXPECT_EQ(desc.InputParameters, 3u);
    EXPECT_EQ(D3DStripShader(blob.data(), 31, D3DCOMPILER_STRIP_REFLECTION_DATA, &stripped), E_INVALIDARG);
}

TEST_F(ShaderReflectionTest, DisassemblyListsTheResourcesSignaturesAndSpirv) {
    const Bytes blob = compiled(kLitPixelShader, "ps_5_0");
    ID3DBlob* listing = nullptr;
    ASSERT_EQ(D3DDisassemble(blob.data(), blob.size(), 0, "// listed for a test", &listing), S_OK);
    const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(listing);
    const std::string text(static_cast<const char*>(listing->GetBufferPointer()));
    for (const char* expected : {"// listed for a test", "cbuffer Lighting", "float4x4 view;", "Offset:   80",
                                 "linearSampler", "Input signature:", "TEXCOORD", "ps_5_0", "OpEntryPoint Fragment"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(D3DDisassemble(blob.data(), blob.size() - 1, 0, nullptr, &listing), E_INVALIDARG);
}

// The compile flags are recorded in the shader's description as fxc records them; the matrix
// packing flags decide the class of matrices declared without a packing keyword, and
// D3DCOMPILE_DEBUG keeps the source and its lines in the code until D3DStripShader takes them.
TEST_F(ShaderReflectionTest, CompileFlagsAreRecordedAndTakeEffect) {
    const char* const source = R"(
cbuffer Matrices { float4x4 plain; row_major float4x4 rows; column_major float4x4 columns; };
float4 main() : SV_Target { return plain[0] + rows[1] + columns[2]; }
)";
    const struct {
        UINT flags;
        D3D_SHADER_VARIABLE_CLASS plainClass;
        bool debugLines;
    } cases[] = {
        {0, D3D_SVC_MATRIX_COLUMNS, false},
        {D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, D3D_SVC_MATRIX_COLUMNS, false},
        {D3DCOMPILE_PACK_MATRIX_ROW_MAJOR, D3D_SVC_MATRIX_ROWS, false},
        {D3DCOMPILE_PACK_MATRIX_ROW_MAJOR | D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, D3D_SVC_MATRIX_COLUMNS, false},
        {D3DCOMPILE_DEBUG | D3DCOMPILE_SKIP_OPTIMIZATION, D3D_SVC_MATRIX_COLUMNS, true},
        {D3DCOMPILE_OPTIMIZATION_LEVEL0, D3D_SVC_MATRIX_COLUMNS, false},
        {D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_DEBUG, D3D_SVC_MATRIX_COLUMNS, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        const Bytes blob = compiled(source, "ps_5_0", c.flags);
        const ComRef<ID3D11ShaderReflection> reflection = reflect(blob);
        ASSERT_TRUE(reflection);
        D3D11_SHADER_DESC desc{};
        ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
        EXPECT_EQ(desc.Flags, c.flags);
        const struct {
            const char* name;
            D3D_SHADER_VARIABLE_CLASS expected;
        } matrices[] = {{"plain", c.plainClass}, {"rows", D3D_SVC_MATRIX_ROWS}, {"columns", D3D_SVC_MATRIX_COLUMNS}};
        for (const auto& matrix : matrices) {
            D3D11_SHADER_TYPE_DESC type{};
            ASSERT_EQ(reflection->GetVariableByName(matrix.name)->GetType()->GetDesc(&type), S_OK);
            EXPECT_EQ(type.Class, matrix.expected) << matrix.name;
        }
        // Debug information is the file's name and text and the lines of the code, which
        // D3DStripShader takes out again; what is left still makes a shader.
        EXPECT_EQ(listingOf(blob).find("OpLine") != std::string::npos, c.debugLines);
        EXPECT_EQ(listingOf(blob).find("plain[0] + rows[1]") != std::string::npos, c.debugLines);
        ID3DBlob* stripped = nullptr;
        ASSERT_EQ(D3DStripShader(blob.data(), blob.size(), D3DCOMPILER_STRIP_DEBUG_INFO, &stripped), S_OK);
        const Bytes strippedBytes = bytesOf(stripped);
        stripped->Release();
        const std::string strippedListing = listingOf(strippedBytes);
        for (const char* debug : {"OpLine", "OpString", "plain[0] + rows[1]"}) {
            EXPECT_EQ(strippedListing.find(debug), std::string::npos) << debug;
        }
        std::string why;
        EXPECT_TRUE(platform::hlsl::readContainer(strippedBytes.data(), strippedBytes.size(), &why)) << why;
    }
}

TEST_F(ShaderReflectionTest, BlobsGoToFilesAndBack) {
    const Bytes blob = compiled(kLitPixelShader, "ps_5_0");
    ID3DBlob* code = nullptr;
    ASSERT_EQ(D3DCreateBlob(blob.size(), &code), S_OK);
    const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(code);
    std::memcpy(code->GetBufferPointer(), blob.data(), blob.size());
    const std::string path = ::testing::TempDir() + "reflected_shader.cso";
    std::remove(path.c_str());
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_EQ(D3DWriteBlobToFile(code, widePath.c_str(), FALSE), S_OK);
    EXPECT_EQ(D3DWriteBlobToFile(code, widePath.c_str(), FALSE), HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    EXPECT_EQ(D3DWriteBlobToFile(code, widePath.c_str(), TRUE), S_OK);
    ID3DBlob* read = nullptr;
    ASSERT_EQ(D3DReadFileToBlob(widePath.c_str(), &read), S_OK);
    const ComRef<ID3DBlob> readOwned = ComRef<ID3DBlob>::adopt(read);
    EXPECT_EQ(bytesOf(read), blob);
    EXPECT_EQ(D3DWriteBlobToFile(code, L"/no/such/folder/shader.cso", TRUE), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    std::remove(path.c_str());
}

}  // namespace
