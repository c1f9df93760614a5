// The geometry a mesh generator produces without a device: the vertex array and the index
// array that BaseMesh turns into the two immutable GPU buffers.
#pragma once

#include <vector>

#include "mesh_vertex.h"

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;
};

// Index i holds i: the layout of every mesh whose triangles share no vertex.
inline void setSequentialIndices(MeshData& mesh) {
    mesh.indices.resize(mesh.vertices.size());
    for (unsigned i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = i;
}
