#include "triangle_mesh.h"

TriangleMesh::TriangleMesh(ID3D11Device* device, ID3D11DeviceContext*) { buildBuffers(device); }

void TriangleMesh::buildBuffers(ID3D11Device* device) {
    // Counter-clockwise as seen from the camera on the negative z axis, normals towards it.
    MeshData mesh;
    mesh.vertices = {
        {{-3.0f, -2.5f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{3.0f, -2.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 3.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    };
    setSequentialIndices(mesh);
    createBuffers(device, mesh);
}
