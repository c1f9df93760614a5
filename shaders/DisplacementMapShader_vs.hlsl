// Raises each vertex along its normal by the height map's value (black flat, white one unit
// up). The normal is left as the mesh gives it.
#include "common/lit_vertex.hlsli"
#include "common/mesh_vertex.hlsli"

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

cbuffer CameraBuffer : register(b1)
{
    float3 cameraPosition;
};

Texture2D heightMap : register(t0);
SamplerState heightSampler : register(s0);

static const float kDisplacementScale = 1.0f;

LitVertex main(MeshVertex input)
{
    const float height = heightMap.SampleLevel(heightSampler, input.tex, 0).r * kDisplacementScale;
    const float3 position = input.position + input.normal * height;
    const float3 worldPosition = mul(float4(position, 1.0f), worldMatrix).xyz;
    const float3 worldNormal = normalize(mul(input.normal, (float3x3)worldMatrix));
    return makeLitVertex(worldPosition, worldNormal, input.tex, cameraPosition, viewMatrix, projectionMatrix);
}
