#include "plane_quad_mesh.h"

PlaneQuadMesh::PlaneQuadMesh(ID3D11Device* device, int resolution) : resolution_(resolution) {
    buildBuffers(device);
}

void PlaneQuadMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(resolution_)); }

MeshData PlaneQuadMesh::generate(int resolution) {
    MeshData mesh;
    if (resolution < 2) return mesh;
    const int cellsPerSide = resolution - 1;
    // The grid's far texture coordinate, reached as the grid reaches it: by adding its step once
    // per cell in float.
    const float step = 1.0f / static_cast<float>(resolution);
    float far = 0.0f;
    for (int cell = 0; cell < cellsPerSide; ++cell) far += step;
    const float size = static_cast<float>(cellsPerSide);
    const DirectX::XMFLOAT3 up(0.0f, 1.0f, 0.0f);
    mesh.vertices = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, up}, {{size, 0.0f, size}, {far, far}, up},
        {{0.0f, 0.0f, size}, {0.0f, far}, up},  {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, up},
        {{size, 0.0f, 0.0f}, {far, 0.0f}, up},  {{size, 0.0f, size}, {far, far}, up},
    };
    setSequentialIndices(mesh);
    return mesh;
}
