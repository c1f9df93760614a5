// A flat square grid on the XZ plane with its corner at the origin, facing up: the ground.
#pragma once

#include "base_mesh.h"

class PlaneMesh : public BaseMesh {
public:
    // resolution is the number of grid points along each side (at least 1).
    PlaneMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int resolution);

    void buildBuffers(ID3D11Device* device) override;

    // (resolution - 1)² unit cells of two triangles each, six unshared vertices per cell.
    static MeshData generate(int resolution);

private:
    int resolution_;
};
