#include "tree_point_mesh.h"

TreePointMesh::TreePointMesh(ID3D11Device* device, ID3D11DeviceContext*) { buildBuffers(device); }

void TreePointMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate()); }

void TreePointMesh::bindBuffers(ID3D11DeviceContext* deviceContext) {
    BaseMesh::bindBuffers(deviceContext, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
}

MeshData TreePointMesh::generate() {
    const DirectX::XMFLOAT3 normal(0.0f, 0.0f, -1.0f);
    MeshData mesh;
    mesh.vertices = {
        {{1.0f, -1.0f, 50.0f}, {0.0f, 1.0f}, normal},
        {{50.0f, -1.0f, 100.0f}, {0.0f, 0.0f}, normal},
        {{100.0f, -1.0f, 50.0f}, {1.0f, 0.0f}, normal},
    };
    setSequentialIndices(mesh);
    return mesh;
}
