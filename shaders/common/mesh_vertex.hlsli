// The one vertex record every mesh supplies: position, texture coordinate, normal (32 bytes).
#ifndef MESH_VERTEX_HLSLI
#define MESH_VERTEX_HLSLI

struct MeshVertex
{
    float3 position : POSITION;
    float2 tex : TEXCOORD0;
    float3 normal : NORMAL;
};

#endif
