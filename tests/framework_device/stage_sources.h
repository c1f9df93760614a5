// Small HLSL programs, one per pipeline stage, for the shader base's tests. The vertex
// programs read the three input layouts the base offers.
#pragma once

namespace stage_sources {

// Reads MeshVertex; the pixel program shows the normal as colour and the texture's v as alpha.
constexpr const char* kMeshVertex = R"(
struct VertexInput { float3 position : POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
struct PixelInput { float4 position : SV_POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
PixelInput main(VertexInput input) {
    PixelInput output;
    output.position = float4(input.position, 1.0);
    output.tex = input.tex;
    output.normal = input.normal;
    return output;
})";

constexpr const char* kPixel = R"(
struct PixelInput { float4 position : SV_POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
float4 main(PixelInput input) : SV_TARGET { return float4(input.normal, input.tex.y); })";

constexpr const char* kColourVertex = R"(
struct VertexInput { float3 position : POSITION; float4 colour : COLOR; };
struct PixelInput { float4 position : SV_POSITION; float4 colour : COLOR; };
PixelInput main(VertexInput input) {
    PixelInput output;
    output.position = float4(input.position, 1.0);
    output.colour = input.colour;
    return output;
})";

constexpr const char* kTextureVertex = R"(
struct VertexInput { float3 position : POSITION; float2 tex : TEXCOORD0; };
struct PixelInput { float4 position : SV_POSITION; float2 tex : TEXCOORD0; };
PixelInput main(VertexInput input) {
    PixelInput output;
    output.position = float4(input.position, 1.0);
    output.tex = input.tex;
    return output;
})";

constexpr const char* kHull = R"(
struct ControlPoint { float4 position : SV_POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors output;
    output.edges[0] = 1.0; output.edges[1] = 1.0; output.edges[2] = 1.0; output.inside = 1.0;
    return output;
}
[domain("tri")] [partitioning("integer")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; })";

constexpr const char* kDomain = R"(
struct ControlPoint { float4 position : SV_POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
[domain("tri")]
float4 main(PatchFactors factors, float3 uvw : SV_DomainLocation,
            const OutputPatch<ControlPoint, 3> patch) : SV_POSITION {
    return uvw.x * patch[0].position + uvw.y * patch[1].position + uvw.z * patch[2].position;
})";

constexpr const char* kGeometry = R"(
struct Corner { float4 position : SV_POSITION; };
[maxvertexcount(3)]
void main(triangle Corner input[3], inout TriangleStream<Corner> stream) {
    for (int i = 0; i < 3; ++i) stream.Append(input[i]);
})";

constexpr const char* kCompute = R"(
[numthreads(1, 1, 1)]
void main(uint3 id : SV_DispatchThreadID) {})";

}  // namespace stage_sources
