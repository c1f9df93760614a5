// Places a mesh in the world and hands the lit pixel program its world position, normal and
// the vector to the camera. The copy passes use the same stage and read only the position and
// texture coordinate.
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

LitVertex main(MeshVertex input)
{
    const float3 worldPosition = mul(float4(input.position, 1.0f), worldMatrix).xyz;
    const float3 worldNormal = normalize(mul(input.normal, (float3x3)worldMatrix));
    return makeLitVertex(worldPosition, worldNormal, input.tex, cameraPosition, viewMatrix, projectionMatrix);
}
