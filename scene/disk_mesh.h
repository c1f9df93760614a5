// A flat disc of radius 1 in the plane y = 1, centred on the y axis and facing up.
#pragma once

#include "base_mesh.h"

class DiskMesh : public BaseMesh {
public:
    // resolution is the number of pie segments.
    DiskMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int resolution);

    void buildBuffers(ID3D11Device* device) override;

    // Per segment: rim point, next rim point, centre. Texture coordinates put the rim on a
    // circle of radius 1 around (0.5, 0.5).
    static MeshData generate(int resolution);

private:
    int resolution_;
};
