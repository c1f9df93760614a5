// fxc's checks of an entry point against its profile: each case compiles through D3DCompile and
// either succeeds or fails with the fxc error code it names, located at a line and column.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <string>

#include "common/com_object.h"

namespace {

using platform::ComRef;

std::string computeShader(const std::string& threads, const std::string& declarations = "",
                          const std::string& body = "") {
    return "RWStructuredBuffer<uint> result : register(u0);\n" + declarations + "\n[numthreads(" + threads +
           ")]\nvoid main(uint3 id : SV_DispatchThreadID) {\n" + body + "\n    result[id.x] = id.x;\n}\n";
}

std::string groupShared(const std::string& declaration, const std::string& name) {
    return computeShader("64, 1, 1", "groupshared " + declaration + ";",
                         name + "[id.x] = id.x; GroupMemoryBarrierWithGroupSync(); result[id.x + 1] = " + name + "[0];");
}

std::string constantVectors(int count) {
    return "cbuffer Big : register(b0) { float4 v[" + std::to_string(count) +
           "]; };\nfloat4 main(float4 p : SV_Position) : SV_Target { return v[uint(p.x)]; }\n";
}

constexpr const char* kVertexShader = R"(
struct VertexOut { float4 position : SV_Position; float2 uv : TEXCOORD0; };
VertexOut main(float4 position : POSITION) { VertexOut output; output.position = position; output.uv = position.xy; return output; }
)";

constexpr const char* kPixelShader = "float4 main() : SV_Target { return float4(1, 0, 0, 1); }\n";

std::string hullShader(const std::string& attribute) {
    return R"(
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors output;
    output.edges[0] = 1; output.edges[1] = 1; output.edges[2] = 1; output.inside = 1;
    return output;
}
[domain("tri")] [partitioning("integer")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
)" + attribute + R"(
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; }
)";
}

// A pixel shader that samples its texture `count` times, each at coordinates of its own.
std::string samples(int count) {
    std::string body;
    for (int i = 1; i <= count; ++i) body += "    colour += t.Sample(s, uv * " + std::to_string(i) + ".0);\n";
    return "Texture2D t : register(t0);\nSamplerState s : register(s0);\n"
           "float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target {\n    float4 colour = 0;\n" +
           body + "    return colour;\n}\n";
}

struct RuleCase {
    const char* name;
    const char* profile;
    std::string source;
    const char* entry;
    const char* error;  // the fxc code it fails with; null when it compiles
};

