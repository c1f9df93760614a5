/*
 * Builds the disc from triangles that share no vertices, three per segment, walking once round the
 * rim. The constructor stores the segment count first because buildBuffers reads it to call
 * generate.
 */
#include "disk_mesh.h"

#include "circle_walk.h"

DiskMesh::DiskMesh(ID3D11Device* device, ID3D11DeviceContext*, int resolution) : resolution_(resolution) {
    buildBuffers(device);
}

void DiskMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(resolution_)); }

MeshData DiskMesh::generate(int resolution) {
    MeshData mesh;
    if (resolution < 1) return mesh;
    mesh.vertices.reserve(3 * static_cast<std::size_t>(resolution));

    const DirectX::XMFLOAT3 up(0.0f, 1.0f, 0.0f);
    const float step = circleStep(resolution);
    CircleWalk rim;
    const auto emitRimPoint = [&] {
        // Adding 0.5 without halving keeps the texture radius at 1: where the cosine is 1 and the
        // sine 0, the coordinates are (1.5, 0.5).
        mesh.vertices.push_back({{rim.cosine, 1.0f, rim.sine}, {rim.cosine + 0.5f, rim.sine + 0.5f}, up});
    };
    for (int segment = 0; segment < resolution; ++segment) {
        emitRimPoint();
        // The walk is not turned back, so this segment's end is the next one's start.
        rim.turnBy(step);
        emitRimPoint();
        mesh.vertices.push_back({{0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}, up});
    }
    setSequentialIndices(mesh);
    return mesh;
}
