/*
 * Reads the face corners, then builds the buffers from them, so parseObjFile must run before
 * buildBuffers. The stored corners stay in file coordinates and mirroring works on a copy, so
 * building again does not flip z twice.
 */
#include "model.h"

#include "obj_reader.h"

Model::Model(ID3D11Device* device, ID3D11DeviceContext*, const char* filename) {
    parseObjFile(filename);
    buildBuffers(device);
}

void Model::parseObjFile(const char* filename) {
    modelVertices_ = readObjFaceCorners(filename);
    vertexCount_ = static_cast<int>(modelVertices_.size());
    // Sequential indexing gives one index per corner, so the counts are equal.
    indexCount_ = vertexCount_;
}

void Model::buildBuffers(ID3D11Device* device) { createBuffers(device, mirrorToLeftHanded(modelVertices_)); }

MeshData Model::mirrorToLeftHanded(const std::vector<MeshVertex>& corners) {
    MeshData mesh;
    mesh.vertices.reserve(corners.size());
    for (const MeshVertex& corner : corners) {
        mesh.vertices.push_back({{corner.position.x, corner.position.y, -corner.position.z},
                                 corner.texture,
                                 {corner.normal.x, corner.normal.y, -corner.normal.z}});
    }
    setSequentialIndices(mesh);
    return mesh;
}
