// An open tube of radius 1 around the y axis from y = 0 to 4, normals pointing outwards.
#pragma once

#include "base_mesh.h"

class CylinderMeshs : public BaseMesh {
public:
    // slices subdivide the tube around its axis, stacks along it.
    CylinderMeshs(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int slices, int stacks);

    void buildBuffers(ID3D11Device* device) override;

    // Four vertices and two counter-clockwise triangles per cell, sharing two vertices.
    static MeshData generate(int slices, int stacks);

private:
    int slices_;
    int stacks_;
};
