// The three points the tree shaders grow a tree around each, drawn as a point list.
#pragma once

#include "base_mesh.h"

class TreePointMesh : public BaseMesh {
public:
    TreePointMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext);

    void buildBuffers(ID3D11Device* device) override;

    using BaseMesh::bindBuffers;
    // Binds the buffers with the point list topology.
    void bindBuffers(ID3D11DeviceContext* deviceContext);

    static MeshData generate();
};
