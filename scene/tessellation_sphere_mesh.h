// The control points of the sphere the tessellation stages refine by distance: the geometry of
// SphereMesh, bound as patches of three control points.
#pragma once

#include "base_mesh.h"

class TessellationSphereMesh : public BaseMesh {
public:
    // resolution is the number of grid cells along each edge of each cube face.
    TessellationSphereMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int resolution);

    void buildBuffers(ID3D11Device* device) override;

    // The vertices and indices of SphereMesh::generate: each index triple is one patch.
    static MeshData generate(int resolution);

    using BaseMesh::bindBuffers;
    // Binds the buffers with the three-control-point patch list topology.
    void bindBuffers(ID3D11DeviceContext* deviceContext);

private:
    int resolution_;
};
