/*
 * Builds a flat grid at y = 0 with points one unit apart, starting at the origin and running
 * towards +x and +z. Each cell is two triangles with six vertices of its own, so sequential
 * indices suffice.
 */
#include "plane_mesh.h"

PlaneMesh::PlaneMesh(ID3D11Device* device, ID3D11DeviceContext*, int resolution) : resolution_(resolution) {
    buildBuffers(device);
}

void PlaneMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(resolution_)); }

MeshData PlaneMesh::generate(int resolution) {
    MeshData mesh;
    // Fewer than two points per side form no cell, so the mesh stays empty.
    if (resolution < 2) return mesh;
    const int cellsPerSide = resolution - 1;
    // Resolution 3 gives 2 × 2 cells and 24 vertices. The cast makes the whole product std::size_t
    // rather than int.
    mesh.vertices.reserve(6 * static_cast<std::size_t>(cellsPerSide) * cellsPerSide);

    // The texture step is 1 / resolution, not 1 / (resolution - 1), so the far edges stop short
    // of 1; both coordinates advance by repeated float addition.
    const float step = 1.0f / static_cast<float>(resolution);
    const DirectX::XMFLOAT3 up(0.0f, 1.0f, 0.0f);
    float u = 0.0f;
    float v = 0.0f;
    for (int j = 0; j < cellsPerSide; ++j) {
        for (int k = 0; k < cellsPerSide; ++k) {
            const float x0 = static_cast<float>(k), x1 = static_cast<float>(k + 1);
            const float z0 = static_cast<float>(j), z1 = static_cast<float>(j + 1);
            mesh.vertices.push_back({{x0, 0.0f, z0}, {u, v}, up});
            mesh.vertices.push_back({{x1, 0.0f, z1}, {u + step, v + step}, up});
            mesh.vertices.push_back({{x0, 0.0f, z1}, {u, v + step}, up});
            mesh.vertices.push_back({{x0, 0.0f, z0}, {u, v}, up});
            mesh.vertices.push_back({{x1, 0.0f, z0}, {u + step, v}, up});
            mesh.vertices.push_back({{x1, 0.0f, z1}, {u + step, v + step}, up});
            u += step;
        }
        // Each row starts again at u = 0 while v carries on: at resolution 4 the step is 0.25 and
        // both end at 0.75.
        u = 0.0f;
        v += step;
    }
    setSequentialIndices(mesh);
    return mesh;
}
