// Depth-only drawing of a mesh into a shadow map: the position is all the depth pass needs.
#include "common/mesh_vertex.hlsli"

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

float4 main(MeshVertex input) : SV_POSITION
{
    return mul(mul(mul(float4(input.position, 1.0f), worldMatrix), viewMatrix), projectionMatrix);
}
