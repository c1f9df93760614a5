// Hands each tree's point to the geometry stage, which grows the tree around it.
#include "common/mesh_vertex.hlsli"

struct TreePoint
{
    float3 position : POSITION;
};

TreePoint main(MeshVertex input)
{
    TreePoint output;
    output.position = input.position;
    return output;
}
