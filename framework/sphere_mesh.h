// A unit sphere without poles: the six faces of a cube subdivided into square grids and each
// grid point mapped onto the sphere. Every face carries the whole texture once.
#pragma once

#include "base_mesh.h"

class SphereMesh : public BaseMesh {
public:
    // resolution is the number of grid cells along each edge of each cube face.
    SphereMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int resolution);

    void buildBuffers(ID3D11Device* device) override;

    // 36 × resolution² unshared vertices, counter-clockwise seen from outside, normal = position.
    static MeshData generate(int resolution);

private:
    int resolution_;
};
