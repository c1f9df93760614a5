// Passes the sphere's control points on, with their world positions for the hull stage's
// distance and visibility tests.
#include "common/mesh_vertex.hlsli"
#include "common/sphere_patch.hlsli"

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

SphereControlPoint main(MeshVertex input)
{
    SphereControlPoint output;
    output.position = input.position;
    output.tex = input.tex;
    output.normal = input.normal;
    output.worldPosition = mul(float4(input.position, 1.0f), worldMatrix).xyz;
    return output;
}
