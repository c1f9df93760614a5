/*
 * Turns a pixel size and offset into four shared corners and six indices. The constructor stores
 * the values before it calls buildBuffers, which reads them.
 */
#include "ortho_mesh.h"

OrthoMesh::OrthoMesh(ID3D11Device* device, ID3D11DeviceContext*, int width, int height, int xPosition,
                     int yPosition)
    : width_(width), height_(height), xPosition_(xPosition), yPosition_(yPosition) {
    buildBuffers(device);
}

void OrthoMesh::buildBuffers(ID3D11Device* device) {
    createBuffers(device, generate(width_, height_, xPosition_, yPosition_));
}

MeshData OrthoMesh::generate(int width, int height, int xPosition, int yPosition) {
    // Halves are integer divisions, so an odd size puts the extra pixel on the right or bottom.
    const float left = static_cast<float>(-(width / 2)) + static_cast<float>(xPosition);
    // Right and bottom are measured from left and top, so an odd size keeps its full extent: width
    // 5 at offset 0 runs from -2 to 3, and height 5 from 2 to -3.
    const float right = left + static_cast<float>(width);
    const float top = static_cast<float>(height / 2) + static_cast<float>(yPosition);
    const float bottom = top - static_cast<float>(height);

    const DirectX::XMFLOAT3 towardsViewer(0.0f, 0.0f, -1.0f);
    MeshData mesh;
    mesh.vertices = {
        {{left, bottom, 0.0f}, {0.0f, 1.0f}, towardsViewer},
        {{left, top, 0.0f}, {0.0f, 0.0f}, towardsViewer},
        {{right, top, 0.0f}, {1.0f, 0.0f}, towardsViewer},
        {{right, bottom, 0.0f}, {1.0f, 1.0f}, towardsViewer},
    };
    // Both triangles use the diagonal from corner 0 to corner 2.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}
