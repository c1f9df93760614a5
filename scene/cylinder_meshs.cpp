/*
 * Generates the tube cell by cell and hands the result to the base mesh. The constructor stores
 * both counts before calling buildBuffers, which reads them for generate. One CircleWalk and one
 * height are carried through the nested loops, so a vertex depends on the steps taken before it.
 */
#include "cylinder_meshs.h"

#include "circle_walk.h"

CylinderMeshs::CylinderMeshs(ID3D11Device* device, ID3D11DeviceContext*, int slices, int stacks)
    : slices_(slices), stacks_(stacks) {
    buildBuffers(device);
}

void CylinderMeshs::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(slices_, stacks_)); }

MeshData CylinderMeshs::generate(int slices, int stacks) {
    MeshData mesh;
    // Counts below one give an empty mesh, which also keeps zero out of the divisions below.
    if (slices < 1 || stacks < 1) return mesh;
    mesh.vertices.reserve(4 * static_cast<std::size_t>(slices) * stacks);
    mesh.indices.reserve(6 * static_cast<std::size_t>(slices) * stacks);

    const float heightStep = 4.0f / static_cast<float>(stacks);
    const float angleStep = circleStep(slices);
    const float sliceCount = static_cast<float>(slices);
    const float stackCount = static_cast<float>(stacks);
    // The angle steps forward and back inside every cell by float addition, as does the height.
    CircleWalk point;
    float y = 0.0f;
    const auto emit = [&](float u, float v) {
        mesh.vertices.push_back({{point.cosine, y, point.sine}, {u, v}, {point.cosine, 0.0f, point.sine}});
    };
    for (int i = 0; i < slices; ++i) {
        for (int j = 0; j < stacks; ++j) {
            // Taken before the four pushes, so corner numbers count from this cell: the second
            // cell has first = 4 and indices 4, 5, 6, 7, 4, 6.
            const unsigned first = static_cast<unsigned>(mesh.vertices.size());
            const float u0 = static_cast<float>(i) / sliceCount, u1 = static_cast<float>(i + 1) / sliceCount;
            const float v0 = static_cast<float>(j) / stackCount, v1 = static_cast<float>(j + 1) / stackCount;
            emit(u0, v0);
            point.turnBy(angleStep);
            emit(u1, v0);
            y += heightStep;
            emit(u1, v1);
            point.turnBy(-angleStep);
            emit(u0, v1);
            for (unsigned corner : {0u, 1u, 2u, 3u, 0u, 2u}) mesh.indices.push_back(first + corner);
        }
        // The stack loop leaves the point at the slice's starting angle; this moves it on to the
        // next slice before the height restarts.
        point.turnBy(angleStep);
        y = 0.0f;
    }
    return mesh;
}
