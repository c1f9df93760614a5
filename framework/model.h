// A mesh read from a Wavefront OBJ file (see obj_reader.h for the subset accepted). Every face
// corner is its own vertex; z is mirrored from the file's right-handed coordinates into the
// renderer's left-handed ones when the buffers are built. A file that cannot be read leaves
// an empty model that draws nothing.
#pragma once

#include <vector>

#include "base_mesh.h"

class Model : public BaseMesh {
public:
    Model(ID3D11Device* device, ID3D11DeviceContext* deviceContext, const char* filename);

    // Reads the file's face corners and sets both counts from them.
    void parseObjFile(const char* filename);
    void buildBuffers(ID3D11Device* device) override;

    // The corners with position and normal z negated, index i holding i. Texture v is kept.
    static MeshData mirrorToLeftHanded(const std::vector<MeshVertex>& corners);

private:
    std::vector<MeshVertex> modelVertices_;
};