TEST(ShaderModelRules, EntryPointsAreCheckedAgainstTheirProfile) {
    const RuleCase cases[] = {
        {"the largest thread groups", "cs_5_0", computeShader("1024, 1, 1"), "main", nullptr},
        {"a deep thread group", "cs_5_0", computeShader("1, 1, 64"), "main", nullptr},
        {"a square thread group", "cs_5_0", computeShader("32, 32, 1"), "main", nullptr},
        {"2048 threads along X", "cs_5_0", computeShader("2048, 1, 1"), "main", "X3684"},
        {"65 threads along Z", "cs_5_0", computeShader("1, 1, 65"), "main", "X3684"},
        {"2048 threads in all", "cs_5_0", computeShader("16, 16, 8"), "main", "X3684"},
        {"cs_4_0's largest group", "cs_4_0", computeShader("768, 1, 1"), "main", nullptr},
        {"two threads along Z in cs_4_0", "cs_4_0", computeShader("1, 1, 2"), "main", "X3684"},
        {"1024 threads in cs_4_1", "cs_4_1", computeShader("32, 32, 1"), "main", "X3684"},
        {"32 KB of group-shared memory", "cs_5_0", groupShared("uint g[8192]", "g"), "main", nullptr},
        {"a word more than 32 KB", "cs_5_0", groupShared("uint g[8193]", "g"), "main", "X3687"},
        {"400 MB of group-shared memory", "cs_5_0", groupShared("float g[100000000]", "g"), "main", "X3687"},
        {"16 KB in cs_4_0", "cs_4_0", groupShared("uint g[4096]", "g"), "main", nullptr},
        {"a word more than 16 KB in cs_4_1", "cs_4_1", groupShared("uint g[4097]", "g"), "main", "X3687"},
        {"4,096 constant vectors", "ps_5_0", constantVectors(4096), "main", nullptr},
        {"4,097 constant vectors", "ps_5_0", constantVectors(4097), "main", "X3682"},
        {"a helper without semantics", "ps_5_0", "float4 helper(float4 p) { return p; }\n", "helper", "X3502"},
        {"a return value without a semantic", "ps_5_0", "float4 main(float4 p : COLOR0) { return p; }\n", "main",
         "X3503"},
        {"a vertex shader as ps_5_0", "ps_5_0", kVertexShader, "main", "X4502"},
        {"a pixel shader as vs_5_0", "vs_5_0", kPixelShader, "main", "X4502"},
        {"a patch-constant function", "hs_5_0", hullShader("[patchconstantfunc(\"patchFactors\")]"), "main", nullptr},
        {"a patch-constant function only in a comment", "hs_5_0",
         hullShader("// [patchconstantfunc(\"patchFactors\")]"), "main", "X3513"},
        {"a patch-constant function that does not exist", "hs_5_0",
         hullShader("[patchconstantfunc(\"missingFactors\")]"), "main", "X3514"},
        {"two unordered-access views in cs_4_0", "cs_4_0",
         computeShader("64, 1, 1", "RWStructuredBuffer<uint> second : register(u1);", "second[id.x] = 1;"), "main",
         "X3675"},
        {"a typed unordered-access view in cs_4_0", "cs_4_0",
         computeShader("64, 1, 1", "RWTexture2D<float4> image : register(u1);", "image[id.xy] = 1;"), "main",
         "X3676"},
        {"an atomic operation in cs_4_0", "cs_4_0",
         computeShader("64, 1, 1", "", "uint before; InterlockedAdd(result[0], 1, before);"), "main", "X3677"},
        {"a double in cs_4_1", "cs_4_1", computeShader("64, 1, 1", "", "double d = id.x; result[1] = uint(d * 2.0);"),
         "main", "X3678"},
        {"an unordered-access view in ps_4_0", "ps_4_0",
         "RWStructuredBuffer<float4> written : register(u1);\n"
         "float4 main(float4 p : SV_Position) : SV_Target { written[0] = p; return p; }\n",
         "main", "X3676"},
        {"32 texture instructions in ps_4_0_level_9_1", "ps_4_0_level_9_1", samples(32), "main", nullptr},
        {"33 texture instructions in ps_4_0_level_9_1", "ps_4_0_level_9_1", samples(33), "main", "X5609"},
        {"33 texture instructions in ps_4_0_level_9_3", "ps_4_0_level_9_3", samples(33), "main", nullptr},
        {"the same view in ps_5_0", "ps_5_0",
         "RWStructuredBuffer<float4> written : register(u1);\n"
         "float4 main(float4 p : SV_Position) : SV_Target { written[0] = p; return p; }\n",
         "main", nullptr},
    };
    for (const RuleCase& rule : cases) {
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        const HRESULT result = D3DCompile(rule.source.data(), rule.source.size(), "rules.hlsl", nullptr, nullptr,
                                          rule.entry, rule.profile, 0, 0, &code, &errors);
        ComRef<ID3DBlob> codeRef = ComRef<ID3DBlob>::adopt(code);
        ComRef<ID3DBlob> errorRef = ComRef<ID3DBlob>::adopt(errors);
        const std::string messages = errors ? static_cast<const char*>(errors->GetBufferPointer()) : "";
        if (!rule.error) {
            EXPECT_EQ(result, S_OK) << rule.name << "\n" << messages;
            continue;
        }
        EXPECT_EQ(result, E_FAIL) << rule.name;
        EXPECT_NE(messages.find(std::string("error ") + rule.error + ":"), std::string::npos) << rule.name << "\n"
                                                                                             << messages;
        EXPECT_NE(messages.find("rules.hlsl("), std::string::npos) << rule.name << "\n" << messages;
    }
}

}  // namespace
